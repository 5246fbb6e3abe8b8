#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "program/ProgramFixture.h"
#include "afk/Form3.h"
#include "frame/ProgramTitles.h"
#include "files/ProfileString.h"
#include "files/SettingsCatalogue.h"
#include "files/UserSettings.h"

using namespace gi;
using gi::testing::ProgramFixture;
using files::SettingId;
using platform::Millis;
using Lines = std::vector<std::string>;

namespace {

constexpr Millis kMinute = 60000;
const std::string kUserPrefix = "Ann:\t<font face=\"Arial Narrow\"";
const std::string kHeading = "\xB8\x95\xB0\xAF\xB0\x95\xB8";
const std::string kFollow = "\xBA\xBB\xB8\x5F\xB8\xBB\xBA";
const Lines kStartLines{kUserPrefix + ">" + kHeading + "  Gryv\xEBl AFK Machine",
                        kUserPrefix + ">" + kFollow + " Ann is AFK because",
                        kUserPrefix + ">Type /msg and a short message to leave Ann a message"};
const Lines kOffLine{kUserPrefix + ">" + kHeading + "  Gryv\xEBl AFK Machine Off"};

}  // namespace

// The AFK window opened from the menu, the person's last input at that click.
class AwayWatch : public ProgramFixture {
protected:
    void SetUp() override { StartToWelcome("Ann"); }

    void Open() {
        ChooseIdleOption("MNU_IDLEOPTON");
        world.input.Input();
        mark = RawLines().size();
    }
    afk::Form3& f() { return program.Afk(); }

    // The person types `minutes` into the box and ticks it (both are input).
    void TickWith(const std::string& minutes) {
        f().Text2.TextFromUser(minutes);
        f().Check2.Click();
        world.input.Input();
    }

    Lines NewLines() {
        const auto all = RawLines();
        Lines out(all.begin() + static_cast<std::ptrdiff_t>(mark), all.end());
        mark = all.size();
        return out;
    }
    // Runs the clock until the room gets a line or `limit` passes; the time it took.
    Millis UntilALine(Millis limit) {
        const Millis t0 = world.loop.Now();
        const std::size_t before = world.host.Lines().size();
        world.loop.SpinUntil([&] { return world.host.Lines().size() > before; }, limit);
        return world.loop.Now() - t0;
    }
    std::string Stored(SettingId id) {
        const auto& row = files::CatalogueRow(id);
        return files::ReadUserSetting(world.platform, std::string(row.section), std::string(row.key)).value_or("(none)");
    }

    std::size_t mark = 0;
};

TEST_F(AwayWatch, UntickedByDefaultAndWatchingNothing) {
    Open();
    EXPECT_EQ(f().Check2.Value(), 0);
    EXPECT_EQ(f().Text2.Text(), "10");
    world.loop.Advance(300 * kMinute);
    EXPECT_TRUE(NewLines().empty());
    EXPECT_EQ(world.input.Readings(), 0u);
}

TEST_F(AwayWatch, AwayForTheMinutesStartsOnceAsStartDoesWithTheReasonAndReplies) {
    Open();
    f().Text1.TextFromUser("out for lunch");
    f().Check1.Click();  // respond to IMs
    TickWith("3");
    // Present, with input now and then: nothing starts however long that goes on.
    for (int i = 0; i < 20; ++i) {
        world.loop.Advance(2 * kMinute + 50 * 1000);
        world.input.Input();
    }
    EXPECT_TRUE(NewLines().empty());
    // Away: the start comes exactly when the minutes are up.
    world.loop.Advance(3 * kMinute - 10);
    EXPECT_TRUE(NewLines().empty());
    world.loop.Advance(10);
    EXPECT_EQ(NewLines(), kStartLines);
    EXPECT_TRUE(f().Session().StartedByItself());
    EXPECT_TRUE(f().Session().Scanning());
    EXPECT_EQ(f().Text3.Text(), "Started by itself after 3 minutes away");
    // Running as if Start had been pressed: replies carry the reason typed in the window.
    world.host.ReceiveInstantMessage("Bo", "there?");
    world.loop.Advance(5000);
    ASSERT_EQ(world.host.ImReplies().size(), 1u);
    EXPECT_EQ(world.host.ImReplies()[0].ansi,
              "This is an Automated Message, I am currently away from the keyboard. Reason: out for lunch");
    // Still away: no second start.
    world.loop.Advance(30 * kMinute);
    EXPECT_TRUE(NewLines().empty());
}

