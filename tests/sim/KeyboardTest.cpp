// The windows used with the keyboard only: where Tab goes, and what Space and Enter press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramFixture.h"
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
        {"MNU_IDLEOPTON", "Text1 Check1 Text4 Check2 Text2 SSCommand1 SSCommand3 List1 List2 Text3 SSCommand2 SSCommand4"},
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

TEST_F(Keyboard, SplashAndWelcomeHaveNoTabStopsSoTheirKeysStayCharactersAndClicks) {
    EXPECT_TRUE(program.Welcome().TabOrder().empty());
    EXPECT_FALSE(program.Welcome().KeyDown(Key::kTab));
    EXPECT_FALSE(program.Welcome().KeyDown(Key::kEnter));
    EXPECT_TRUE(program.Splash().TabOrder().empty());
    for (Key key : {Key::kTab, Key::kSpace, Key::kEnter}) EXPECT_FALSE(program.Splash().KeyDown(key));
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
    EXPECT_TRUE(afk.Timer2.Enabled());
    EXPECT_TRUE(afk.Timer1.Enabled());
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
