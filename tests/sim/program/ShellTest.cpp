#include <gtest/gtest.h>

#include "program/ProgramFixture.h"
#include "frame/BuildSettings.h"
#include "shell/Form1.h"
#include "shell/Form2.h"
#include "shell/FrmSplash.h"
#include "shell/WelcomeTexts.h"

using namespace gi;
using gi::testing::ProgramFixture;
using gi::testing::SimProgram;
using forms::headless::ShownBox;

class Shell : public ProgramFixture {};

TEST_F(Shell, FirstRunAsksForTheHandleStoresItAndAnnouncesTheProgram) {
    program.Start();
    auto& splash = program.Splash();
    EXPECT_TRUE(splash.Visible());
    EXPECT_TRUE(world.desktop.IsTopmost(splash.WindowHandle()));
    EXPECT_TRUE(forms.Boxes().empty());

    forms.AnswerInputBox("Zoë");
    splash.MouseDown(forms::MouseButton::kLeft, 10, 10);
    splash.MouseUp(forms::MouseButton::kLeft, 10, 10);

    ASSERT_EQ(forms.Boxes().size(), 1u);
    EXPECT_EQ(forms.Boxes()[0].kind, ShownBox::kInput);
    EXPECT_EQ(forms.Boxes()[0].text, "Type in your handle");
    EXPECT_EQ(forms.Boxes()[0].title, "Gryvel Idle user name");
    // The welcome window is still loading, hidden: the prompt stands in front of the splash.
    EXPECT_EQ(forms.Boxes()[0].owner, "frmSplash");
    EXPECT_TRUE(forms.Boxes()[0].ownerVisible);
    EXPECT_EQ(world.profile.File("C:\\Windows\\Win.ini"), "[what]\r\nwhat=Zo\xEB\r\n");
    // The start announcement, byte-exact, one second (rounded) after the load began.
    EXPECT_EQ(RawLines(), (std::vector<std::string>{
                              "Ann:\t<font face=\"Arial Narrow\">\xB8\x95\xB0\xAF\xB0\x95\xB8  Gryv\xEBl Idle By MoRV",
                              "Ann:\t<font face=\"Arial Narrow\">\xBA\xBB\xB8_\xB8\xBB\xBA  loaded By Zo\xEB"}));
    EXPECT_EQ(world.host.Lines()[0].time, 1000);
    auto& welcome = program.Welcome();
    EXPECT_TRUE(welcome.Visible());
    EXPECT_TRUE(world.desktop.IsTopmost(welcome.WindowHandle()));
    EXPECT_EQ(welcome.HelpText(), shell::WelcomeText("Zoë"));
    EXPECT_FALSE(splash.Visible());
    world.loop.DoEvents();
    EXPECT_FALSE(splash.Loaded());  // closed for good
}

TEST_F(Shell, LaterRunsUseTheStoredHandleWithoutAsking) {
    StoreHandle("Bob");
    program.Start();
    program.Splash().KeyPress();
    EXPECT_TRUE(forms.Boxes().empty());
    EXPECT_EQ(Sent(), (std::vector<std::string>{"1000 >¸•°¯°•¸  Gryvël Idle By MoRV", "1000 >º»¸_¸»º  loaded By Bob"}));
}

TEST_F(Shell, ACancelledFirstPromptStoresAnEmptyHandleAndAsksNextTime) {
    program.Start();
    program.Splash().KeyPress();  // no answer queued: the box is cancelled
    EXPECT_EQ(StoredHandle(), "");
    EXPECT_TRUE(world.profile.HasFile(files::kProfileFile));
    EXPECT_EQ(Sent().back(), "1000 >º»¸_¸»º  loaded By ");
    EXPECT_EQ(program.Welcome().HelpText(), shell::WelcomeText(""));
}

TEST_F(Shell, ASecondClickWhileTheWelcomeWindowLoadsDoesNothingMore) {
    StoreHandle("Bob");
    program.Start();
    auto& splash = program.Splash();
    world.loop.Post([&] { splash.KeyPress(); });  // arrives during the load's pause
    splash.KeyPress();
    EXPECT_EQ(Sent().size(), 2u);
}