TEST_F(AwayWatch, TheFirstInputStopsItOnceAndTheWindowComesForwardWithTheSummary) {
    Open();
    f().Check1.Click();
    TickWith("1");
    // Gone back to the welcome window before leaving: the window is found in front on return.
    f().SSCommand2.Click();
    world.loop.Advance(kMinute);
    ASSERT_EQ(NewLines(), kStartLines);
    world.host.Say(room.window, "Cy", "/msg call me");
    world.host.Say(room.window, "Di", "/msg lunch?");
    world.host.Say(room.window, "Ed", "no message here");
    world.host.ReceiveInstantMessage("Bo", "there?");
    world.loop.Advance(10000);
    NewLines();
    ASSERT_EQ(world.host.ImReplies().size(), 1u);
    EXPECT_FALSE(f().Visible());

    world.input.Input();
    const Millis took = UntilALine(10000);
    EXPECT_LE(took, 2000) << "the person waits this long to be greeted";
    EXPECT_EQ(NewLines(), kOffLine);
    EXPECT_FALSE(f().Session().Scanning());
    EXPECT_FALSE(f().Session().StartedByItself());
    EXPECT_TRUE(f().Visible());
    EXPECT_FALSE(program.Welcome().Visible());
    EXPECT_EQ(f().State(), forms::WindowState::kNormal);
    EXPECT_EQ(f().Text3.Text(), "Away: 2 messages, 1 IM answered, 0 lines named you");
    // More input stops nothing more; the lists keep what was collected.
    for (int i = 0; i < 5; ++i) {
        world.loop.Advance(20000);
        world.input.Input();
    }
    EXPECT_TRUE(NewLines().empty());
    EXPECT_EQ(f().List1.Items(), (Lines{"Cy", "Di"}));

    // Away again: a second start, and its summary counts only what came this time.
    world.loop.Advance(kMinute);
    EXPECT_EQ(NewLines(), kStartLines);
    world.host.Say(room.window, "Fay", "/msg again");
    world.loop.Advance(3000);
    world.input.Input();
    world.loop.Advance(3000);
    NewLines();
    EXPECT_EQ(f().Text3.Text(), "Away: 1 message, 0 IMs answered, 0 lines named you");
}

TEST_F(AwayWatch, AMachineStartedByHandIsNeverStoppedByInputAndNotStartedAgain) {
    Open();
    TickWith("1");
    f().SSCommand1.Click();
    EXPECT_EQ(NewLines(), kStartLines);
    for (int i = 0; i < 5; ++i) {
        world.loop.Advance(2 * kMinute);
        world.input.Input();
    }
    world.loop.Advance(10 * kMinute);
    EXPECT_TRUE(NewLines().empty());
    EXPECT_TRUE(f().Session().Scanning());
    // The watch costs nothing while the machine runs by hand.
    const auto readings = world.input.Readings();
    world.loop.Advance(20 * kMinute);
    EXPECT_EQ(world.input.Readings(), readings);

    // Stopped by hand, it watches again.
    f().SSCommand3.Click();
    world.input.Input();
    EXPECT_EQ(NewLines(), kOffLine);
    EXPECT_EQ(f().Text3.Text(), "");
    world.loop.Advance(kMinute);
    EXPECT_EQ(NewLines(), kStartLines);

    // Start pressed by hand on a machine that started by itself makes it the person's.
    world.loop.Advance(4'000);  // the room's way refilled
    world.input.Input();
    f().SSCommand1.Click();
    EXPECT_EQ(NewLines(), kStartLines);
    EXPECT_FALSE(f().Session().StartedByItself());
    world.loop.Advance(10 * kMinute);
    world.input.Input();
    world.loop.Advance(kMinute);
    EXPECT_TRUE(NewLines().empty());
    EXPECT_TRUE(f().Session().Scanning());
}

TEST_F(AwayWatch, StopByHandAfterAnAutomaticStartShowsTheSummaryToo) {
    Open();
    TickWith("1");
    world.loop.Advance(kMinute);
    ASSERT_EQ(NewLines(), kStartLines);
    world.host.Say(room.window, "Cy", "/msg hi");
    world.loop.Advance(1000);
    // The click is input too; the machine stops once, whichever notices first.
    f().SSCommand3.Click();
    world.input.Input();
    world.loop.Advance(10000);
    Lines lines = NewLines();
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(Lines(lines.end() - 1, lines.end()), kOffLine);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kOffLine[0]), 1);
    EXPECT_EQ(f().Text3.Text(), "Away: 1 message, 0 IMs answered, 0 lines named you");
}

