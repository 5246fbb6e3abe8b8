// The real forms backend in this process: real windows, real messages, Wine's controls.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/Menu.h"
#include "forms/TextBox.h"
#include "forms/win32/Desktop.h"
#include "forms/win32/Win32Backend.h"
#include "frame/Fonts.h"
#include "frame/ProgramTitles.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32EventLoop.h"

using namespace gi;
using namespace gi::forms;
using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

constexpr int kTestPicture = 101;  // FormsTest.rc

HWND Hwnd(const Form& form) { return reinterpret_cast<HWND>(form.WindowHandle()); }

// Returns the title or text of a window. The buffer has one place more than the reported length
// for the null that GetWindowTextW writes; its return value leaves the null out, so the second
// resize trims to the text itself. No text, or a failed read, gives an empty string.
std::wstring WindowText(HWND hwnd) {
    const int n = ::GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(hwnd, text.data(), n + 1)));
    return text;
}

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

// Answers whatever modal piece comes up, from a timer, as a person would a moment later.
// `act` returns true once it has found its box and acted.
struct Answerer {
    // A modal call does not return to the test until its box is answered, so the Answerer has to
    // exist before the call. It relies on the box's own message loop to keep the timer firing.
    // `act` is tried again at each tick until it returns true; after that only `ticks` goes on
    // counting.
    Answerer(platform::EventLoop& loop, std::function<bool()> act) : loop_(loop) {
        id_ = loop_.StartTimer(30, [this, act] {
            ++ticks;
            if (!done && act()) done = true;
        });
    }
    // The callback holds `this` and whatever `act` captured by reference, so the timer must stop
    // before they go. Declaring the Answerer after the locals that `act` uses gives that order,
    // since it is then destroyed first.
    ~Answerer() { loop_.StopTimer(id_); }
    platform::EventLoop& loop_;
    platform::TimerId id_;
    int ticks = 0;
    bool done = false;
};

// Looks among top-level windows for a class and title; a null title matches whatever the title is.
// FindWindowW also returns windows that are created but not yet shown, so the visibility check
// keeps a test from answering a box too early.
HWND VisibleWindow(const wchar_t* className, const wchar_t* title) {
    const HWND hwnd = ::FindWindowW(className, title);
    return hwnd && ::IsWindowVisible(hwnd) ? hwnd : nullptr;
}

// Shared form with one or more controls of each kind. The order of the members matters: the loop
// must outlive the backend, the backend the form, and the form its controls, since each is built
// on the earlier one. The controls' order is also tested: of overlapping labels the later one gets
// the click, and Tab walks SSCommand1, Text1, Text2, List1, Check1.
class FormsWin32 : public ::testing::Test {
protected:
    platform::win32::Win32EventLoop loop;
    win32::Win32Backend backend{loop, ::GetModuleHandleW(nullptr)};
    Form form{backend, "TestForm", {4500, 3000}};
    Label title{form, "Label1", {0, 0, 4500, 600}};
    Label close{form, "Label5", {150, 150, 300, 300}};  // above Label1, registered after it
    Label help{form, "Label2", {300, 900, 2500, 600}, "MMMM MMMM", frame::ArialNarrow()};
    CommandButton button{form, "SSCommand1", {300, 1800, 1200, 450}, "Start"};
    TextBox line{form, "Text1", {1650, 1800, 1500, 315}};
    TextBox log{form, "Text2", {3300, 600, 1200, 1500}, true};
    ListBox list{form, "List1", {300, 2400, 1500, 1000}};  // reaches below the client area
    CheckBox check{form, "Check1", {1650, 2400, 2000, 300}, "Respond to IMs", "Answer every IM"};
    std::string clicks;

    void SetUp() override {
        backend.SetTitles({frame::kProgramName, frame::kApplicationTitle});
        title.on_click = [this] { clicks += "Label1;"; };
        close.on_click = [this] { clicks += "Label5;"; };
        help.on_click = [this] { clicks += "Label2;"; };
        form.on_click = [this] { clicks += "form;"; };
        // The tests ask for real window handles straight away, so the form is shown here and the
        // messages from its creation are handled before a test begins.
        form.Show();
        loop.DoEvents();
    }
    // Turns twips into whole pixels, rounded to the nearest. At 96 dpi a pixel is 15 twips, so
    // 4500 twips are 300 pixels and 1000 twips (66.67) are 67.
    int Px(double twips) const { return static_cast<int>(std::lround(twips / backend.TwipsPerPixel())); }
    // The first call handles what is already queued; the short further run catches messages that
    // those handlers posted in turn. Tests call it after PostMessageW, whose effect is not there
    // when it returns.
    void Pump() {
        loop.DoEvents();
        loop.RunUntil(loop.Now() + 20);
    }
};

