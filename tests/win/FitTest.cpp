// Every text the program shows, measured in the face the system really gave its control: it
// fits (on its line, or wrapped within its height), or it ends in an ellipsis and the whole text
// is in reach (the hover tip, and the name a screen reader reads). The program is built as the
// real one is, with the real forms backend, on a platform of its own so that nothing here
// reaches another program or the user's files; its boxes are looked at as they come up.
//
// The windows are laid out for a narrow face that not every system has. ctest runs this program
// twice: in Wine's stand-in for it, and with the name mapped to a face of the same metrics.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "afk/Form3.h"
#include "app/Program.h"
#include "away/AwaySummary.h"
#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/TextBox.h"
#include "forms/win32/Win32Backend.h"
#include "frame/Features.h"
#include "frame/Fonts.h"
#include "files/KeptChatLog.h"
#include "host/sim/SimWorld.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32EventLoop.h"
#include "idlers/Form7.h"
#include "idlers/Form8.h"
#include "shell/Form1.h"
#include "shell/FrmSplash.h"
#include "shell/Form2.h"

using namespace gi;
using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

constexpr wchar_t kEllipsis = L'\u2026';
// What a text the system draws needs beyond its measure, so that its last letter is not cut.
constexpr int kSlack = 2;
// A handle as long as the host's screen names run: the welcome window's help texts carry it.
constexpr const char* kLongHandle = "Maximilian Grove";

HWND Hwnd(const forms::Form& form) { return reinterpret_cast<HWND>(form.WindowHandle()); }

std::wstring WindowText(HWND hwnd) {
    const int n = ::GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    text.resize(static_cast<std::size_t>(std::max(::GetWindowTextW(hwnd, text.data(), n + 1), 0)));
    return text;
}

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[64] = {};
    ::GetClassNameW(hwnd, name, 64);
    return name;
}

// Measures in a font as a control has it selected.
class Measure {
public:
    explicit Measure(HFONT font) : dc_(::GetDC(nullptr)), old_(::SelectObject(dc_, font)) {}
    ~Measure() {
        ::SelectObject(dc_, old_);
        ::ReleaseDC(nullptr, dc_);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;
    int Width(const std::wstring& text) const {
        SIZE size{};
        ::GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    int Height(const std::wstring& text, int width) const {
        RECT r{0, 0, width, 0};
        ::DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &r,
                    DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS);
        return r.bottom - r.top;
    }
    int LineHeight() const {
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc_, &metrics);
        return metrics.tmHeight;
    }
    std::wstring Face() const {
        wchar_t face[LF_FACESIZE] = {};
        ::GetTextFaceW(dc_, LF_FACESIZE, face);
        return face;
    }

private:
    HDC dc_;
    HGDIOBJ old_;
};

HFONT FontOf(HWND control) {
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
    return font ? font : static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
}

// The form's hover tip for a tool, asked as the tip itself asks: found among the tip windows the
// form owns, and its text requested from the form. Empty when the form has no such tip.
struct TipSearch {
    HWND form;
    UINT_PTR id;
    HWND found = nullptr;
};
// A named callback, not a lambda: on the 32-bit build the system calls it as CALLBACK (stdcall),
// which a lambda's function pointer is not.
BOOL CALLBACK FindTip(HWND window, LPARAM param) {
    auto* s = reinterpret_cast<TipSearch*>(param);
    if (ClassOf(window) != TOOLTIPS_CLASSW || ::GetWindow(window, GW_OWNER) != s->form) return TRUE;
    TTTOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = s->form;
    info.uId = s->id;
    if (!::SendMessageW(window, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info))) return TRUE;
    s->found = window;
    return FALSE;
}

std::wstring TipOf(HWND form, UINT_PTR id, bool isWindow) {
    TipSearch search{form, id};
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindTip, reinterpret_cast<LPARAM>(&search));
    if (!search.found) return {};
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = search.found;
    info.hdr.idFrom = id;
    info.hdr.code = TTN_GETDISPINFOW;
    info.uFlags = isWindow ? TTF_IDISHWND : 0;
    ::SendMessageW(form, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&info));
    return info.lpszText && info.lpszText != LPSTR_TEXTCALLBACKW ? std::wstring(info.lpszText) : std::wstring();
}

// What does not fit, as a person would read it.
class FitCheck {
public:
    explicit FitCheck(forms::win32::Win32Backend& backend) : backend_(backend) {}