// A click or key already on its way to the splash when it gave way (its window goes only once
// its handlers have returned) is no second dismissal: the welcome window stays as the user left it.
TEST_F(Shell, TheSplashOnceGoneIgnoresASecondClickOrKey) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "a key" : "a click");
        SimProgram s;
        s.StoreHandle("Bob");
        s.program.Start();
        auto& splash = s.program.Splash();
        splash.KeyPress();
        auto& welcome = s.program.Welcome();
        ASSERT_TRUE(welcome.Visible());
        Click(welcome, welcome.Label6);  // minimised at once
        ASSERT_EQ(welcome.State(), forms::WindowState::kMinimized);
        const auto lines = s.Sent().size();
        if (key) {
            splash.KeyPress();
        } else {
            splash.MouseDown(forms::MouseButton::kLeft, 10, 10);
            splash.MouseUp(forms::MouseButton::kLeft, 10, 10);
        }
        s.world.loop.DoEvents();
        EXPECT_EQ(welcome.State(), forms::WindowState::kMinimized);
        EXPECT_FALSE(splash.Visible());
        EXPECT_FALSE(splash.Loaded());
        EXPECT_FALSE(s.world.loop.Quitting());
        EXPECT_EQ(s.Sent().size(), lines);
    }
}

TEST_F(Shell, HoverHelpReadsTheHandleAfreshAndSomeAreasHaveNone) {
    StoreHandle("Bob");
    program.Start();
    program.Splash().KeyPress();
    auto& w = program.Welcome();
    StoreHandle("Cy");  // changed behind the program's back: the next move shows it
    struct Case {
        const forms::Label* over;
        std::string expect;
    } cases[] = {
        {&w.Label1, shell::TitleBarHelp("Cy")},
        {&w.Label2, shell::TitleBarHelp("Cy")},  // no help of its own: the text stays
        {&w.Label3, "Well Cy, This will display all the different types of idles you can use."},
        {&w.Label5, "Well Cy, This will display all the different types of idles you can use."},
        {&w.Label4, "Cy, This will display all the options this prog has that dont have to do with idling."},
        {&w.Label6, "Cy, This will display all the options this prog has that dont have to do with idling."},
        {nullptr, shell::WelcomeText("Cy")},
    };
    for (const auto& c : cases) {
        if (c.over) Hover(w, *c.over);
        else w.MouseMove(100, 2000);  // the background, outside every label
        EXPECT_EQ(w.HelpText(), c.expect) << (c.over ? c.over->Name() : "background");
    }
    EXPECT_EQ(shell::TitleBarHelp("Cy"),
              "This is the Title bar Cy. You can move the window with this by clicking and draging it.");
}

TEST_F(Shell, CloseAndMinimiseAreasLieAboveTheTitleStrip) {
    StoreHandle("Bob");
    program.Start();
    program.Splash().KeyPress();
    auto& w = program.Welcome();
    Click(w, w.Label6);
    EXPECT_EQ(w.State(), forms::WindowState::kMinimized);
    EXPECT_FALSE(world.loop.Quitting());
    // A press on the title strip outside the two areas starts a drag, not a close.
    w.MouseDown(forms::MouseButton::kRight, 1500, 300);
    EXPECT_EQ(world.desktop.ReceivedBy(w.WindowHandle()).back().message, platform::msg::kSysCommand);
    EXPECT_FALSE(world.loop.Quitting());
}

TEST_F(Shell, EveryWayOfClosingSlidesOffTheScreenAndEnds) {
    enum How { kCloseArea, kExitCommand, kSystemClose };
    for (How how : {kCloseArea, kExitCommand, kSystemClose}) {
        SimProgram s;
        auto& w2 = s.world;
        auto& f2 = s.forms;
        s.StartToWelcome("Bob");
        auto& welcome = s.program.Welcome();
        if (how == kCloseArea) Click(welcome, welcome.Label5);
        if (how == kExitCommand) s.ChooseMiscOption("mnu_Exit");
        if (how == kSystemClose) welcome.Unload();
        EXPECT_GT(welcome.Left(), f2.ScreenWidthTwips()) << how;
        EXPECT_LE(welcome.Left(), f2.ScreenWidthTwips() + 300) << how;
        EXPECT_TRUE(w2.loop.Quitting()) << how;
        EXPECT_EQ(w2.loop.ExitCode(), 0) << how;
    }
}