TEST_F(AwayWatch, UntickingCancelsAPendingStartAndTickingAgainWaitsTheFullMinutes) {
    Open();
    TickWith("2");
    world.loop.Advance(kMinute + 50000);
    f().Check2.Click();  // unticked, 10 s before the start was due; no input reported with it
    EXPECT_EQ(f().Check2.Value(), 0);
    world.loop.Advance(60 * kMinute);
    EXPECT_TRUE(NewLines().empty());
    EXPECT_EQ(Stored(SettingId::AwayStart), "0");

    // Ticked again when the last input is an hour old (a tick that was no input, as by another
    // program): the minutes are already up, so the start comes at the next look.
    f().Check2.Click();
    EXPECT_LE(UntilALine(kMinute), 20000);
    EXPECT_EQ(NewLines(), kStartLines);

    // Unticking while it runs by itself leaves it running until the person's input.
    f().Check2.Click();
    world.loop.Advance(10 * kMinute);
    EXPECT_TRUE(NewLines().empty());
    world.input.Input();
    world.loop.Advance(3000);
    EXPECT_EQ(NewLines(), kOffLine);
    world.loop.Advance(60 * kMinute);
    EXPECT_TRUE(NewLines().empty());
}

TEST_F(AwayWatch, WhatIsTypedInTheMinutesBoxHasADefinedMeaning) {
    struct Case {
        std::string typed;
        int used;  // after the box held 10
    };
    const Case cases[] = {
        {"1", 1},         {"240", 240},     {"0", 1},     {"-5", 1},     {"241", 240},
        {"99999999999999999999999", 240},   {" 7 ", 7},   {"+3", 3},     {"007", 7},
        {"", 10},         {"ten", 10},      {"2.5", 10},  {"5x", 10},    {"- 5", 10},
        {"\xC2\xBD", 10}, {"\xEF\xBC\x95", 10},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE("typed '" + c.typed + "'");
        f().Text2.TextFromUser("10");
        f().Check2.Click();
        if (f().Check2.Value() == 1) f().Check2.Click();  // unticked, holding 10
        TickWith(c.typed);
        EXPECT_EQ(f().Session().AwayMinutes(), c.used);
        EXPECT_EQ(f().Text2.Text(), std::to_string(c.used));  // the box shows the number in use
        EXPECT_EQ(Stored(SettingId::AwayMinutes), std::to_string(c.used));
        EXPECT_EQ(files::MinutesFromText(c.typed, SettingId::AwayMinutes, 10), c.used);
    }
}

TEST_F(AwayWatch, TheMinutesAtTheirBoundsAreKeptToTheMinute) {
    for (const int minutes : {1, 240}) {
        SCOPED_TRACE(minutes);
        if (minutes != 1) {
            f().SSCommand3.Click();
            world.input.Input();
        } else {
            Open();
        }
        if (f().Check2.Value() == 1) f().Check2.Click();
        TickWith(std::to_string(minutes));
        NewLines();
        world.loop.Advance(minutes * kMinute - 10);
        EXPECT_TRUE(NewLines().empty());
        world.loop.Advance(10);
        EXPECT_EQ(NewLines(), kStartLines);
    }
}

TEST_F(AwayWatch, ANumberRetypedWhileTickedCountsAndGarbageKeepsTheLastGoodOne) {
    Open();
    TickWith("30");
    world.loop.Advance(10 * kMinute);
    f().Text2.TextFromUser("2");
    world.input.Input();
    EXPECT_LE(UntilALine(10 * kMinute), 2 * kMinute + 20000);
    EXPECT_EQ(NewLines(), kStartLines);
    EXPECT_EQ(Stored(SettingId::AwayMinutes), "2");
    world.input.Input();
    world.loop.Advance(3000);
    EXPECT_EQ(NewLines(), kOffLine);

    // Half-typed garbage is left as typed while the person is there, the last good number is
    // used, and the box shows it once the machine starts.
    f().Text2.TextFromUser("4q");
    world.input.Input();
    world.loop.Advance(kMinute);
    EXPECT_EQ(f().Text2.Text(), "4q");
    world.loop.Advance(kMinute);
    EXPECT_EQ(NewLines(), kStartLines);
    EXPECT_EQ(f().Text2.Text(), "2");
    EXPECT_EQ(Stored(SettingId::AwayMinutes), "2");
}