TEST_F(FormsWin32, ClientAreaIsTheFormsTwipsAtTheScreenDpi) {
    RECT client;
    ASSERT_TRUE(::GetClientRect(Hwnd(form), &client));
    EXPECT_EQ(client.right, Px(4500));
    EXPECT_EQ(client.bottom, Px(3000));
    // The plain numbers hold at 96 dpi alone: 4500 / 15 = 300 and 3000 / 15 = 200. At another
    // resolution the comparison through Px above does the work.
    if (backend.Dpi() == 96) {
        EXPECT_DOUBLE_EQ(backend.TwipsPerPixel(), 15.0);
        EXPECT_EQ(client.right, 300);
        EXPECT_EQ(client.bottom, 200);
    }
    EXPECT_DOUBLE_EQ(backend.ScreenWidthTwips(), ::GetSystemMetrics(SM_CXSCREEN) * backend.TwipsPerPixel());
    EXPECT_DOUBLE_EQ(form.ScreenWidth(), backend.ScreenWidthTwips());
    // Caption-less popup that can be minimised and is found in the taskbar.
    const LONG_PTR style = ::GetWindowLongPtrW(Hwnd(form), GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared.
    // Testing for a non-zero result would take a mere border for a caption.
    EXPECT_FALSE((style & WS_CAPTION) == WS_CAPTION);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(::GetWindowLongPtrW(Hwnd(form), GWL_EXSTYLE) & WS_EX_APPWINDOW);
}

TEST_F(FormsWin32, ClicksReachTheTopmostLabelUnderTheMouse) {
    // The messages go straight to the form's window, so child windows play no part in finding the
    // target. The point (4000, 1600) lies inside the rectangle of Text2, yet it counts as the
    // form's because no label covers it. The point (300, 300) lies inside both Label1 and Label5,
    // which is what tests the overlap.
    struct Case {
        double x, y;  // twips
        const char* expected;
    } cases[] = {
        {300, 300, "Label5;"},    // Label5 lies over Label1
        {3000, 300, "Label1;"},   // Label1 alone
        {600, 1200, "Label2;"},   // the help text
        {4000, 1600, "form;"},    // no label
    };
    for (const Case& c : cases) {
        clicks.clear();
        ::PostMessageW(Hwnd(form), WM_LBUTTONDOWN, MK_LBUTTON, At(Px(c.x), Px(c.y)));
        ::PostMessageW(Hwnd(form), WM_LBUTTONUP, 0, At(Px(c.x), Px(c.y)));
        Pump();
        EXPECT_EQ(clicks, c.expected) << "at " << c.x << "," << c.y;
    }
    // Pressed on one label and released on another is no click.
    clicks.clear();
    ::PostMessageW(Hwnd(form), WM_LBUTTONDOWN, MK_LBUTTON, At(Px(300), Px(300)));
    ::PostMessageW(Hwnd(form), WM_LBUTTONUP, 0, At(Px(3000), Px(300)));
    Pump();
    EXPECT_EQ(clicks, "");
}

// Follows the mouse from posted messages to the handlers. The moves and the right button's press
// must arrive at the right object with form coordinates in twips, and the release adds nothing to
// the list because no handler here listens for it.
TEST_F(FormsWin32, MouseMovesAndButtonsArriveInTwips) {
    std::vector<std::string> seen;
    title.on_mouse_move = [&](double x, double y) { seen.push_back("move " + std::to_string(int(x)) + "," + std::to_string(int(y))); };
    title.on_mouse_down = [&](MouseButton b, double x, double y) {
        seen.push_back("down " + std::to_string(int(b)) + " " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    };
    form.on_mouse_move = [&](double x, double y) { seen.push_back("form " + std::to_string(int(x)) + "," + std::to_string(int(y))); };
    ::PostMessageW(Hwnd(form), WM_MOUSEMOVE, 0, At(Px(3000), Px(300)));
    ::PostMessageW(Hwnd(form), WM_RBUTTONDOWN, MK_RBUTTON, At(Px(3000), Px(150)));
    ::PostMessageW(Hwnd(form), WM_RBUTTONUP, 0, At(Px(3000), Px(150)));
    ::PostMessageW(Hwnd(form), WM_MOUSEMOVE, 0, At(Px(4200), Px(2850)));
    Pump();
    const double t = backend.TwipsPerPixel();
    // Mouse messages carry whole pixels, so a position comes back as the nearest pixel in twips
    // and not as the number it began with. At 12 twips per pixel, 150 twips are 12.5 pixels, which
    // round to 13 and return as 156. At 15 they are 10 pixels and return as 150.
    auto twips = [&](double v) { return std::to_string(int(std::lround(v / t) * t)); };
    // Label1 ends at 600 twips, so the last move at y = 2850 falls below the labels and goes to
    // the form. The 2 after "down" is the numeric value of the right button.
    const std::vector<std::string> expected = {"move " + twips(3000) + "," + twips(300),
                                               "down 2 " + twips(3000) + "," + twips(150),
                                               "form " + twips(4200) + "," + twips(2850)};
    EXPECT_EQ(seen, expected);
}

TEST_F(FormsWin32, CharacterKeysAndCloseRequestsReachTheForm) {
    Form splash{backend, "frmSplash", {4470, 4020}};
    int keys = 0, unloads = 0;
    splash.on_key_press = [&] { ++keys; };
    splash.on_query_unload = [&] { ++unloads; };
    splash.Show();
    // Keys that produce a character must run on_key_press once; the arrow, F5 and Shift produce
    // none and must not run it. Each key is posted down and up, so a count of 2 would mean that
    // the release was taken as a press too.
    struct Case {
        WPARAM key;
        int characters;
    } cases[] = {{VK_LEFT, 0}, {VK_F5, 0}, {VK_SHIFT, 0}, {'A', 1}, {'7', 1}, {VK_RETURN, 1}, {VK_ESCAPE, 1},
                   {VK_TAB, 1} /* a form without tab stops takes Tab as a character */};
    for (const Case& c : cases) {
        keys = 0;
        ::PostMessageW(Hwnd(splash), WM_KEYDOWN, c.key, 1);
        ::PostMessageW(Hwnd(splash), WM_KEYUP, c.key, 0xC0000001);
        Pump();
        EXPECT_EQ(keys, c.characters) << "virtual key " << c.key;
    }
    ::PostMessageW(Hwnd(splash), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(unloads, 1);
    EXPECT_TRUE(::IsWindow(Hwnd(splash))) << "a close request is the form's to decide";
}

TEST_F(FormsWin32, TheDesktopShowsTheTitleAndIconAndKnowsTheDesignName) {
    EXPECT_EQ(WindowText(Hwnd(form)), L"Gryvel Idle") << "a form without a title of its own";
    Form feature{backend, "Form5", {3000, 2000}};
    feature.SetTitle("Regular Scroll Idle");  // before its window exists
    feature.Show();
    Pump();
    const HWND hwnd = Hwnd(feature);
    EXPECT_EQ(WindowText(hwnd), L"Regular Scroll Idle");
    // The design name is found from the window handle alone and is separate from the title: it is
    // Form5 while the title reads Regular Scroll Idle. For a window that is no form, such as the
    // desktop, the answer is an empty string.
    EXPECT_EQ(win32::FormNameOf(hwnd), L"Form5");
    feature.SetTitle("Chat Link Idle");  // and after
    EXPECT_EQ(WindowText(hwnd), L"Chat Link Idle");
    // The taskbar's and the switcher's icons, from the program's resources.
    EXPECT_NE(::SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(::SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0), 0);
    // An icon can be set on the window or on its class, and the shell may ask for either, so both
    // places are checked in both sizes.
    EXPECT_NE(::GetClassLongPtrW(hwnd, GCLP_HICON), 0u);
    EXPECT_NE(::GetClassLongPtrW(hwnd, GCLP_HICONSM), 0u);
    EXPECT_EQ(win32::FormNameOf(::GetDesktopWindow()), L"");
}

// Windows first asks with WM_QUERYENDSESSION and later reports with WM_ENDSESSION, whose wParam
// tells whether the session really ends. The handler may run for the report with TRUE alone, so
// `ends` stays 0 through the question and the cancelled end and then becomes 1.
TEST_F(FormsWin32, TheSessionsEndAndASecondStartReachTheFormsHandlers) {
    int ends = 0, again = 0;
    form.on_session_end = [&] { ++ends; };
    form.on_started_again = [&] { ++again; };
    EXPECT_EQ(::SendMessageW(Hwnd(form), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    EXPECT_EQ(ends, 0) << "asking is not ending";
    ::SendMessageW(Hwnd(form), WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);  // someone cancelled it
    EXPECT_EQ(ends, 0);
    ::SendMessageW(Hwnd(form), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_EQ(ends, 1);
    ::PostMessageW(Hwnd(form), ::RegisterWindowMessageW(win32::kStartedAgainMessage), 0, 0);
    Pump();
    EXPECT_EQ(again, 1);
    // Coming forward restores a minimised form, model and window alike.
    form.Minimize();
    Pump();
    ASSERT_TRUE(::IsIconic(Hwnd(form)));
    form.BringForward();
    Pump();
    EXPECT_FALSE(::IsIconic(Hwnd(form)));
    EXPECT_EQ(form.State(), WindowState::kNormal);
}

TEST_F(FormsWin32, ShowHideMinimiseOwnerAndPlace) {
    Form feature{backend, "Form5", {3000, 2000}};
    feature.Show(&form);
    Pump();
    EXPECT_TRUE(::IsWindowVisible(Hwnd(feature)));
    EXPECT_EQ(::GetWindow(Hwnd(feature), GW_OWNER), Hwnd(form));
    // Centred on its owner at the first show.
    RECT owner, owned;
    ::GetWindowRect(Hwnd(form), &owner);
    ::GetWindowRect(Hwnd(feature), &owned);
    // Centring puts the smaller form (4500 - 3000) / 2 = 750 twips to the right of its owner, 50
    // pixels at 96 dpi. One pixel of slack allows for halves being rounded either way.
    EXPECT_NEAR(owned.left - owner.left, Px((4500 - 3000) / 2), 1);

    feature.Minimize();
    Pump();
    EXPECT_TRUE(::IsIconic(Hwnd(feature)));
    // Show on a minimised form has to restore it as well; making the window visible would leave it
    // an icon.
    feature.Show(&form);
    Pump();
    EXPECT_FALSE(::IsIconic(Hwnd(feature)));
    EXPECT_EQ(feature.State(), WindowState::kNormal);

    // The user minimises and restores through the system.
    ::SendMessageW(Hwnd(feature), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // SendMessageW returns after the window has handled the command, so the model can be checked
    // without pumping. These changes start at the window and must travel back to State().
    EXPECT_EQ(feature.State(), WindowState::kMinimized);
    ::SendMessageW(Hwnd(feature), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_EQ(feature.State(), WindowState::kNormal);

    feature.Hide();
    EXPECT_FALSE(::IsWindowVisible(Hwnd(feature)));
    // The owner belongs to the latest Show, so showing with null must clear the one given earlier.
    feature.Show(nullptr);
    EXPECT_EQ(::GetWindow(Hwnd(feature), GW_OWNER), nullptr);

    // The program's moves keep their fractions; the user's drags come back in twips.
    feature.MoveTo(1500.5, 3000);
    Pump();
    ::GetWindowRect(Hwnd(feature), &owned);
    // The window can stand only on whole pixels while the model keeps what it was given: at 96
    // dpi, 1500.5 twips put the window at pixel 100, and Left() still says 1500.5. Reading the
    // position back after the program's own move would turn it into 1500. After the outside move
    // to (40, 70) the window is the source, which gives 600 and 1050 twips.
    EXPECT_EQ(owned.left, Px(1500.5));
    EXPECT_EQ(owned.top, Px(3000));
    EXPECT_DOUBLE_EQ(feature.Left(), 1500.5);
    ::SetWindowPos(Hwnd(feature), nullptr, 40, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump();
    EXPECT_DOUBLE_EQ(feature.Left(), 40 * backend.TwipsPerPixel());
    EXPECT_DOUBLE_EQ(feature.Top(), 70 * backend.TwipsPerPixel());
    // A slide far off the screen is placed at the system's limit, not wrapped round.
    feature.MoveTo(1e12, 0);
    ::GetWindowRect(Hwnd(feature), &owned);
    // Even in pixels 1e12 twips is far more than an int can hold, so the value must be limited
    // before it is converted. A wrapped number could land on the screen or to the left of it.
    EXPECT_GT(owned.left, ::GetSystemMetrics(SM_CXSCREEN));
}

TEST_F(FormsWin32, CommandButtonClicksAndCaption) {
    const HWND hwnd = win32::Win32Backend::ControlWindow(button);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(WindowText(hwnd), L"Start");
    int clicked = 0;
    button.on_click = [&] { ++clicked; };
    ::SendMessageW(hwnd, BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(clicked, 1);
    button.SetCaption("Stop");
    EXPECT_EQ(WindowText(hwnd), L"Stop");
    EXPECT_EQ(button.Caption(), "Stop");
    button.SetEnabled(false);
    EXPECT_FALSE(::IsWindowEnabled(hwnd));
    ::SendMessageW(hwnd, BM_CLICK, 0, 0);
    Pump();
    // The count stays at 1 because a disabled button must not pass on a click, not even one sent
    // to it by message.
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(::GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_OWNERDRAW) << "the look is our own";
}

TEST_F(FormsWin32, TypedTextReachesTheModelButTheProgramsOwnChangesAreNotReadBack) {
    const HWND edit = win32::Win32Backend::ControlWindow(line);
    ASSERT_TRUE(edit);
    ::SendMessageW(edit, WM_CHAR, 'h', 1);
    ::SendMessageW(edit, WM_CHAR, 'i', 1);
    // There is no pump between the keys and this question: Text() itself must fetch what was typed
    // into the control.
    EXPECT_EQ(line.Text(), "hi");
    ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Zo\u00eb \u20ac"));
    // The model holds UTF-8 and the control UTF-16, so ë (U+00EB) comes back as C3 AB and €
    // (U+20AC) as E2 82 AC.
    EXPECT_EQ(line.Text(), "Zo\xc3\xab \xe2\x82\xac");

    // Bytes the control cannot show stay as the program gave them in the model.
    line.SetText(std::string("a\xff", 2));
    // FF cannot occur in UTF-8, so the control shows U+FFFD instead. Fetching the text back from
    // the control after the program's own SetText would replace the original byte for good; the
    // model therefore answers from its own copy.
    EXPECT_EQ(line.Text(), std::string("a\xff", 2));
    EXPECT_EQ(WindowText(edit), L"a\ufffd");
    line.SetText(std::string("a\0b", 3));
    // To an edit control a null ends the text, so the "b" behind it survives only in the model.
    // The append that follows must build on the model's three bytes, which makes four.
    EXPECT_EQ(line.Text(), std::string("a\0b", 3));
    line.AppendText("\xfe");
    EXPECT_EQ(line.Text(), std::string("a\0b\xfe", 4));
}

// The model reads the typing when asked, not at every key: whatever asks, and whenever, it gets
// every key, also after the form's window has gone.
TEST_F(FormsWin32, TypingIsReadWhenAskedAndOutlivesTheFormsWindow) {
    const HWND edit = win32::Win32Backend::ControlWindow(line);
    ASSERT_TRUE(edit);
    for (const wchar_t c : std::wstring(L"abc")) ::SendMessageW(edit, WM_CHAR, c, 1);
    line.AppendText("+");  // the program's own append, not in the control yet when 'd' comes
    ::SendMessageW(edit, WM_CHAR, 'd', 1);
    // The control still held "abc" when the d came, so the d went in behind the c. The waiting "+"
    // is then added at the end, giving "abcd+" in model and control alike. Overwriting the control
    // with the model's own "abc+" would have lost the d.
    EXPECT_EQ(line.Text(), "abcd+");
    EXPECT_EQ(Narrow(WindowText(edit)), "abcd+");

    ::SendMessageW(edit, WM_CHAR, 'e', 1);
    ::SendMessageW(edit, WM_CHAR, 'f', 1);
    // Closing has to collect the typed e and f before the window is destroyed, because the control
    // that holds them goes with it.
    form.Close();  // the keys are not asked for before the window goes
    Pump();
    EXPECT_FALSE(::IsWindow(edit));
    EXPECT_EQ(line.Text(), "abcd+ef");
}

// Each entry is 14 bytes: "entry ", six digits and a line break, so 100000 of them make 1400000
// bytes. The text is plain ASCII, which is why the control's length in UTF-16 units can be
// compared directly with the byte count.
TEST_F(FormsWin32, AppendingAHugeLogKeepsEveryByte) {
    const HWND edit = win32::Win32Backend::ControlWindow(log);
    ASSERT_TRUE(edit);
    constexpr int kEntries = 100000;
    char entry[32];
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::size_t bytes = 0;
    for (int i = 0; i < kEntries; ++i) {
        const int n = std::snprintf(entry, sizeof entry, "entry %06d\r\n", i);
        // The view points into `entry`, which the next round overwrites, so AppendText must copy
        // the bytes before it returns.
        log.AppendText(std::string_view(entry, static_cast<std::size_t>(n)));
        bytes += static_cast<std::size_t>(n);
    }
    const auto appended = Clock::now();
    loop.DoEvents();  // the control catches up when the loop runs
    const auto shownAt = Clock::now();
    auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    // The times are printed for a reader and not asserted, so a slow machine cannot fail the test.
    std::printf("[ figures  ] AppendText: %d entries, %zu bytes: %.0f ms to append, %.0f ms until shown\n", kEntries,
                bytes, ms(start, appended), ms(appended, shownAt));
    ASSERT_EQ(log.Text().size(), bytes);
    EXPECT_EQ(static_cast<std::size_t>(::GetWindowTextLengthW(edit)), bytes);
    const std::string shown = Narrow(WindowText(edit));
    EXPECT_EQ(shown, log.Text());
    EXPECT_EQ(shown.substr(shown.size() - 14), "entry 099999\r\n");

    // One more entry a while later, as a chat recorder adds them: the cost of one append to
    // a log of this size.
    const auto one = Clock::now();
    log.AppendText("one more\r\n");
    loop.DoEvents();
    std::printf("[ figures  ] AppendText: one entry onto %zu bytes shown in %.1f ms\n", bytes, ms(one, Clock::now()));
    // "one more\r\n" is 10 bytes. The exact length shows that the entry was added once and that
    // nothing of the long text was cut off.
    EXPECT_EQ(static_cast<std::size_t>(::GetWindowTextLengthW(edit)), bytes + 10);
}

TEST_F(FormsWin32, TypingBeforeTheControlCaughtUpLosesNoAppendedText) {
    const HWND edit = win32::Win32Backend::ControlWindow(log);
    ASSERT_TRUE(edit);
    log.SetText("start ");
    log.AppendText("appended");
    // The user's key arrives before the loop has run again.
    ::SendMessageW(edit, EM_SETSEL, 6, 6);
    ::SendMessageW(edit, WM_CHAR, 'z', 1);
    // Here the program's text and the user's key meet: the append may still be waiting when z is
    // typed at position 6, just behind "start ". The checks leave open where z ends up relative to
    // "appended". They ask that model and control agree, that both pieces are present and that the
    // length is 6 + 8 + 1 = 15.
    Pump();
    EXPECT_EQ(log.Text(), Narrow(WindowText(edit)));
    EXPECT_EQ(log.Text().size(), std::string("start appendedz").size());
    EXPECT_NE(log.Text().find("appended"), std::string::npos);
    EXPECT_NE(log.Text().find('z'), std::string::npos);
    // Typing after the program's appends is the user's again.
    log.AppendText("!");
    Pump();
    ::SendMessageW(edit, WM_CHAR, 'q', 1);
    EXPECT_EQ(log.Text(), Narrow(WindowText(edit)));
    EXPECT_EQ(log.Text().size(), std::string("start appendedz!q").size());
}

// A log that keeps its newest rows drops the oldest from the control where it stands: after
// any run of drops and appends the control shows what the model holds (its tail, for a log
// past the control's share), counted in the control's UTF-16 units, not in bytes.
TEST_F(FormsWin32, ALogThatDropsItsOldestRowsShowsWhatTheModelHolds) {
    struct Case {
        const char* name;
        std::string row;     // the rows' text, a number put after it
        int rows;            // in the box before the drops
        int drops;           // each followed by one row appended
        bool pumpEachStep;   // false: the appends wait in the peer while rows are dropped
    };
    const Case cases[] = {
        {"plain rows", "12:01  Bob left a message: /msg hello ", 300, 40, true},
        {"accents, the euro sign and a pair of surrogates", "Zo\xc3\xab \xe2\x82\xac \xf0\x9f\x98\x80 said ", 300, 40,
         true},
        {"drops while appends wait", "Zo\xc3\xab \xf0\x9f\x98\x80 ", 300, 40, false},
        {"one row at a time", "only ", 1, 5, true},
        {"past the control's share: its tail shown", std::string(150, 'x') + "\xc3\xab ", 300, 400, true},
    };
    for (const Case& c : cases) {
        Form f{backend, "LogForm", {4500, 3000}};
        TextBox box{f, "Text5", {0, 0, 4000, 2000}, true};
        box.SetReadOnly(true);
        f.Show();
        loop.DoEvents();
        const HWND edit = win32::Win32Backend::ControlWindow(box);
        ASSERT_TRUE(edit) << c.name;
        auto row = [&](int i) { return c.row + std::to_string(i); };
        std::string whole;
        for (int i = 0; i < c.rows; ++i) whole += (i ? "\r\n" : "") + row(i);
        box.SetText(whole);
        for (int i = 0; i < c.drops; ++i) {
            const std::size_t lineEnd = box.Text().find("\r\n");
            box.RemoveHead(lineEnd == std::string::npos ? box.Text().size() : lineEnd + 2);
            box.AppendText((box.Text().empty() ? "" : "\r\n") + row(c.rows + i));
            if (c.pumpEachStep) loop.DoEvents();
        }
        loop.DoEvents();
        // The model is what the box built whole from the same rows would hold.
        std::string expected;
        for (int i = c.drops; i < c.rows + c.drops; ++i) expected += (i > c.drops ? "\r\n" : "") + row(i);
        EXPECT_EQ(box.Text(), expected) << c.name;
        const std::string shown = Narrow(WindowText(edit));
        ASSERT_LE(shown.size(), expected.size()) << c.name;
        EXPECT_EQ(shown, expected.substr(expected.size() - shown.size())) << c.name;
        if (shown.size() < expected.size()) {
            EXPECT_EQ(expected[expected.size() - shown.size() - 1], '\n') << c.name << ": a tail starts on a line";
        } else {
            EXPECT_EQ(shown, expected) << c.name;
        }
        f.Close();
        loop.DoEvents();
    }
}

// Dropping more than the control holds yet, appends still waiting: the rest is what shows.
TEST_F(FormsWin32, ALogDroppedPastItsWaitingAppendsShowsTheRest) {
    const HWND edit = win32::Win32Backend::ControlWindow(log);
    ASSERT_TRUE(edit);
    log.SetText("first\r\n");
    log.AppendText("second\r\nthird");
    log.RemoveHead(10);
    loop.DoEvents();
    EXPECT_EQ(log.Text(), "ond\r\nthird");
    EXPECT_EQ(Narrow(WindowText(edit)), "ond\r\nthird");
    log.RemoveHead(100);
    loop.DoEvents();
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(Narrow(WindowText(edit)), "");
}

TEST_F(FormsWin32, ListBoxItemsAndItsSizeAsGiven) {
    const HWND hwnd = win32::Win32Backend::ControlWindow(list);
    ASSERT_TRUE(hwnd);
    for (const char* item : {"first", "Zo\xc3\xab", "third"}) list.AddItem(item);
    ASSERT_EQ(::SendMessageW(hwnd, LB_GETCOUNT, 0, 0), 3);
    // LB_GETTEXT is given no buffer size and copies the whole item, so this array must be longer
    // than the longest item plus its null.
    wchar_t text[64];
    ::SendMessageW(hwnd, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"Zo\u00eb");
    ::SendMessageW(hwnd, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"third");
    RECT r;
    ::GetWindowRect(hwnd, &r);
    // By default a list box shrinks itself until it shows whole items. The height must stay at the
    // 1000 twips asked for, 67 pixels at 96 dpi.
    EXPECT_EQ(r.bottom - r.top, Px(1000)) << "no rounding to whole items";
}

// The tip window of the form that holds a tool for `control` (the form has others: the tips
// that give a cut text whole).
struct ToolTipSearch {
    HWND form, control, tip = nullptr;
};

BOOL CALLBACK FindToolTip(HWND w, LPARAM p) {
    auto* s = reinterpret_cast<ToolTipSearch*>(p);
    wchar_t cls[64];
    ::GetClassNameW(w, cls, 64);
    if (std::wstring(cls) != TOOLTIPS_CLASSW || ::GetWindow(w, GW_OWNER) != s->form) return TRUE;
    TTTOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = s->form;
    info.uId = reinterpret_cast<UINT_PTR>(s->control);
    if (::SendMessageW(w, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info))) s->tip = w;
    return TRUE;
}

TEST_F(FormsWin32, CheckBoxTicksToolTipAndClick) {
    const HWND hwnd = win32::Win32Backend::ControlWindow(check);
    ASSERT_TRUE(hwnd);
    std::vector<int> valuesSeenByClick;
    check.on_click = [&] { valuesSeenByClick.push_back(check.Value()); };
    ::SendMessageW(hwnd, BM_CLICK, 0, 0);
    ::SendMessageW(hwnd, BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(valuesSeenByClick, (std::vector<int>{1, 0}));
    check.SetValue(1);
    EXPECT_EQ(::SendMessageW(hwnd, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(valuesSeenByClick.size(), 2u) << "the program's own tick is no click";

    // The tool tip belongs to the form and names the check box.
    ToolTipSearch search{Hwnd(form), hwnd};
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindToolTip, reinterpret_cast<LPARAM>(&search));
    ASSERT_TRUE(search.tip);
    wchar_t tipText[80] = {};
    TTTOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = Hwnd(form);
    info.uId = reinterpret_cast<UINT_PTR>(hwnd);
    info.lpszText = tipText;
    ::SendMessageW(search.tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(tipText, L"Answer every IM");
}

// What the form shows, read back through WM_PRINTCLIENT at one pixel.
struct Snapshot {
    // The window is painted once, here, and the pixels stay as they are afterwards; to see a later
    // change, take a new Snapshot. Because the window draws directly into the bitmap on request,
    // nothing that covers it on the screen matters.
    Snapshot(HWND hwnd) {
        RECT r;
        ::GetClientRect(hwnd, &r);
        const HDC screen = ::GetDC(nullptr);
        dc = ::CreateCompatibleDC(screen);
        // The bitmap is made from the screen's context, because a fresh memory context holds a
        // one-pixel monochrome bitmap and anything compatible with it would have no colours.
        bits = ::CreateCompatibleBitmap(screen, r.right, r.bottom);
        ::ReleaseDC(nullptr, screen);
        // The former bitmap is kept so that the destructor can select it back; GDI does not delete
        // a bitmap properly while it is selected into a context.
        old = ::SelectObject(dc, bits);
        ::SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    }
    ~Snapshot() {
        ::SelectObject(dc, old);
        ::DeleteObject(bits);
        ::DeleteDC(dc);
    }
    COLORREF At(int x, int y) const { return ::GetPixel(dc, x, y); }
    // Pixels of `r` that are not the plain background: the ink of a caption.
    int InkedPixels(RECT r) const {
        // GetPixel returns CLR_INVALID outside the bitmap, which would be counted as ink, so the
        // rectangle must lie within the client area.
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (At(x, y) != ::GetSysColor(COLOR_BTNFACE)) ++n;
        return n;
    }
    HDC dc;
    HBITMAP bits;
    HGDIOBJ old;
};

TEST_F(FormsWin32, PaintsThePictureAndTheLabelsText) {
    Form pictured{backend, "Pictured", {1500, 1500}, kTestPicture};
    Form missing{backend, "Missing", {1500, 1500}, 4242};
    Label caption{missing, "Label1", {0, 600, 1500, 600}, "WWWW", frame::ArialNarrow()};
    pictured.Show();
    missing.Show();
    {
        Snapshot shot(Hwnd(pictured));
        EXPECT_EQ(shot.At(1, 1), RGB(255, 0, 0)) << "the 8 x 6 picture at the top left";
        EXPECT_EQ(shot.At(50, 50), ::GetSysColor(COLOR_BTNFACE)) << "plain colour beyond the picture";
    }
    {
        Snapshot shot(Hwnd(missing));
        EXPECT_EQ(shot.At(1, 1), ::GetSysColor(COLOR_BTNFACE)) << "a missing picture leaves the plain colour";
        // The label covers 600 to 1200 twips from the top, so the strip above it must hold no ink.
        // That shows the pixels counted next come from the caption.
        EXPECT_EQ(shot.InkedPixels({0, 0, Px(1500), Px(600)}), 0);
        EXPECT_GT(shot.InkedPixels({0, Px(600), Px(1500), Px(1200)}), 20) << "the caption is drawn";
        // A second snapshot is needed, since the first keeps the old pixels. No ink at all means
        // that the old caption was erased and an empty one draws nothing.
        caption.SetCaption("");
        Snapshot after(Hwnd(missing));
        EXPECT_EQ(after.InkedPixels({0, Px(600), Px(1500), Px(1200)}), 0);
    }
}

TEST_F(FormsWin32, TabMovesTheRealKeyboardThroughTheControlsInOrderAndSpaceAndEnterPress) {
    ::SetForegroundWindow(Hwnd(form));
    Pump();
    // GetFocus returns null when another thread's window has the keyboard, so without an active
    // form the rest of this test would say nothing about Tab.
    ASSERT_EQ(::GetActiveWindow(), Hwnd(form));
    const std::vector<Control*> order = form.TabOrder();
    // Asks Windows which control has the keyboard, not the model, so that `walk` can hold the two
    // against each other.
    auto focused = [&]() -> std::string {
        for (Control* c : order)
            if (win32::Win32Backend::ControlWindow(*c) == ::GetFocus()) return c->Name();
        return ::GetFocus() == Hwnd(form) ? "form" : "elsewhere";
    };
    // Keys as the keyboard puts them in the queue of the window that has the keyboard, with
    // Shift held or not.
    auto press = [&](WPARAM key, bool shift = false) {
        // Posted key messages do not change the thread's keyboard state, so Shift has to be set
        // there by hand for code that asks whether it is held. It is released after the pump, or
        // the following keys would count as shifted too.
        BYTE state[256] = {};
        ::GetKeyboardState(state);
        state[VK_SHIFT] = shift ? 0x80 : 0;
        ::SetKeyboardState(state);
        // The target is read once, before the key is posted: Tab may move the keyboard while the
        // messages are handled, and the release should go where the press went.
        const HWND target = ::GetFocus();
        ::PostMessageW(target, WM_KEYDOWN, key, 1);
        ::PostMessageW(target, WM_KEYUP, key, 0xC0000001);
        Pump();
        state[VK_SHIFT] = 0;
        ::SetKeyboardState(state);
    };
    auto walk = [&](int presses, bool shift) {
        std::string seen;
        for (int i = 0; i < presses; ++i) {
            press(VK_TAB, shift);
            seen += (seen.empty() ? "" : " ") + focused();
            EXPECT_EQ(form.Focused() ? form.Focused()->Name() : "-", focused()) << "the model knows where it is";
        }
        return seen;
    };
    // Shown, the form has the keyboard in its first control.
    EXPECT_EQ(focused(), "SSCommand1");
    // Five steps visit the other four controls and come round to the first, so the order is a
    // ring. With Shift it runs the other way, from SSCommand1 back to Check1 and List1.
    EXPECT_EQ(walk(5, false), "Text1 Text2 List1 Check1 SSCommand1");
    EXPECT_EQ(walk(2, true), "Check1 List1");
    EXPECT_EQ(log.Text().find('\t'), std::string::npos) << "Tab went through the multi-line box, not into it";
    // From where the user clicked the keyboard in.
    ::SetFocus(win32::Win32Backend::ControlWindow(line));
    // The focus was moved through Windows and not through the form, so the form must pick up the
    // real place; continuing from its last known control, List1, would lead to Check1 and not to
    // Text2.
    EXPECT_EQ(walk(1, false), "Text2");

    // The focused button shows a focus rectangle, drawn by the button itself.
    const HWND buttonWindow = win32::Win32Backend::ControlWindow(button);
    form.Focus(button);
    Pump();
    ASSERT_EQ(focused(), "SSCommand1");
    RECT face{};
    ::GetClientRect(buttonWindow, &face);
    // The same button is captured with the keyboard and again after Tab has taken it to Text1, so
    // the difference between the two is the focus mark.
    Snapshot withFocus(buttonWindow);
    walk(1, false);
    Snapshot without(buttonWindow);
    int differing = 0;
    for (int y = 0; y < face.bottom; ++y)
        for (int x = 0; x < face.right; ++x)
            if (withFocus.At(x, y) != without.At(x, y)) ++differing;
    // At 96 dpi the face is 80 x 30 pixels. A dotted outline colours about every second pixel of a
    // perimeter of up to 220, so more than the width of 80 should differ; a single dotted line
    // would fall short.
    EXPECT_GT(differing, face.right) << "a dotted rectangle round the caption";

    // Space presses the button and ticks the box, as the system's own controls take it.
    int presses = 0;
    button.on_click = [&] { ++presses; };
    form.Focus(button);
    Pump();
    press(VK_SPACE);
    EXPECT_EQ(presses, 1);
    form.Focus(check);
    Pump();
    press(VK_SPACE);
    EXPECT_EQ(check.Value(), 1);
    EXPECT_EQ(::SendMessageW(win32::Win32Backend::ControlWindow(check), BM_GETCHECK, 0, 0), BST_CHECKED);

    // Enter: a single line runs its handler and takes no character; a button is pressed; a
    // multi-line box gets its line break.
    int entered = 0;
    line.on_enter = [&] { ++entered; };
    line.SetText("old");
    // The model and the real focus are both put back to the form with no control chosen. The first
    // Tab then enters SSCommand1 and the second Text1. Arriving there by Tab is what selects the
    // old text, which the next step depends on.
    form.FocusFromUser(nullptr);
    ::SetFocus(Hwnd(form));
    walk(2, false);
    ASSERT_EQ(focused(), "Text1");
    press('N');  // Tab selected the old text: typing replaces it
    // Without Shift the N key types a small n. It stands alone because the selected "old" was
    // replaced; without the selection, letters of the old text would remain.
    EXPECT_EQ(line.Text(), "n");
    press(VK_RETURN);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(line.Text(), "n");
    // The key held down: its repeats press nothing more.
    for (int i = 0; i < 3; ++i) ::PostMessageW(::GetFocus(), WM_KEYDOWN, VK_RETURN, 0x40000001);
    Pump();
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(line.Text(), "n");
    form.Focus(button);
    Pump();
    press(VK_RETURN);
    // One press came from Space and the second from Enter.
    EXPECT_EQ(presses, 2);
    form.Focus(log);
    Pump();
    // The caret is set behind the "a" before Enter, so the break has one known place. `entered`
    // stays at 1 below, because on_enter belongs to the single-line box.
    log.SetText("a");
    ::SendMessageW(win32::Win32Backend::ControlWindow(log), EM_SETSEL, 1, 1);
    press(VK_RETURN);
    EXPECT_EQ(log.Text(), "a\r\n");
    EXPECT_EQ(entered, 1);
}

// ---- modal pieces ----

class FormsWin32Modal : public FormsWin32 {
protected:
    // `other` stands for the rest of the program, which a box must disable and enable again.
    // `disabledBefore` is already disabled when the box comes up and must stay so afterwards,
    // which catches code that simply enables every form.
    Form other{backend, "Other", {1500, 1500}};
    Form disabledBefore{backend, "DisabledBefore", {1500, 1500}};
    // Gets one entry per sighting of a box, true if either `form` or `other` still took input. A
    // result of exactly {false} thus means that the box was noted once with both forms disabled.
    std::vector<bool> otherEnabledWhileUp;

    void SetUp() override {
        FormsWin32::SetUp();
        other.Show();
        disabledBefore.Show();
        ::EnableWindow(Hwnd(disabledBefore), FALSE);
    }
    // Called after the modal call has returned, to check that no disabled form and no modal flag
    // is left behind.
    void ExpectEverythingBackAsBefore() {
        EXPECT_FALSE(backend.ModalUp());
        EXPECT_TRUE(::IsWindowEnabled(Hwnd(form)));
        EXPECT_TRUE(::IsWindowEnabled(Hwnd(other)));
        EXPECT_FALSE(::IsWindowEnabled(Hwnd(disabledBefore))) << "only what the box disabled is enabled again";
    }
    void NoteState() {
        otherEnabledWhileUp.push_back(::IsWindowEnabled(Hwnd(other)) || ::IsWindowEnabled(Hwnd(form)));
        EXPECT_TRUE(backend.ModalUp());
    }
};

TEST_F(FormsWin32Modal, MessageBoxDisablesTheProgramAndTimersKeepFiring) {
    int otherTicks = 0;
    const auto timer = loop.StartTimer(20, [&] { ++otherTicks; });
    int ticksWhenAnswered = 0;
    Answerer answer(loop, [&] {
        const HWND box = VisibleWindow(L"#32770", L"Gryvel Idle 1.o");
        // The answer waits for five ticks of the other timer, which proves that timers run while
        // the box is up. The test stands before NoteState, so the earlier rounds add no entries to
        // the list.
        if (!box || otherTicks < 5) return false;
        NoteState();
        ticksWhenAnswered = otherTicks;
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
    });
    // This call blocks until the Answerer has closed the box. The box is looked for by the
    // application title, which must step in because no title is given here.
    backend.MsgBox(form, "You handle is now: Zo\xc3\xab");  // no title of its own
    loop.StopTimer(timer);
    EXPECT_TRUE(answer.done);
    EXPECT_GE(ticksWhenAnswered, 5) << "a timer kept firing while the box was up";
    EXPECT_EQ(otherEnabledWhileUp, std::vector<bool>{false});
    ExpectEverythingBackAsBefore();
}

TEST_F(FormsWin32Modal, MessageBoxKeepsItsOwnTitleAndClosesWithEnter) {
    Answerer answer(loop, [&] {
        // The leading space belongs to the title: FindWindowW compares the whole text, so a
        // trimmed title would not be found.
        const HWND box = VisibleWindow(L"#32770", L" How to contact");
        if (!box) return false;
        NoteState();
        // A key as a person presses it: to the box's focused button.
        const HWND focus = ::GetFocus();
        ::PostMessageW(focus ? focus : box, WM_KEYDOWN, VK_RETURN, 1);
        ::PostMessageW(focus ? focus : box, WM_KEYUP, VK_RETURN, 0xC0000001);
        return true;
    });
    backend.MsgBox(form, "text", " How to contact");
    EXPECT_TRUE(answer.done);
    EXPECT_EQ(otherEnabledWhileUp, std::vector<bool>{false});
    ExpectEverythingBackAsBefore();
}

TEST_F(FormsWin32Modal, InputBoxAnswers) {
    enum Action { kTypeAndOk, kEnter, kClearAndOk, kEsc, kCancelButton, kClose };
    // A cancelled box and an empty answer must stay apart: Esc, the Cancel button and closing give
    // nullopt, while OK on a cleared field gives an empty string. Enter returns the default text
    // unchanged.
    struct Case {
        Action action;
        const char* defaultText;
        std::optional<std::string> expected;
    } cases[] = {
        {kTypeAndOk, "", std::string("Zo\xc3\xab")},
        {kEnter, "kept default", std::string("kept default")},
        {kClearAndOk, "old", std::string("")},  // an empty answer is still an answer
        {kEsc, "x", std::nullopt},
        {kCancelButton, "", std::nullopt},
        {kClose, "", std::nullopt},
    };
    for (const Case& c : cases) {
        otherEnabledWhileUp.clear();
        std::wstring prompt;
        // A new Answerer is needed for each case, because `done` stays true once a box has been
        // answered.
        Answerer answer(loop, [&] {
            const HWND box = VisibleWindow(L"#32770", L"Gryvel Idle user name");
            if (!box) return false;
            NoteState();
            const HWND edit = ::FindWindowExW(box, nullptr, L"Edit", nullptr);
            const HWND label = ::FindWindowExW(box, nullptr, L"Static", nullptr);
            if (label) prompt = WindowText(label);
            // The field's text is set with SendMessageW and is therefore in place before the
            // posted OK is handled. Enter and Esc go to the edit field, as from a keyboard, so the
            // box has to turn them into OK and Cancel itself. They are posted, so the timer
            // callback returns before the box closes.
            switch (c.action) {
                case kTypeAndOk:
                    ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Zo\u00eb"));
                    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
                    break;
                case kEnter:
                    ::PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
                    break;
                case kClearAndOk:
                    ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
                    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
                    break;
                case kEsc:
                    ::PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 1);
                    break;
                case kCancelButton:
                    ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
                    break;
                case kClose:
                    ::PostMessageW(box, WM_CLOSE, 0, 0);
                    break;
            }
            return true;
        });
        const auto got = backend.InputBox(form, "Type in your handle", "Gryvel Idle user name", c.defaultText);
        EXPECT_TRUE(answer.done) << "case " << c.action;
        EXPECT_EQ(got, c.expected) << "case " << c.action;
        EXPECT_EQ(prompt, L"Type in your handle");
        EXPECT_EQ(otherEnabledWhileUp, std::vector<bool>{false}) << "case " << c.action;
        ExpectEverythingBackAsBefore();
    }
}

TEST_F(FormsWin32Modal, InputBoxWithoutTitleCarriesTheApplicationTitle) {
    Answerer answer(loop, [&] {
        const HWND box = VisibleWindow(L"#32770", L"Gryvel Idle 1.o");
        if (!box) return false;
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
    });
    EXPECT_EQ(backend.InputBox(form, "prompt", "", "d"), std::optional<std::string>("d"));
    EXPECT_TRUE(answer.done);
}

// A box stands in front of the form it belongs to, also a form that floats above everything,
// and is owned by it; a form that is not on the screen cannot hold a box in front of itself.
TEST_F(FormsWin32Modal, BoxesAreOwnedByTheirFormAndStandInFrontOfIt) {
    ::SetWindowPos(Hwnd(form), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetWindowPos(Hwnd(other), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Loaded but not shown, so its box is expected to have no owner.
    Form hidden{backend, "Hidden", {1500, 1500}};
    hidden.Load();
    struct Seen {
        HWND owner = nullptr;
        bool inFront = false;
    };
    // Reads the owner and walks down the z-order from the box until the windows end. Without an
    // owner the walk is skipped and `inFront` stays false, which is why that flag is checked only
    // for cases that expect an owner.
    auto look = [](HWND box) {
        Seen seen{::GetWindow(box, GW_OWNER), false};
        // In front: the owner comes after the box in the z-order, from the top down.
        for (HWND next = ::GetWindow(box, GW_HWNDNEXT); next && seen.owner; next = ::GetWindow(next, GW_HWNDNEXT))
            if (next == seen.owner) seen.inFront = true;
        return seen;
    };
    struct Case {
        const char* name;
        Form* owner;
        bool input;
        HWND expectedOwner;
    } cases[] = {
        {"message box of a topmost form", &form, false, Hwnd(form)},
        {"input box of a topmost form", &form, true, Hwnd(form)},
        {"message box of another form", &other, false, Hwnd(other)},
        {"input box of a hidden form", &hidden, true, nullptr},
    };
    for (const Case& c : cases) {
        Seen seen;
        int looks = 0;
        Answerer answer(loop, [&] {
            const HWND box = VisibleWindow(L"#32770", L"Whose box");
            if (!box) return false;
            seen = look(box);
            // Under a loaded machine the window manager may restack a moment after the box shows:
            // it is looked at again for up to 3 s (30 ms apart) before it is judged out of place.
            if (c.expectedOwner && !seen.inFront && ++looks < 100) return false;
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
            return true;
        });
        if (c.input) backend.InputBox(*c.owner, "prompt", "Whose box");
        else backend.MsgBox(*c.owner, "text", "Whose box");
        EXPECT_TRUE(answer.done) << c.name;
        EXPECT_EQ(seen.owner, c.expectedOwner) << c.name;
        if (c.expectedOwner) {
            EXPECT_TRUE(seen.inFront) << c.name;
        }
        ExpectEverythingBackAsBefore();
    }
}

// The first Down selects "Ims On" and the second must pass over the separator to "Change Handle",
// so Down, Down, Enter gives "b". Escape chooses nothing and leaves the string empty.
TEST_F(FormsWin32Modal, PopupMenuChoosesByKeysAndSkipsSeparators) {
    MenuItem menu("mnu_misc", "Misc options");
    std::string chosen;
    menu.Add("a", "Ims On", [&] { chosen += "a"; });
    menu.Add("line", "-");
    menu.Add("b", "Change Handle", [&] { chosen += "b"; });
    menu.Add("c", "Exit", [&] { chosen += "c"; });
    struct Case {
        std::vector<WPARAM> keys;
        int flags;
        std::string expected;
    } cases[] = {
        {{VK_DOWN, VK_DOWN, VK_RETURN}, 1, "b"},
        {{VK_DOWN, VK_RETURN}, kPopupRightButton, "a"},
        {{VK_ESCAPE}, 1, ""},
    };
    for (const Case& c : cases) {
        chosen.clear();
        otherEnabledWhileUp.clear();
        // Starts as true, so the check below passes only if the handler really ran and found the
        // modal state ended. The handler for "b" is replaced in each round because it writes to
        // this round's variable.
        bool modalWhenChosen = true;
        menu.Find("b")->on_click = [&] {
            chosen += "b";
            modalWhenChosen = backend.ModalUp();
        };
        Answerer answer(loop, [&] {
            // #32768 is the system's window class for menus. Such a window is found by class
            // alone, hence the null title.
            const HWND popup = VisibleWindow(L"#32768", nullptr);
            if (!popup) return false;
            NoteState();
            for (WPARAM key : c.keys) ::PostMessageW(popup, WM_KEYDOWN, key, 1);
            return true;
        });
        backend.PopupMenu(form, menu, c.flags);
        EXPECT_TRUE(answer.done);
        EXPECT_EQ(chosen, c.expected);
        EXPECT_EQ(otherEnabledWhileUp, std::vector<bool>{false});
        ExpectEverythingBackAsBefore();
        if (c.expected == "b") {
            EXPECT_FALSE(modalWhenChosen) << "the command runs after the menu has gone";
        }
    }
    // The caption can change between pop-ups.
    menu.Find("a")->SetCaption("Ims On (changed)");
    std::wstring firstItem;
    Answerer answer(loop, [&] {
        const HWND popup = VisibleWindow(L"#32768", nullptr);
        if (!popup) return false;
        // The pop-up window is asked for its menu handle, and the caption is read from the menu on
        // the screen and not from the model. If there is no handle, the text stays empty and the
        // comparison at the end fails.
        const HMENU shown = reinterpret_cast<HMENU>(::SendMessageW(popup, 0x01E1 /* MN_GETHMENU */, 0, 0));
        wchar_t text[64] = {};
        if (shown) ::GetMenuStringW(shown, 0, text, 64, MF_BYPOSITION);
        firstItem = text;
        ::PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 1);
        return true;
    });
    backend.PopupMenu(form, menu, 1);
    EXPECT_EQ(firstItem, L"Ims On (changed)");
}

}  // namespace
