// What the desktop does to the program: close requests on each window, the end of the desktop
// session, a second start, and the titles a person reads in the taskbar.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "program/ProgramFixture.h"
#include "afk/Form3.h"
#include "frame/Features.h"
#include "idlers/Form4.h"
#include "idlers/Form5.h"
#include "idlers/Form6.h"
#include "idlers/Form7.h"
#include "idlers/Form8.h"
#include "shell/Form1.h"
#include "shell/Form2.h"
#include "shell/FrmSplash.h"

using namespace gi;
using gi::testing::ProgramFixture;
using gi::testing::SimProgram;

namespace {

// What a person reads in the two menus, item by item (design name, caption), and in the taskbar
// for each feature window: written out here, not taken from the program's table, so that a
// change to what a person sees is a change to this test.
using Items = std::vector<std::pair<std::string, std::string>>;
const Items kIdleOptions = {
    {"MNU_IDLEOPTON", "Chat/IM AFK machine"}, {"mnu_chatlink", "Chat Link Idle"},
    {"mnu_regular", "Regular Scroll Idle"},   {"MNU_Noscroll", "No scroll Idle   [Start] "},
    {"mnu_advertise", "Advertise Idle"},      {"mnu_requestidle", "Request Idle"},
    {"Mnu_Chatrecord", "Chat recorder Idle"},
};
const Items kMiscOptions = {
    {"MNU_Imson", "Ims On"},   {"Mnu_Imsoff", "IMs Off"},       {"mnu_line3", "-"},       {"mnu_changehandle", "Change Handle"},
    {"mnu_line1", "-"},        {"mnu_upchat", "upchat"},         {"mnu_unupchat", "un-upchat"},
    {"mnu_line2", "-"},        {"mnu_about", "Contact MoRV"},   {"mnu_greetz", "greetz"}, {"mnu_Exit", "Exit"},
};
const Items kFeatureTitles = {
    {"Form3", "Chat/IM AFK machine"}, {"Form4", "Chat Link Idle"}, {"Form5", "Regular Scroll Idle"},
    {"Form6", "Advertise Idle"},      {"Form7", "Request Idle"},   {"Form8", "Chat recorder Idle"},
};

Items ItemsOf(const forms::MenuItem& menu) {
    Items items;
    for (const auto& item : menu.Items()) items.emplace_back(item->Name(), item->Caption());
    return items;
}

}  // namespace

class Desktop : public ProgramFixture {
protected:
    void ToWelcome() {
        StartToWelcome("Bob");
    }
    void Open(const std::string& item) { ChooseIdleOption(item); }
    // Opens Regular Scroll Idle and starts it, past its start sequence.
    idlers::Form5& RunningRegularIdle() {
        Open("mnu_regular");
        auto& f = program.Regular();
        f.Command1.Click();
        EXPECT_TRUE(f.Running());
        return f;
    }
};

TEST_F(Desktop, ACloseRequestOnAFeatureWindowGoesBackToTheWelcomeWindow) {
    ToWelcome();
    for (const frame::Feature& feature : frame::kFeatures) {
        Open(std::string(feature.menuItem));
        forms::Form& window = program.FeatureWindow(feature.form);
        ASSERT_TRUE(window.Visible()) << feature.menuItem;
        ASSERT_FALSE(program.Welcome().Visible()) << feature.menuItem;
        window.Unload();  // Alt+F4, the taskbar's close, another program's WM_CLOSE
        EXPECT_TRUE(program.Welcome().Visible()) << feature.menuItem;
        EXPECT_FALSE(window.Visible()) << feature.menuItem;
        EXPECT_TRUE(window.Loaded()) << feature.menuItem << ": hidden, not closed";
        EXPECT_FALSE(world.loop.Quitting()) << feature.menuItem;
    }
}