    std::vector<std::string> problems;
    std::set<std::wstring> faces;  // the faces the controls really got
    int texts = 0;
    std::vector<std::string> ellipsized;  // cut, with the whole in reach: told, not failed

    void Form(forms::Form& form) {
        for (forms::Control* control : form.Controls()) {
            if (!control->Visible()) continue;
            if (auto* label = dynamic_cast<forms::Label*>(control)) Label(form, *label);
            else if (auto* button = dynamic_cast<forms::CommandButton*>(control)) Button(form, *button);
            else if (auto* check = dynamic_cast<forms::CheckBox*>(control)) Check(form, *check);
            else if (auto* box = dynamic_cast<forms::TextBox*>(control)) Box(form, *box);
            else if (auto* list = dynamic_cast<forms::ListBox*>(control)) List(form, *list);
        }
    }

    // A box of the system's (a message box, the input box): its title beside the buttons a
    // title bar carries, and the text of each of its controls.
    void Dialog(HWND box) {
        const std::wstring title = WindowText(box);
        const std::string where = "the box \"" + Narrow(title) + "\"";
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        const HFONT captionFont = ::CreateFontIndirectW(&metrics.lfCaptionFont);
        {
            const Measure m(captionFont);
            RECT frame{};
            ::GetWindowRect(box, &frame);
            // Close, maximise and minimise, and the icon, as a window manager's title bar has.
            const int room = frame.right - frame.left - 4 * ::GetSystemMetrics(SM_CXSIZE) -
                             2 * ::GetSystemMetrics(SM_CXFIXEDFRAME);
            ++texts;
            if (m.Width(title) > room)
                Fail(where, "its title is " + std::to_string(m.Width(title)) + " px wide, the title bar has room for " +
                                std::to_string(room));
        }
        ::DeleteObject(captionFont);
        RECT inside{};
        ::GetClientRect(box, &inside);
        int buttonsLeft = inside.right, buttonsRight = 0;
        bool asks = false;  // the input box: its buttons stand at the right
        for (HWND c = ::GetWindow(box, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(c)) continue;
            RECT place{};
            ::GetWindowRect(c, &place);
            ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
            if (place.left < 0 || place.right > inside.right)
                Fail(where, "its control \"" + Narrow(WindowText(c)) + "\" lies past its edge");
            if (_wcsicmp(ClassOf(c).c_str(), L"Edit") == 0) asks = true;
            if (_wcsicmp(ClassOf(c).c_str(), L"Button") == 0) {
                buttonsLeft = std::min(buttonsLeft, static_cast<int>(place.left));
                buttonsRight = std::max(buttonsRight, static_cast<int>(place.right));
            }
        }
        // A message box's buttons stand in its middle, also once it is widened for its title.
        if (!asks && buttonsRight > 0 && std::abs((buttonsLeft + buttonsRight) - inside.right) > 6)
            Fail(where, "its buttons stand at " + std::to_string(buttonsLeft) + ".." + std::to_string(buttonsRight) +
                            " in a box " + std::to_string(inside.right) + " px wide");
        for (HWND c = ::GetWindow(box, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(c)) continue;
            const std::wstring cls = ClassOf(c);
            const std::wstring text = WindowText(c);
            const LONG style = ::GetWindowLongW(c, GWL_STYLE);
            if (text.empty() || (_wcsicmp(cls.c_str(), L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON)) continue;
            RECT client{};
            ::GetClientRect(c, &client);
            const Measure m(FontOf(c));
            faces.insert(m.Face());
            ++texts;
            if (_wcsicmp(cls.c_str(), L"Static") == 0) {
                // The system draws the text: its last letter may run a pixel or two past its
                // measure, and is cut where the measure fills the line exactly.
                const bool oneLine = client.bottom < 2 * m.LineHeight();
                if (oneLine && m.Width(text) + kSlack > client.right)
                    Fail(where, "its text \"" + Narrow(text) + "\" is " + std::to_string(m.Width(text)) +
                                    " px wide in " + std::to_string(client.right));
                else if (!oneLine && m.Height(text, client.right - kSlack) > client.bottom)
                    Fail(where, "its text \"" + Narrow(text) + "\" needs " + std::to_string(m.Height(text, client.right)) +
                                    " px, it has " + std::to_string(client.bottom));
            } else if (_wcsicmp(cls.c_str(), L"Button") == 0) {
                if (m.Width(text) > client.right - 4)
                    Fail(where, "its button \"" + Narrow(text) + "\" is too narrow");
            }
        }
    }

private:
    void Fail(const std::string& where, const std::string& what) { problems.push_back(where + ": " + what); }
    static std::string Where(const forms::Form& form, const forms::Control& control) {
        return form.Name() + "." + control.Name();
    }

    // A text drawn by the program: what is drawn fits its place (`fits`); it is the whole text,
    // or a start of it with the ellipsis, the whole then in the tip and the reader's name.
    void Drawn(const std::string& where, const std::wstring& whole, const std::wstring& drawn,
               const std::function<bool(const std::wstring&)>& fits, const std::wstring& tip,
               const std::wstring& readerName) {
        ++texts;
        if (!fits(drawn)) {
            Fail(where, "\"" + Narrow(drawn) + "\" does not fit");
            return;
        }
        if (drawn == whole) return;
        const std::wstring start = drawn.empty() ? drawn : drawn.substr(0, drawn.size() - 1);
        if (drawn.empty() || drawn.back() != kEllipsis || whole.compare(0, start.size(), start) != 0)
            Fail(where, "\"" + Narrow(whole) + "\" is shown cut, as \"" + Narrow(drawn) + "\", without an ellipsis");
        if (tip != whole) Fail(where, "\"" + Narrow(whole) + "\" is cut and its tip gives \"" + Narrow(tip) + "\"");
        if (readerName != whole)
            Fail(where, "\"" + Narrow(whole) + "\" is cut and a screen reader reads \"" + Narrow(readerName) + "\"");
        ellipsized.push_back(where + ": \"" + Narrow(drawn) + "\"");
    }

    static std::wstring Only(const std::vector<forms::win32::ShownText>& shown, std::wstring fallback) {
        return shown.empty() ? fallback : shown.front().drawn;
    }

    void Label(forms::Form& form, forms::Label& label) {
        if (label.Caption().empty()) return;
        const Measure m(backend_.FontFor(label.GetFont()));
        faces.insert(m.Face());
        const forms::Rect& b = label.Bounds();
        const int width = backend_.ToPixels(b.width);
        const int height = backend_.ToPixels(b.height);
        const bool oneLine = height < 2 * m.LineHeight();
        const auto fits = [&](const std::wstring& text) {
            return oneLine ? m.Width(text) <= width : m.Height(text, width) <= height;
        };
        const std::wstring whole = Widen(label.Caption());
        const auto& controls = form.Controls();
        const auto id = static_cast<UINT_PTR>(std::find(controls.begin(), controls.end(), &label) - controls.begin() + 1);
        Drawn(Where(form, label), whole, Only(backend_.ShownTexts(label), whole), fits, TipOf(Hwnd(form), id, false),
              Widen(form.AccessibleName(label)));
    }

    void Button(forms::Form& form, forms::CommandButton& button) {
        const HWND hwnd = forms::win32::Win32Backend::ControlWindow(button);
        RECT client{};
        ::GetClientRect(hwnd, &client);
        const Measure m(backend_.FontFor(forms::Font{}));
        faces.insert(m.Face());
        // Inside the frame and the raised edge, a pixel clear of them on either side.
        const auto fits = [&](const std::wstring& text) { return m.Width(text) <= client.right - 2 * 4; };
        const std::wstring whole = Widen(button.Caption());
        Drawn(Where(form, button), whole, Only(backend_.ShownTexts(button), whole), fits,
              TipOf(Hwnd(form), reinterpret_cast<UINT_PTR>(hwnd), true), Widen(form.AccessibleName(button)));
    }

    // The system draws a check box: its caption fits beside the box, or it is cut.
    void Check(forms::Form& form, forms::CheckBox& check) {
        const HWND hwnd = forms::win32::Win32Backend::ControlWindow(check);
        RECT client{};
        ::GetClientRect(hwnd, &client);
        const Measure m(FontOf(hwnd));
        faces.insert(m.Face());
        ++texts;
        const int mark = ::MulDiv(13 + 6, backend_.Dpi(), 96);
        const std::wstring caption = Widen(check.Caption());
        if (m.Width(caption) + kSlack > client.right - mark)
            Fail(Where(form, check), "\"" + check.Caption() + "\" is " + std::to_string(m.Width(caption)) +
                                         " px wide beside its box, which has " + std::to_string(client.right - mark));
    }

    // A box with a scroll bar wraps and scrolls; one without must show its lines whole. A line of the person's own may run past its box (it
    // scrolls, and the tip gives it whole); a line the program shows read-only must fit.
    void Box(forms::Form& form, forms::TextBox& box) {
        const HWND hwnd = forms::win32::Win32Backend::ControlWindow(box);
        if (box.Scrolls()) return;
        const std::wstring text = WindowText(hwnd);
        if (text.empty()) return;
        RECT format{};
        ::SendMessageW(hwnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        const Measure m(FontOf(hwnd));
        faces.insert(m.Face());
        ++texts;
        if (box.MultiLine()) {
            if (m.Height(text, format.right - format.left) > format.bottom - format.top)
                Fail(Where(form, box), "\"" + Narrow(text) + "\" needs more lines than its box shows");
            return;
        }
        if (m.Width(text) <= format.right - format.left) return;
        if (box.ReadOnly()) {
            Fail(Where(form, box), "\"" + Narrow(text) + "\" is " + std::to_string(m.Width(text)) +
                                       " px wide in a line of " + std::to_string(format.right - format.left));
            return;
        }
        if (TipOf(Hwnd(form), reinterpret_cast<UINT_PTR>(hwnd), true) != text)
            Fail(Where(form, box), "\"" + Narrow(text) + "\" runs past its box and no tip gives it whole");
    }

    void List(forms::Form& form, forms::ListBox& list) {
        const HWND hwnd = forms::win32::Win32Backend::ControlWindow(list);
        RECT client{};
        ::GetClientRect(hwnd, &client);
        const Measure m(backend_.FontFor(list.GetFont()));
        faces.insert(m.Face());
        const auto fits = [&](const std::wstring& text) { return m.Width(text) <= client.right - 2; };
        const auto shown = backend_.ShownTexts(list);
        if (shown.size() != list.ListCount()) Fail(Where(form, list), "shows " + std::to_string(shown.size()) + " items");
        for (std::size_t i = 0; i < shown.size() && i < list.ListCount(); ++i) {
            // The mouse over the item, as a person points at it.
            ::SendMessageW(hwnd, LB_SETTOPINDEX, i, 0);
            RECT item{};
            ::SendMessageW(hwnd, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&item));
            ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(item.left + 5, (item.top + item.bottom) / 2));
            Drawn(Where(form, list) + "[" + std::to_string(i) + "]", Widen(list.List(i)), shown[i].drawn, fits,
                  TipOf(Hwnd(form), reinterpret_cast<UINT_PTR>(hwnd), true), Widen(list.List(i)));
        }
    }

