// The windows used with the keyboard only: where Tab goes, and what Space and Enter press.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "program/ProgramFixture.h"
#include "afk/Form3.h"
#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/ListBox.h"
#include "forms/TextBox.h"
#include "idlers/Form4.h"
#include "idlers/Form5.h"
#include "idlers/Form6.h"
#include "idlers/Form7.h"
#include "idlers/Form8.h"
#include "shell/WelcomeTexts.h"

using namespace gi;
using forms::Key;
using gi::testing::ProgramFixture;

namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
}

std::string FocusName(const forms::Form& form) { return form.Focused() ? form.Focused()->Name() : "-"; }

}  // namespace

class Keyboard : public ProgramFixture {
protected:
    void SetUp() override {
        StartToWelcome("Bob");
    }
    forms::Form& Open(const std::string& item) {
        ChooseIdleOption(item);
        for (forms::Form* f : Features())
            if (f->Visible()) return *f;
        ADD_FAILURE() << item << " opened no window";
        return program.Welcome();
    }
    std::vector<forms::Form*> Features() {
        return {&program.Afk(),     &program.ChatLink(), &program.Regular(), &program.Advertise(),
                &program.Request(), &program.Recorder()};
    }
    // A person's typing goes into the control that has the keyboard.
    static void Type(forms::Form& form, const std::string& text) {
        auto* box = dynamic_cast<forms::TextBox*>(form.Focused());
        ASSERT_NE(box, nullptr) << "the keyboard is in " << FocusName(form) << ", no text box";
        box->TextFromUser(box->Text() + text);
    }
    static std::string Walk(forms::Form& form, int presses, bool shift) {
        std::vector<std::string> seen;
        for (int i = 0; i < presses; ++i) {
            EXPECT_TRUE(form.KeyDown(Key::kTab, shift));
            seen.push_back(FocusName(form));
        }
        return Joined(seen);
    }
};