TEST_F(Desktop, AnIdlerClosedByTheSystemKeepsPostingBehindTheWelcomeWindow) {
    ToWelcome();
    auto& f = RunningRegularIdle();
    const auto closedAt = world.loop.Now();
    f.Unload();
    EXPECT_TRUE(program.Welcome().Visible()) << "something of the program stays on screen";
    world.loop.RunUntil(closedAt + 61000);
    EXPECT_TRUE(f.Running());
    EXPECT_FALSE(SentSince(closedAt + 1).empty()) << "the minute's line went out";
    // Reopened from the menu, it is the same running window.
    Open("mnu_regular");
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.Command1.Caption(), "Stop");
}

TEST_F(Desktop, ACloseRequestOnTheSplashEndsTheProgramWithoutAWord) {
    StoreHandle("Bob");
    program.Start();
    program.Splash().Unload();
    EXPECT_TRUE(world.loop.Quitting());
    EXPECT_EQ(world.loop.ExitCode(), 0);
    world.loop.DoEvents();
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(program.Welcome().Loaded());
}

TEST_F(Desktop, ACloseRequestOnTheSplashAfterItGaveWayChangesNothing) {
    StoreHandle("Bob");
    program.Start();
    auto& splash = program.Splash();
    world.loop.Post([&] { splash.Unload(); });  // arrives while the welcome window loads
    splash.KeyPress();
    EXPECT_FALSE(world.loop.Quitting());
    EXPECT_EQ(Sent().size(), 2u) << "the whole announcement";
    EXPECT_TRUE(program.Welcome().Visible());
}

TEST_F(Desktop, ACloseRequestOnTheWelcomeWindowStillSlidesItOffAndEnds) {
    ToWelcome();
    auto& welcome = program.Welcome();
    const double before = welcome.Left();
    welcome.Unload();
    EXPECT_GT(welcome.Left(), forms.ScreenWidthTwips());
    EXPECT_GT(welcome.Left(), before);
    EXPECT_TRUE(world.loop.Quitting());
}

TEST_F(Desktop, TheEndOfTheSessionEndsTheProgramAtOnceWhicheverWindowHearsIt) {
    enum Hears { kWelcome, kHiddenMenus, kRunningFeature, kSplash };
    for (Hears hears : {kWelcome, kHiddenMenus, kRunningFeature, kSplash}) {
        SimProgram s;
        auto& w = s.world;
        auto& p = s.program;
        forms::Form* target = &p.Splash();
        if (hears == kSplash) {
            s.StoreHandle("Bob");
            p.Start();
        } else {
            s.StartToWelcome("Bob");
            target = &p.Welcome();
        }
        if (hears == kHiddenMenus) target = &p.Menus();
        if (hears == kRunningFeature) {
            s.ChooseIdleOption("mnu_regular");
            p.Regular().Command1.Click();
            target = &p.Regular();
        }
        const auto lines = w.host.Lines().size();
        const double welcomeLeft = p.Welcome().Left();
        const auto at = w.loop.Now();
        target->SessionEnding();
        EXPECT_TRUE(w.loop.Quitting()) << hears;
        EXPECT_EQ(w.loop.Now(), at) << hears << ": no time spent";
        EXPECT_EQ(p.Welcome().Left(), welcomeLeft) << hears << ": no slide";
        w.loop.RunUntil(at + 120000);
        EXPECT_EQ(w.host.Lines().size(), lines) << hears << ": nothing more in the room";
    }
}

TEST_F(Desktop, ASecondStartBringsForwardWhatTheUserHadUp) {
    ToWelcome();
    auto& welcome = program.Welcome();
    welcome.Minimize();
    program.Menus().StartedAgain();  // any of the program's windows may hear it
    EXPECT_EQ(welcome.State(), forms::WindowState::kNormal);
    EXPECT_TRUE(welcome.Visible());

    auto& f = RunningRegularIdle();
    const auto lines = Sent().size();
    f.Minimize();
    f.StartedAgain();
    EXPECT_EQ(f.State(), forms::WindowState::kNormal);
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(welcome.Visible()) << "the window the user was using, not the welcome window";
    EXPECT_EQ(Sent().size(), lines) << "nothing said in the room";
}