    forms::win32::Win32Backend& backend_;
};

// Every box that comes up is looked at, then answered as a person would: an answer typed where
// it asks for one, then OK or Yes.
// The visible message box of this thread, into the HWND `param` points to (CALLBACK, as FindTip).
BOOL CALLBACK FindShownBox(HWND window, LPARAM param) {
    if (ClassOf(window) != L"#32770" || !::IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
}

class BoxWatcher {
public:
    BoxWatcher(platform::EventLoop& loop, FitCheck& check) : loop_(loop), check_(check) {
        timer_ = loop_.StartTimer(40, [this] { Look(); });
    }
    ~BoxWatcher() { loop_.StopTimer(timer_); }
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    std::function<std::wstring(const std::wstring& title)> answer = [](const std::wstring&) { return std::wstring(); };
    std::vector<std::wstring> seen;

private:
    void Look() {
        HWND box = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), &FindShownBox, reinterpret_cast<LPARAM>(&box));
        if (!box || box == answered_) return;
        answered_ = box;
        const std::wstring title = WindowText(box);
        seen.push_back(title);
        check_.Dialog(box);
        if (const HWND edit = ::FindWindowExW(box, nullptr, L"Edit", nullptr))
            ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(answer(title).c_str()));
        ::PostMessageW(box, WM_COMMAND, ::GetDlgItem(box, IDOK) ? IDOK : IDYES, 0);
    }

    platform::EventLoop& loop_;
    FitCheck& check_;
    platform::TimerId timer_;
    HWND answered_ = nullptr;
};