TEST_F(Shell, TheMenusPopUpFromTheirAreasWithTheirOptions) {
    StoreHandle("Bob");
    program.Start();
    program.Splash().KeyPress();
    auto& w = program.Welcome();
    Click(w, w.Label3);
    Click(w, w.Label4);
    ASSERT_EQ(forms.Popups().size(), 2u);
    EXPECT_EQ(forms.Popups()[0].menu, "mnu_iDLEOPTION");
    EXPECT_EQ(forms.Popups()[0].flags, 1);
    EXPECT_EQ(forms.Popups()[1].menu, "mnu_misc");
    EXPECT_EQ(forms.Popups()[1].flags, 2);
    EXPECT_FALSE(program.Menus().Visible());

    std::vector<std::string> idle, misc;
    for (const auto& i : program.Menus().mnu_iDLEOPTION.Items()) idle.push_back(i->Caption());
    for (const auto& i : program.Menus().mnu_misc.Items()) misc.push_back(i->Caption());
    EXPECT_EQ(idle, (std::vector<std::string>{"Chat/IM AFK machine", "Chat Link Idle", "Regular Scroll Idle",
                                              "No scroll Idle   [Start] ", "Advertise Idle", "Request Idle",
                                              "Chat recorder Idle"}));
    EXPECT_EQ(misc, (std::vector<std::string>{"Ims On", "IMs Off", "-", "Change Handle", "-", "upchat", "un-upchat",
                                              "-", "Contact MoRV", "greetz", "Exit"}));
}

TEST_F(Shell, ChangeHandleStoresAnOkAnswerAndKeepsTheHandleOnCancel) {
    StoreHandle("Bob");
    program.Start();
    program.Splash().KeyPress();
    auto& w = program.Welcome();

    forms.AnswerInputBox("Cy");
    forms.ChooseInPopup("mnu_changehandle");
    Click(w, w.Label4);
    EXPECT_EQ(StoredHandle(), "Cy");
    ASSERT_EQ(forms.Boxes().size(), 2u);
    EXPECT_EQ(forms.Boxes()[1].text, "You handle is now: Cy");
    EXPECT_EQ(forms.Boxes()[1].title, "Gryvel Idle 1.o");
    for (const auto& box : forms.Boxes()) {
        EXPECT_EQ(box.owner, "Form1") << "the menu popped up from the welcome window: " << box.text;
        EXPECT_TRUE(box.ownerVisible) << box.text;
    }
    EXPECT_EQ(w.HelpText(), shell::WelcomeText("Cy"));

    forms.ChooseInPopup("mnu_changehandle");  // cancelled: nothing changes, no message
    Click(w, w.Label4);
    EXPECT_EQ(StoredHandle(), "Cy");
    EXPECT_EQ(forms.Boxes().size(), 3u);
    EXPECT_EQ(w.HelpText(), shell::WelcomeText("Cy"));

    forms.AnswerInputBox("");  // an empty answer given with OK is stored
    forms.ChooseInPopup("mnu_changehandle");
    Click(w, w.Label4);
    EXPECT_EQ(StoredHandle(), "");
    EXPECT_EQ(forms.Boxes().back().text, "You handle is now: ");
}