TEST_F(Desktop, ASecondStartBringsForwardWhicheverFeatureWindowIsUp) {
    ToWelcome();
    for (const frame::Feature& feature : frame::kFeatures) {
        SCOPED_TRACE(std::string(feature.menuItem));
        Open(std::string(feature.menuItem));
        forms::Form& window = program.FeatureWindow(feature.form);
        ASSERT_TRUE(window.Visible());
        window.Minimize();
        program.Menus().StartedAgain();
        EXPECT_EQ(window.State(), forms::WindowState::kNormal);
        EXPECT_TRUE(window.Visible());
        EXPECT_FALSE(program.Welcome().Visible()) << "the window the user was using, not the welcome window";
        window.Unload();
        ASSERT_TRUE(program.Welcome().Visible());
    }
}

TEST_F(Desktop, TitlesArePeoplesNamesAndFeatureWindowsAreNamedAfterTheirCommand) {
    ToWelcome();
    for (forms::Form* window : {static_cast<forms::Form*>(&program.Splash()), static_cast<forms::Form*>(&program.Welcome()),
                                static_cast<forms::Form*>(&program.Menus())}) {
        EXPECT_EQ(window->Title(), "Gryvel Idle") << window->Name();
    }
    EXPECT_EQ(world.desktop.TextUtf8(program.Welcome().WindowHandle()), "Gryvel Idle");
    for (const auto& [form, title] : kFeatureTitles) {
        const frame::Feature* feature = frame::FindFeature(form);
        ASSERT_NE(feature, nullptr) << form;
        Open(std::string(feature->menuItem));
        forms::Form& window = program.FeatureWindow(form);
        EXPECT_EQ(window.Name(), form);
        EXPECT_EQ(window.Title(), title) << form;
        EXPECT_EQ(world.desktop.TextUtf8(window.WindowHandle()), title) << form;
        EXPECT_EQ(program.Menus().mnu_iDLEOPTION.Find(std::string(feature->menuItem))->Caption(), title) << form;
        window.Unload();
    }
    EXPECT_EQ(std::size(frame::kFeatures), kFeatureTitles.size()) << "a feature window whose title no test reads";
}

TEST_F(Desktop, TheMenusReadAsTheyAlwaysHave) {
    ToWelcome();
    EXPECT_EQ(program.Menus().mnu_iDLEOPTION.Caption(), "Idle Options");
    EXPECT_EQ(ItemsOf(program.Menus().mnu_iDLEOPTION), kIdleOptions);
    EXPECT_EQ(program.Menus().mnu_misc.Caption(), "Misc options");
    EXPECT_EQ(ItemsOf(program.Menus().mnu_misc), kMiscOptions);
}

// The program reaches a feature window by its design name (the menus), by its class (the tests)
// and by the name the tests give it: one window each way, made once, named as its row.
TEST_F(Desktop, EachFeatureWindowIsOneWindowHoweverItIsAskedFor) {
    forms::Form* const byClass[] = {&program.Window<afk::Form3>(),    &program.Window<idlers::Form4>(),
                                    &program.Window<idlers::Form5>(), &program.Window<idlers::Form6>(),
                                    &program.Window<idlers::Form7>(), &program.Window<idlers::Form8>()};
    forms::Form* const byTestName[] = {&program.Afk(),       &program.ChatLink(), &program.Regular(),
                                       &program.Advertise(), &program.Request(),  &program.Recorder()};
    ASSERT_EQ(std::size(frame::kFeatures), std::size(byClass));
    for (std::size_t row = 0; row < std::size(byClass); ++row) {
        const std::string_view form = frame::kFeatures[row].form;
        forms::Form& byName = program.FeatureWindow(form);
        EXPECT_EQ(byName.Name(), form);
        EXPECT_EQ(&byName, byClass[row]) << form;
        EXPECT_EQ(&byName, byTestName[row]) << form;
        EXPECT_EQ(&byName, &program.FeatureWindow(form)) << form << " made twice";
    }
}