TEST_F(Keyboard, EachWindowTabsThroughItsControlsInTheirDeclaredOrderRoundAndBack) {
    struct Case {
        std::string item;
        std::string order;
    };
    const std::vector<Case> cases = {
        {"MNU_IDLEOPTON", "Text1 Check1 Text4 Check2 Text2 SSCommand1 SSCommand3 List1 List2 Text3 Text5 SSCommand5 Check3 SSCommand2 SSCommand4"},
        {"mnu_chatlink", "Text1 Text2 Command1 SSCommand1 SSCommand2"},
        {"mnu_regular", "Text1 Text2 Command1 SSCommand1 SSCommand2"},
        {"mnu_advertise", "SSCommand1 SSCommand3 SSCommand2"},
        {"mnu_requestidle", "Text1 Text2 List1 SSCommand1 SSCommand3 SSCommand2"},
        {"Mnu_Chatrecord", "Text1 SSCommand1 SSCommand2 SSCommand3 SSCommand4 SSCommand5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        forms::Form& f = Open(c.item);
        std::vector<std::string> order;
        for (const forms::Control* control : f.TabOrder()) order.push_back(control->Name());
        EXPECT_EQ(Joined(order), c.order);
        // Shown, the window has the keyboard in its first control (its first text box, if any).
        EXPECT_EQ(FocusName(f), order.front());
        // Tab goes round once and is back at the first; Shift+Tab goes the other way round.
        std::vector<std::string> forward(order.begin() + 1, order.end());
        forward.push_back(order.front());
        EXPECT_EQ(Walk(f, static_cast<int>(order.size()), false), Joined(forward));
        std::vector<std::string> backward(order.rbegin(), order.rend());
        EXPECT_EQ(Walk(f, static_cast<int>(order.size()), true), Joined(backward));
        f.Unload();  // back to the welcome window for the next one
        ASSERT_TRUE(program.Welcome().Visible());
    }
}

// The splash has no tab stops: every key, Enter and Space too, is a character that goes on to
// the welcome window as a click does.
TEST(KeyboardSplash, EnterOrSpaceGoesOnAsAClickDoes) {
    for (Key key : {Key::kEnter, Key::kSpace}) {
        gi::testing::SimProgram s;
        s.StoreHandle("Bob");
        s.program.Start();
        auto& splash = s.program.Splash();
        EXPECT_TRUE(splash.TabOrder().empty());
        for (Key unused : {Key::kTab, Key::kSpace, Key::kEnter, Key::kEscape, Key::kMenu, Key::kLeft})
            EXPECT_FALSE(splash.KeyDown(unused));
        EXPECT_FALSE(splash.KeyDown(key));  // not the form's: the backend hands it on as a character
        splash.KeyPress();
        s.world.loop.Advance(1000);
        EXPECT_TRUE(s.program.Welcome().Visible());
        EXPECT_FALSE(splash.Visible());
    }
}

TEST_F(Keyboard, WelcomeAreasAreTabStopsWithHelpAndAMarkOnlyOnceTheKeyboardIsUsed) {
    auto& w = program.Welcome();
    std::vector<std::string> order;
    for (const forms::Control* c : w.TabOrder()) order.push_back(c->Name());
    EXPECT_EQ(Joined(order), "Label3 Label4 Label5 Label6");
    // Shown, the keyboard is on "Idle Options", but nothing shows it and the help is the welcome.
    EXPECT_EQ(FocusName(w), "Label3");
    EXPECT_FALSE(w.ShowsFocusMark());
    EXPECT_EQ(w.HelpText(), shell::WelcomeText("Bob"));
    // The help the mouse brings up over an area, the keyboard brings up on it; the close and
    // minimise areas have none (the text stays, as under the mouse).
    const std::string idle = shell::IdleOptionsHelp("Bob"), misc = shell::MiscOptionsHelp("Bob");
    struct Step {
        bool shift;
        std::string focus, help;
    };
    const std::vector<Step> steps = {{false, "Label4", misc}, {false, "Label5", misc}, {false, "Label6", misc},
                                     {false, "Label3", idle}, {true, "Label6", idle}, {true, "Label5", idle},
                                     {true, "Label4", misc}};
    for (const auto& step : steps) {
        EXPECT_TRUE(w.KeyDown(Key::kTab, step.shift));
        EXPECT_EQ(FocusName(w), step.focus);
        EXPECT_EQ(w.HelpText(), step.help) << step.focus;
    }
    EXPECT_TRUE(w.ShowsFocusMark());
    // The help a reader is offered is the same text.
    EXPECT_EQ(w.Label3.describe(), idle);
    EXPECT_EQ(w.Label4.describe(), misc);
}

TEST_F(Keyboard, WelcomeMenusOpenUnderTheirAreasByEnterSpaceAccessKeysAndF10) {
    auto& w = program.Welcome();
    const forms::Rect idle = w.Label3.Bounds(), misc = w.Label4.Bounds();
    struct Case {
        std::string how;
        std::function<bool()> press;
        std::string menu;
        int flags;
        forms::Rect under;
        std::string focus;
    };
    const std::vector<Case> cases = {
        {"Enter on Idle Options", [&] { return w.KeyDown(Key::kEnter); }, "mnu_iDLEOPTION", 1, idle, "Label3"},
        {"Tab, Space", [&] { return w.KeyDown(Key::kTab) && w.KeyDown(Key::kSpace); }, "mnu_misc", 2, misc, "Label4"},
        {"Alt+I", [&] { return w.AccessKeyDown('I'); }, "mnu_iDLEOPTION", 1, idle, "Label3"},
        {"Alt+m", [&] { return w.AccessKeyDown('m'); }, "mnu_misc", 2, misc, "Label4"},
        {"F10 from Misc options", [&] { return w.KeyDown(Key::kMenu); }, "mnu_iDLEOPTION", 1, idle, "Label3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const auto before = forms.Popups().size();
        forms.ChooseInPopup("");  // dismissed, as Esc does
        EXPECT_TRUE(c.press());
        ASSERT_EQ(forms.Popups().size(), before + 1);
        const auto& shown = forms.Popups().back();
        EXPECT_EQ(shown.menu, c.menu);
        EXPECT_EQ(shown.flags, c.flags);
        ASSERT_TRUE(shown.at.has_value());
        EXPECT_EQ(shown.at->x, c.under.left);
        EXPECT_EQ(shown.at->y, c.under.top + c.under.height);
        EXPECT_EQ(FocusName(w), c.focus);
    }
    EXPECT_FALSE(w.AccessKeyDown('x'));
    EXPECT_FALSE(w.KeyDown(Key::kEscape)) << "the welcome window has no back";
    // A click still pops the menu up at the mouse pointer.
    ChooseIdleOption("");
    ASSERT_FALSE(forms.Popups().empty());
    EXPECT_FALSE(forms.Popups().back().at.has_value());
    // And an item chosen in a menu opened by a key opens its window.
    forms.ChooseInPopup("mnu_regular");
    EXPECT_TRUE(w.AccessKeyDown('i'));
    EXPECT_TRUE(program.Regular().Visible());
    EXPECT_FALSE(w.Visible());
}

TEST_F(Keyboard, WelcomeArrowsMoveBetweenAreasAndCloseAndMinimiseActAsClicked) {
    auto& w = program.Welcome();
    struct Step {
        Key key;
        std::string focus;
    };
    // The areas: close and minimise in the title strip, the two menus along the bottom.
    const std::vector<Step> steps = {{Key::kRight, "Label4"}, {Key::kRight, "Label4"}, {Key::kUp, "Label6"},
                                     {Key::kLeft, "Label5"},  {Key::kDown, "Label3"},  {Key::kUp, "Label5"},
                                     {Key::kRight, "Label6"}, {Key::kDown, "Label4"},  {Key::kLeft, "Label3"}};
    for (const auto& step : steps) {
        w.KeyDown(step.key);
        EXPECT_EQ(FocusName(w), step.focus);
    }
    w.Focus(w.Label6);
    EXPECT_TRUE(w.KeyDown(Key::kEnter));
    EXPECT_EQ(w.State(), forms::WindowState::kMinimized);
    EXPECT_FALSE(world.loop.Quitting());
    w.Focus(w.Label5);
    EXPECT_TRUE(w.KeyDown(Key::kSpace));
    EXPECT_GT(w.Left(), forms.ScreenWidthTwips()) << "slid off the screen, as a click on the area does";
    EXPECT_TRUE(world.loop.Quitting());
}

TEST_F(Keyboard, EscIsTheBackButtonAndWhatRunsGoesOn) {
    for (const std::string item : {"MNU_IDLEOPTON", "mnu_chatlink", "mnu_regular", "mnu_advertise", "mnu_requestidle",
                                   "Mnu_Chatrecord"}) {
        SCOPED_TRACE(item);
        forms::Form& f = Open(item);
        EXPECT_TRUE(f.KeyDown(Key::kEscape));
        EXPECT_FALSE(f.Visible());
        EXPECT_TRUE(program.Welcome().Visible());
    }
    forms::Form& f = Open("mnu_regular");
    Type(f, "brb");
    EXPECT_TRUE(f.KeyDown(Key::kEnter));
    EXPECT_TRUE(f.KeyDown(Key::kEscape));
    EXPECT_TRUE(program.Regular().Timer1.Enabled());
    EXPECT_EQ(program.Regular().Command1.Caption(), "Stop");
    program.Regular().Command1.Click();
}

TEST_F(Keyboard, ArrowsMoveBetweenAFeatureWindowsButtonsAndLeaveTextToItsBox) {
    struct Case {
        std::string item, from;
        Key key;
        std::string to;  // "" : the key is not the form's
    };
    const std::vector<Case> cases = {
        {"mnu_regular", "SSCommand1", Key::kRight, "SSCommand2"},
        {"mnu_regular", "SSCommand2", Key::kLeft, "SSCommand1"},
        {"mnu_regular", "SSCommand2", Key::kUp, "Command1"},
        {"mnu_regular", "Command1", Key::kDown, "SSCommand1"},
        {"mnu_regular", "Text1", Key::kRight, ""},
        {"mnu_regular", "Text2", Key::kUp, ""},
        {"Mnu_Chatrecord", "SSCommand1", Key::kRight, "SSCommand2"},
        {"Mnu_Chatrecord", "SSCommand2", Key::kRight, "SSCommand3"},
        {"Mnu_Chatrecord", "SSCommand3", Key::kDown, "SSCommand4"},
        {"Mnu_Chatrecord", "SSCommand4", Key::kLeft, "SSCommand5"},
        {"Mnu_Chatrecord", "Text1", Key::kDown, ""},
        {"MNU_IDLEOPTON", "SSCommand1", Key::kRight, "SSCommand3"},
        {"MNU_IDLEOPTON", "SSCommand3", Key::kDown, "SSCommand4"},
        {"MNU_IDLEOPTON", "Check1", Key::kDown, ""},
        {"mnu_advertise", "SSCommand3", Key::kUp, "SSCommand1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item + " " + c.from);
        forms::Form& f = Open(c.item);
        forms::Control* from = nullptr;
        for (forms::Control* control : f.Controls())
            if (control->Name() == c.from) from = control;
        ASSERT_NE(from, nullptr);
        f.Focus(*from);
        EXPECT_EQ(f.KeyDown(c.key), !c.to.empty());
        EXPECT_EQ(FocusName(f), c.to.empty() ? c.from : c.to);
        f.Unload();
    }
}

// Every control a person acts on, on every window, has a name a screen reader can say: its
// caption, the caption beside it, or one given where the window shows none.
TEST_F(Keyboard, EveryControlAPersonActsOnHasANameAndARole) {
    using forms::Role;
    struct Case {
        forms::Form* form;
        std::string names;  // "name/role" in declared order
    };
    auto& w = program.Welcome();
    const std::vector<Case> cases = {
        {&w, "Idle Options/b Misc options/b Close/b Minimize/b"},
        {&program.Afk(),
         "Reason AFK/t Respond to IMs/c Answer each person once every N minutes/t Start by itself when I am away for/c "
         "Start by itself after N minutes away/t Start/b Stop/b "
         "Chat messages/l Messages/l While you were away/t Account of your time away/t Clear/b Keep lines naming me/c Exit (back)/b Minimize/b"},
        {&program.ChatLink(), "Link to:/t What to say/t Start/b Exit(Back)/b Minimize/b"},
        {&program.Regular(), "Line1:/t Line2:/t Start/b Exit(Back)/b Minimize/b"},
        {&program.Advertise(), "Start/b Exit(Back)/b Minimize/b"},
        {&program.Request(), "What to Request/t How to respond/t Who answered/l Start/b Exit(Back)/b Minimize/b"},
        {&program.Recorder(), "Chat log/t Start/b Save/b Copy/b Minimize/b Exit(Back)/b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form->Name());
        std::vector<std::string> seen;
        for (const forms::Control* control : c.form->AccessibleControls()) {
            const char* role = "?";
            switch (control->AccessibleRole()) {
                case Role::kPushButton: role = "b"; break;
                case Role::kCheckBox: role = "c"; break;
                case Role::kEditableText: role = "t"; break;
                case Role::kList: role = "l"; break;
                case Role::kStaticText: role = "s"; break;
            }
            seen.push_back(c.form->AccessibleName(*control) + "/" + role);
        }
        EXPECT_EQ(Joined(seen), c.names);
    }
    EXPECT_EQ(w.Label3.AccessKey(), 'I');
    EXPECT_EQ(w.Label4.AccessKey(), 'M');
}

TEST_F(Keyboard, RegularScrollIdleTypedTabbedAndStartedWithEnterOnly) {
    forms::Form& f = Open("mnu_regular");
    auto& regular = program.Regular();
    Type(f, "brb, coffee");
    EXPECT_TRUE(f.KeyDown(Key::kTab));
    Type(f, "back at 3");
    const auto t0 = world.loop.Now();
    EXPECT_TRUE(f.KeyDown(Key::kEnter));
    EXPECT_EQ(regular.Command1.Caption(), "Stop");
    world.loop.Advance(4000);
    const auto sent = SentSince(t0);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[2], "2000 >brb, coffee");
    EXPECT_EQ(sent[3], "3000 >back at 3");
    // Tab on to the button, and Space presses it: the idler stops.
    EXPECT_TRUE(f.KeyDown(Key::kTab));
    EXPECT_EQ(FocusName(f), "Command1");
    EXPECT_TRUE(f.KeyDown(Key::kSpace));
    EXPECT_EQ(regular.Command1.Caption(), "Start");
    EXPECT_FALSE(regular.Timer1.Enabled());
    // Enter on a button presses it too.
    EXPECT_TRUE(f.KeyDown(Key::kEnter));
    EXPECT_EQ(regular.Command1.Caption(), "Stop");
    regular.Command1.Click();
}

TEST_F(Keyboard, EnterInALineOfAnIdlerPressesItsStartButton) {
    struct Case {
        std::string item;
        forms::CommandButton& start;
    };
    const std::vector<Case> cases = {{"mnu_chatlink", program.ChatLink().Command1},
                                     {"mnu_regular", program.Regular().Command1},
                                     {"mnu_requestidle", program.Request().SSCommand1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        forms::Form& f = Open(c.item);
        for (int line = 0; line < 2; ++line) {
            ASSERT_TRUE(f.KeyDown(Key::kEnter));
            EXPECT_EQ(c.start.Caption(), "Stop");
            world.loop.Advance(5000);
            ASSERT_TRUE(f.KeyDown(Key::kEnter));  // and again: Stop
            EXPECT_EQ(c.start.Caption(), "Start");
            f.KeyDown(Key::kTab);  // the second line
        }
        f.Unload();
    }
}

TEST_F(Keyboard, EnterAfterTheAwayReasonGoesOnToTheBoxAndSpaceTicksIt) {
    forms::Form& f = Open("MNU_IDLEOPTON");
    auto& afk = program.Afk();
    Type(f, "lunch");
    const auto t0 = world.loop.Now();
    EXPECT_TRUE(f.KeyDown(Key::kEnter));
    EXPECT_EQ(FocusName(f), "Check1");
    EXPECT_TRUE(SentSince(t0).empty()) << "Enter starts nothing here";
    EXPECT_TRUE(f.KeyDown(Key::kSpace));
    EXPECT_EQ(afk.Check1.Value(), 1);
    EXPECT_FALSE(f.KeyDown(Key::kEnter)) << "Enter on the check box is no tick";
    EXPECT_EQ(afk.Check1.Value(), 1);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(f.KeyDown(Key::kTab));  // past the period, the away box and its minutes
    EXPECT_EQ(FocusName(f), "SSCommand1");
    EXPECT_TRUE(f.KeyDown(Key::kSpace));  // Start
    EXPECT_FALSE(SentSince(t0).empty());
    EXPECT_TRUE(afk.Session().Running());
    EXPECT_TRUE(afk.Session().Answering());
    afk.SSCommand3.Click();
}

TEST_F(Keyboard, EnterInTheRecordersLogIsTheLogsOwn) {
    forms::Form& f = Open("Mnu_Chatrecord");
    EXPECT_EQ(FocusName(f), "Text1");
    EXPECT_FALSE(f.KeyDown(Key::kEnter));
    EXPECT_FALSE(f.KeyDown(Key::kSpace));
    EXPECT_EQ(program.Recorder().SSCommand1.Caption(), "Start");
}

// The toolkit's rules on a form of its own: what is no tab stop, and where Tab goes on from.
TEST_F(Keyboard, TabPassesOverLabelsAndDisabledControlsAndGoesOnFromOneThatWasDisabled) {
    forms::Form form{forms, "Keys", {3000, 3000}};
    forms::Label caption{form, "Label1", {0, 0, 3000, 300}, "Keys"};
    forms::TextBox line{form, "Text1", {0, 300, 3000, 300}};
    forms::CommandButton go{form, "Command1", {0, 600, 1000, 300}, "Go"};
    forms::TextBox log{form, "Text2", {0, 900, 3000, 900}, true};
    forms::CheckBox tick{form, "Check1", {0, 1800, 3000, 300}, "Tick"};
    forms::ListBox list{form, "List1", {0, 2100, 3000, 600}};
    int pressed = 0;
    go.on_click = [&] { ++pressed; };

    EXPECT_EQ(form.Focused(), nullptr);
    form.Show();
    EXPECT_EQ(FocusName(form), "Text1");
    go.SetEnabled(false);
    EXPECT_EQ(Walk(form, 5, false), "Text2 Check1 List1 Text1 Text2");
    EXPECT_EQ(Walk(form, 2, true), "Text1 List1");
    // The keyboard was on the button when it was disabled: Tab goes on from its place.
    go.SetEnabled(true);
    form.Focus(go);
    go.SetEnabled(false);
    EXPECT_TRUE(form.KeyDown(Key::kEnter));  // a disabled button is not pressed
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(Walk(form, 1, false), "Text2");
    form.Focus(go);
    EXPECT_EQ(Walk(form, 1, true), "Text1");
    // From the form itself (the user clicked beside every control), Tab starts at either end.
    form.FocusFromUser(nullptr);
    EXPECT_EQ(Walk(form, 1, false), "Text1");
    form.FocusFromUser(nullptr);
    EXPECT_EQ(Walk(form, 1, true), "List1");
    // Enter in a single line without a handler is taken and does nothing; Space there is a character.
    form.Focus(line);
    EXPECT_TRUE(form.KeyDown(Key::kEnter));
    EXPECT_FALSE(form.KeyDown(Key::kSpace));
    go.SetEnabled(true);
    form.Focus(go);
    EXPECT_TRUE(form.KeyDown(Key::kSpace));
    EXPECT_TRUE(form.KeyDown(Key::kEnter));
    EXPECT_EQ(pressed, 2);
    form.Focus(list);
    EXPECT_FALSE(form.KeyDown(Key::kSpace));
    EXPECT_FALSE(form.KeyDown(Key::kEnter));
}

// Drawn areas made buttons: the form's own window holds the keyboard for them, a disabled one
// is neither a stop nor pressed, and nothing shows where the keyboard is until a key is used.
TEST_F(Keyboard, DrawnAreaButtonsKeepTheKeyboardThroughTheirFormAndAreSkippedWhenDisabled) {
    forms::Form form{forms, "Areas", {3000, 3000}};
    forms::Label title{form, "Label1", {0, 0, 3000, 300}, "Areas"};
    forms::Label one{form, "Label2", {0, 600, 1000, 300}};
    forms::Label two{form, "Label3", {1500, 600, 1000, 300}};
    forms::TextBox line{form, "Text1", {0, 1200, 3000, 300}};
    one.MakeButton("One", 'o');
    two.MakeButton("Two", 't');
    std::string pressed;
    one.on_click = [&] { pressed += "one;"; };
    two.on_click = [&] { pressed += "two;"; };
    form.Show();
    EXPECT_EQ(FocusName(form), "Label2");
    EXPECT_FALSE(form.ShowsFocusMark());
    form.FocusFromUser(nullptr);  // the form's own window has the keyboard: the area keeps it
    EXPECT_EQ(FocusName(form), "Label2");
    form.FocusFromUser(&line);  // a click into the box takes it
    EXPECT_EQ(FocusName(form), "Text1");
    EXPECT_FALSE(form.KeyDown(Key::kRight)) << "the box's own arrows";
    EXPECT_FALSE(form.ShowsFocusMark());
    EXPECT_TRUE(form.AccessKeyDown('T'));
    EXPECT_EQ(FocusName(form), "Label3");
    EXPECT_TRUE(form.ShowsFocusMark());
    two.SetEnabled(false);
    EXPECT_FALSE(form.AccessKeyDown('t'));
    EXPECT_EQ(Walk(form, 2, false), "Text1 Label2");
    EXPECT_FALSE(form.KeyDown(Key::kRight)) << "no enabled button that way";
    EXPECT_TRUE(form.KeyDown(Key::kSpace));
    EXPECT_EQ(pressed, "two;one;");
    EXPECT_EQ(form.AccessibleName(one), "One");
    EXPECT_EQ(one.AccessibleRole(), forms::Role::kPushButton);
    EXPECT_EQ(title.AccessibleRole(), forms::Role::kStaticText);
    EXPECT_EQ(form.AccessibleControls().size(), 3u);
}