// A profile that refuses the write (a read-only file, or one the user may not write): the user
// is told which file and why, in front of the window they look at, and the rest goes on.
TEST_F(Shell, ARefusedHandleStoreIsToldAndEverythingElseGoesOn) {
    const std::string told = "Your handle could not be stored in C:\\Windows\\Win.ini: Access is denied.";
    world.profile.SetReadOnly(files::kProfileFile);
    program.Start();
    forms.AnswerInputBox("Zoë");
    program.Splash().KeyPress();
    ASSERT_EQ(forms.Boxes().size(), 2u);
    EXPECT_EQ(forms.Boxes()[1].kind, ShownBox::kMessage);
    EXPECT_EQ(forms.Boxes()[1].text, told);
    EXPECT_EQ(forms.Boxes()[1].title, "Gryvel Idle 1.o");
    EXPECT_EQ(forms.Boxes()[1].owner, "frmSplash");
    EXPECT_TRUE(forms.Boxes()[1].ownerVisible);
    // The announcement names the answer all the same; the help text reads the profile afresh.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"1000 >¸•°¯°•¸  Gryvël Idle By MoRV", "1000 >º»¸_¸»º  loaded By Zoë"}));
    auto& w = program.Welcome();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.HelpText(), shell::WelcomeText(""));
    EXPECT_FALSE(world.profile.HasFile(files::kProfileFile));

    // Change Handle: the refusal, then the usual confirmation and help text.
    world.profile.SetReadOnly(files::kProfileFile, false);
    StoreHandle("Bob");
    world.profile.SetReadOnly(files::kProfileFile);
    forms.AnswerInputBox("Cy");
    forms.ChooseInPopup("mnu_changehandle");
    Click(w, w.Label4);
    ASSERT_EQ(forms.Boxes().size(), 5u);
    EXPECT_EQ(forms.Boxes()[3].text, told);
    EXPECT_EQ(forms.Boxes()[3].owner, "Form1");
    EXPECT_EQ(forms.Boxes()[4].text, "You handle is now: Cy");
    EXPECT_EQ(StoredHandle(), "Bob");
    EXPECT_EQ(w.HelpText(), shell::WelcomeText("Cy"));

    // A store that works says nothing more.
    world.profile.SetReadOnly(files::kProfileFile, false);
    forms.AnswerInputBox("Dee");
    forms.ChooseInPopup("mnu_changehandle");
    Click(w, w.Label4);
    ASSERT_EQ(forms.Boxes().size(), 7u);
    EXPECT_EQ(forms.Boxes()[6].text, "You handle is now: Dee");
    EXPECT_EQ(StoredHandle(), "Dee");
}

TEST_F(Shell, ContactAndGreetzBoxes) {
    StoreHandle("Bob");
    program.Start();
    program.Splash().KeyPress();
    auto& w = program.Welcome();
    forms.ChooseInPopup("mnu_about");
    Click(w, w.Label4);
    forms.ChooseInPopup("mnu_greetz");
    Click(w, w.Label4);
    ASSERT_EQ(forms.Boxes().size(), 2u);
    EXPECT_EQ(forms.Boxes()[0].title, " How to contact MoRV");
    EXPECT_EQ(forms.Boxes()[1].title, "Greetz");
    for (const auto& box : forms.Boxes()) {
        EXPECT_EQ(box.kind, ShownBox::kMessage);
        EXPECT_EQ(box.owner, "Form1");
        EXPECT_TRUE(box.ownerVisible);
        ASSERT_FALSE(box.text.empty());
        EXPECT_EQ(box.text[0], ' ');
    }
    EXPECT_NE(forms.Boxes()[0].text.find(frame::kContactEmail), std::string::npos);
    EXPECT_NE(forms.Boxes()[0].text.find(frame::kContactImNumber), std::string::npos);
}

TEST_F(Shell, NoScrollItemTogglesItsCaptionAndTimer) {
    auto& menus = program.Menus();
    const char* expect[] = {"No scroll Idle   [Stop]", "No scroll Idle   [Start] ", "No scroll Idle   [Stop]"};
    for (const char* caption : expect) {
        menus.MNU_Noscroll().Click();
        EXPECT_EQ(menus.MNU_Noscroll().Caption(), caption);
        EXPECT_EQ(menus.Timer1.Enabled(), std::string(caption).find("[Stop]") != std::string::npos);
    }
}