void Report(const FitCheck& check) {
    std::string faces;
    for (const std::wstring& face : check.faces) faces += (faces.empty() ? "" : ", ") + Narrow(face);
    std::printf("%d texts measured, in the faces: %s\n", check.texts, faces.c_str());
    for (const std::string& cut : check.ellipsized) std::printf("ends in an ellipsis, whole in its tip: %s\n", cut.c_str());
    for (const std::string& problem : check.problems) ADD_FAILURE() << problem;
}

// The check itself: a text that does not fit and is not ellipsized is caught; the backend's
// ellipsis with the whole text in reach passes; a box widened for its title passes.
using Planted = std::vector<std::unique_ptr<forms::Control>>;

// A short text under a long title: the system sizes the box to the text alone.
TEST(FitCheckItself, PassesABoxWidenedForItsTitleAndCatchesOneNot) {
    platform::win32::Win32EventLoop loop;
    forms::win32::Win32Backend backend{loop, ::GetModuleHandleW(nullptr)};
    forms::Form owner{backend, "Owner", {3000, 2000}};
    owner.Show();
    FitCheck check(backend);
    BoxWatcher boxes(loop, check);
    backend.MsgBox(owner, "ok", "A title far longer than the text of its box is");
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_TRUE(check.problems.empty()) << check.problems[0];

    // The same box as the system makes it, not fitted: its title is caught.
    ::MessageBoxW(Hwnd(owner), L"ok", L"A title far longer than the text of its box is", MB_OK);
    ASSERT_EQ(boxes.seen.size(), 2u);
    EXPECT_FALSE(check.problems.empty()) << "a title cut in a box the system sized to its text";
}