TEST_F(AwayWatch, TheTickAndMinutesAreKeptInTheUsersOwnSettingsAndTheHandleStaysInWinIni) {
    const std::string winIniBefore = world.profile.File(files::kProfileFile);
    Open();
    TickWith("45");
    EXPECT_EQ(Stored(SettingId::AwayStart), "1");
    EXPECT_EQ(Stored(SettingId::AwayMinutes), "45");
    EXPECT_EQ(StoredHandle(), "Ann");
    const std::string settings = world.profile.File(files::UserSettingsFile(world.files).path);
    EXPECT_NE(settings.find("[afk]\r\nawaystart=1\r\nawayminutes=45\r\n"), std::string::npos) << settings;
    EXPECT_EQ(world.profile.File(files::kProfileFile), winIniBefore);
    f().Check2.Click();
    EXPECT_EQ(Stored(SettingId::AwayStart), "0");
    EXPECT_EQ(StoredHandle(), "Ann");
}

TEST_F(AwayWatch, TheStoredSettingsAreShownAndWatchedFromTheWindowsFirstOpening) {
    struct Case {
        std::string file;
        int ticked;
        std::string shown;
    };
    const Case cases[] = {
        {"[what]\r\nwhat=Ann\r\nawaystart=1\r\nawayminutes=3\r\n", 1, "3"},
        {"[what]\r\nwhat=Ann\r\nAWAYSTART = 1\r\nawayminutes=  \"500\"\r\n", 1, "240"},
        {"[what]\r\nwhat=Ann\r\nawaystart=yes\r\nawayminutes=3\r\n", 0, "3"},
        {"[what]\r\nwhat=Ann\r\nawaystart=1\r\nawayminutes=soon\r\n", 1, "10"},
        {"[what]\r\nwhat=Ann\r\n", 0, "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        host::sim::SimWorld w{"Ann"};
        // The settings are read once, as the program starts.
        w.profile.SetFile(files::kProfileFile, c.file);
        forms::headless::HeadlessBackend backend{w.desktop, w.loop};
        app::Program p{w.platform, backend};
        w.host.OpenChatRoom("Lobby");
        p.Start();
        p.Splash().KeyPress();
        w.loop.Advance(1000);
        auto& form = p.Afk();
        form.Show(&p.Welcome());
        w.input.Input();
        EXPECT_EQ(form.Check2.Value(), c.ticked);
        EXPECT_EQ(form.Text2.Text(), c.shown);
        w.loop.Advance(std::stoi(c.shown) * kMinute);
        EXPECT_EQ(form.Session().Scanning(), c.ticked == 1);
    }
}

TEST_F(AwayWatch, AProfileThatCannotBeWrittenIsSaidAndTheWatchStillRuns) {
    Open();
    world.profile.SetReadOnly(files::UserSettingsFile(world.files).path);
    TickWith("1");
    EXPECT_EQ(f().Text3.Text().rfind("Not kept for the next start: ", 0), 0u) << f().Text3.Text();
    world.loop.Advance(kMinute);
    EXPECT_EQ(NewLines(), kStartLines);
}

TEST_F(AwayWatch, TheTickCountWrappingOrFailingToReadNeverStartsOrStopsItWrongly) {
    // The count wraps half a minute after the last input.
    world.input.SetTickAtZero(static_cast<std::uint32_t>(0) - static_cast<std::uint32_t>(world.loop.Now()) - 30000);
    Open();
    TickWith("1");
    world.loop.Advance(kMinute - 10);
    EXPECT_TRUE(NewLines().empty());
    world.loop.Advance(10);
    EXPECT_EQ(NewLines(), kStartLines);

    // While the platform cannot say, a machine that started by itself runs on.
    world.input.Fail(true);
    world.input.Input();
    world.loop.Advance(10 * kMinute);
    EXPECT_TRUE(NewLines().empty());
    world.input.Fail(false);
    world.input.Input();
    world.loop.Advance(3000);
    EXPECT_EQ(NewLines(), kOffLine);
    // Nor does a watch that cannot read start it.
    world.input.Fail(true);
    world.loop.Advance(30 * kMinute);
    EXPECT_TRUE(NewLines().empty());
}

TEST_F(AwayWatch, WaitingForThePersonToLeaveLooksAFewTimesAMinuteAtMost) {
    Open();
    TickWith("240");
    const auto before = world.input.Readings();
    const auto events = world.loop.EventsRun();
    for (int i = 0; i < 60; ++i) {
        world.loop.Advance(kMinute);
        world.input.Input();
    }
    const auto readings = world.input.Readings() - before;
    std::printf("an hour of watching a present person: %llu readings of the last input, %llu events\n",
                static_cast<unsigned long long>(readings), static_cast<unsigned long long>(world.loop.EventsRun() - events));
    EXPECT_LE(readings, 60u * 4u);
    EXPECT_TRUE(NewLines().empty());
}

// While the machine runs, the taskbar says so: the welcome window's and the AFK window's titles
// name the time away began, in local time, and go back to their own when it stops, whether it
// was started and stopped by hand or by itself. A window made while it runs says so at once.
TEST_F(AwayWatch, TheTitlesSayAwaySinceWhileItRunsAndComeBackAfter) {
    world.loop.SetUtcOffsetMinutes(-300);
    world.loop.SetTimeOfDay((14 * 60 + 5) * kMinute + 30 * 1000);
    auto& welcome = program.Welcome();
    const auto shown = [this](forms::Form& w) { return world.desktop.TextUtf8(w.WindowHandle()); };
    EXPECT_EQ(welcome.Title(), "Gryvel Idle");

    // Started by itself before the AFK window was ever made: the welcome window tells it.
    program.Away().SetStartByItself(true);
    world.input.Input();
    world.loop.Advance(10 * kMinute);
    ASSERT_TRUE(program.Away().Running());
    EXPECT_EQ(welcome.Title(), "Gryvel Idle - away since 14:15");
    EXPECT_EQ(shown(welcome), "Gryvel Idle - away since 14:15");
    // Back at the keyboard: the AFK window comes forward with its own title.
    world.input.Input();
    world.loop.Advance(3000);
    ASSERT_FALSE(program.Away().Running());
    EXPECT_EQ(welcome.Title(), "Gryvel Idle");
    EXPECT_EQ(f().Title(), "Chat/IM AFK machine");
    EXPECT_EQ(shown(f()), "Chat/IM AFK machine");

    // By hand: Start and Stop, a second Start on the running machine keeping the first time.
    program.Away().SetStartByItself(false);
    world.loop.Advance(5 * kMinute);
    f().StartButton.Click();
    EXPECT_EQ(f().Title(), "Chat/IM AFK machine - away since 14:20");
    EXPECT_EQ(shown(f()), "Chat/IM AFK machine - away since 14:20");
    EXPECT_EQ(welcome.Title(), "Gryvel Idle - away since 14:20");
    world.loop.Advance(3 * kMinute);
    f().StartButton.Click();
    EXPECT_EQ(f().Title(), "Chat/IM AFK machine - away since 14:20");
    f().StopButton.Click();
    EXPECT_EQ(f().Title(), "Chat/IM AFK machine");
    EXPECT_EQ(welcome.Title(), "Gryvel Idle");
    EXPECT_EQ(shown(welcome), "Gryvel Idle");
}

// The time of day is local, midnight included, for offsets on either side of UTC.
TEST(AwayTitle, NamesTheLocalTimeOfDayOfTheStart) {
    struct Case {
        std::int64_t utc;
        std::int32_t offset;
        const char* title;
    } const cases[] = {
        {0, 0, "X - away since 00:00"},
        {14 * 3600 + 5 * 60 + 59, 0, "X - away since 14:05"},
        {30 * 60, -60, "X - away since 23:30"},
        {23 * 3600 + 59 * 60, 330, "X - away since 05:29"},
        {-1, 0, "X - away since 23:59"},
    };
    for (const auto& c : cases) EXPECT_EQ(frame::AwayTitle("X", {c.utc, c.offset}), c.title) << c.utc;
}