TEST(FitCheckItself, CatchesATextTooLongAndPassesOneEllipsized) {
    platform::win32::Win32EventLoop loop;
    forms::win32::Win32Backend backend{loop, ::GetModuleHandleW(nullptr)};
    const std::string longText(40, 'W');
    struct Case {
        const char* what;
        std::function<void(forms::Form&, Planted&)> plant;
        bool caught;
    } cases[] = {
        {"a check box caption too long", [&](forms::Form& f, Planted& p) { p.push_back(std::make_unique<forms::CheckBox>(f, "Check1", forms::Rect{120, 120, 1500, 255}, longText)); }, true},
        {"a read-only line too long",
         [&](forms::Form& f, Planted& p) {
             auto box = std::make_unique<forms::TextBox>(f, "Text1", forms::Rect{120, 120, 1500, 285}, false,
                                                         frame::ArialNarrow());
             box->SetReadOnly(true);
             box->SetText(longText);
             p.push_back(std::move(box));
         },
         true},
        {"a wrapping box with more lines than it shows",
         [&](forms::Form& f, Planted& p) {
             auto box = std::make_unique<forms::TextBox>(f, "Text1", forms::Rect{120, 120, 1500, 525}, true,
                                                         frame::ArialNarrow());
             box->SetReadOnly(true);
             box->SetScrolls(false);
             box->SetText(longText + " " + longText + " " + longText);
             p.push_back(std::move(box));
         },
         true},
        {"a label caption too long, ellipsized",
         [&](forms::Form& f, Planted& p) {
             p.push_back(std::make_unique<forms::Label>(f, "Label1", forms::Rect{120, 120, 1500, 255}, longText,
                                                        frame::ArialNarrow()));
         },
         false},
        {"a help text too long for its height, ellipsized",
         [&](forms::Form& f, Planted& p) {
             std::string words;
             for (int i = 0; i < 40; ++i) words += "word ";
             p.push_back(std::make_unique<forms::Label>(f, "Label2", forms::Rect{120, 120, 1500, 600}, words,
                                                        frame::ArialNarrow()));
         },
         false},
        {"a button caption too long, ellipsized",
         [&](forms::Form& f, Planted& p) {
             p.push_back(std::make_unique<forms::CommandButton>(f, "Command1", forms::Rect{120, 120, 900, 375}, longText));
         },
         false},
        {"list items too long, ellipsized",
         [&](forms::Form& f, Planted& p) {
             auto list = std::make_unique<forms::ListBox>(f, "List1", forms::Rect{120, 120, 1500, 900}, frame::ArialNarrow());
             list->AddItem(longText);
             list->AddItem("ok");
             p.push_back(std::move(list));
         },
         false},
    };
    for (const Case& c : cases) {
        Planted planted;  // outlives its form's window
        forms::Form form{backend, "Planted", {3000, 2000}};
        c.plant(form, planted);
        form.Show();
        FitCheck check(backend);
        check.Form(form);
        EXPECT_EQ(!check.problems.empty(), c.caught) << c.what << (check.problems.empty() ? "" : ": " + check.problems[0]);
        form.Close();
    }

}


// The program on the real forms backend and event loop; the rest of its platform simulated, so
// that it finds no chat client and keeps nothing of the user's.
class FitOfTheProgram : public ::testing::Test {
protected:
    platform::win32::Win32EventLoop loop;
    forms::win32::Win32Backend backend{loop, ::GetModuleHandleW(nullptr)};
    host::sim::SimWorld world;
    platform::Platform seam{world.desktop, world.profile, loop, world.clipboard, world.files, world.desktop.Codec(),
                            world.input};
    FitCheck check{backend};

    void Settle(int ms = 150) { loop.RunUntil(loop.Now() + ms); }
};

TEST_F(FitOfTheProgram, EveryWindowAndBoxShowsItsTextsWhole) {
    // An unsaved record of an earlier run, which the chat recorder offers back.
    {
        files::KeptChatLog kept(world.files, files::KeptChatLog::PathIn(world.files).path);
        const platform::WallTime when = loop.WallClock();
        kept.Leftover();
        kept.Keep();
        kept.Append({when, "Ann", "anyone up for a game later?"});
        kept.Append({when, "Cy", "count me in"});
    }
    app::Program program(seam, backend);
    BoxWatcher boxes(loop, check);
    boxes.answer = [](const std::wstring& title) {
        return title == L"File Save" ? std::wstring(L"Chat1.txt") : Widen(kLongHandle);
    };

    program.Start();  // the splash
    Settle();
    check.Form(program.Splash());
    // The first start asks for the handle while the welcome window loads.
    shell::Form1& welcome = program.Welcome();
    welcome.Show();
    Settle(1500);
    ASSERT_TRUE(welcome.Visible());
    // Each help text the mouse brings up.
    for (const forms::Label* area : {&welcome.Label1, &welcome.Label3, &welcome.Label4, &welcome.Label2}) {
        const forms::Rect& b = area->Bounds();
        welcome.MouseMove(b.left + b.width / 2 + 60, b.top + b.height / 2);
        check.Form(welcome);
    }

    // The boxes of the Misc options menu.
    shell::Form2& menus = program.Menus();
    for (const char* item : {"mnu_about", "mnu_greetz", "mnu_changehandle", "MNU_Imson", "Mnu_Imsoff"}) {
        menus.mnu_misc.Find(item)->Click();
        Settle();
    }
    check.Form(welcome);

    for (const frame::Feature& feature : frame::kFeatures) {
        forms::Form& window = program.FeatureWindow(feature.form);
        window.Show(&welcome);
        Settle(400);  // the recorder's offer comes once it shows
        check.Form(window);
    }

    // What the windows show once used: the AFK machine's lists, summary and account on return.
    auto& afk = program.Afk();
    const platform::WallTime when = loop.WallClock();
    std::deque<away::AwayRow> rows;
    for (int i = 0; i < 12; ++i) rows.push_back({away::AwayKind::kMessageCollected, when, "Ann", "x"});
    for (int i = 0; i < 10; ++i) rows.push_back({away::AwayKind::kConversationAnswered, when, "Cy", "x"});
    for (int i = 0; i < 10; ++i) rows.push_back({away::AwayKind::kNamedYou, when, "Bo", "x"});
    for (const std::string& summary : {away::AwaySummary(rows, true), away::AwaySummary(rows, false),
                                       away::StartedByItselfSummary(120)}) {
        afk.SummaryBox.SetText(summary);
        check.Form(afk);
    }
    afk.Senders.AddItem(kLongHandle);
    afk.Messages.AddItem("/msg call me when you are back, I have the tickets for tonight");
    afk.Senders.AddItem("Ann");
    afk.Messages.AddItem("/msg ok");
    check.Form(afk);
    afk.ClearButton.Click();  // asks first
    Settle();

    auto& request = program.Request();
    request.List1.AddItem(kLongHandle);
    check.Form(request);

    auto& recorder = program.Recorder();
    recorder.SSCommand2.Click();  // Save asks for a name
    Settle();
    recorder.SSCommand3.Click();  // Copy
    Settle();
    check.Form(recorder);

    const std::set<std::wstring> seen(boxes.seen.begin(), boxes.seen.end());
    for (const wchar_t* title : {L"Gryvel Idle user name", L" How to contact MoRV", L"Greetz", L"Gryvel Idle 1.o",
                                 L"File Save"})
        EXPECT_TRUE(seen.count(title)) << "the box \"" << Narrow(title) << "\" was never looked at";
    EXPECT_GE(boxes.seen.size(), 7u) << "the handle's, the menu's, the unsaved record's, Clear's and Save's boxes";
    Report(check);
}

}  // namespace
