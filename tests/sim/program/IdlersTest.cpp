#include <gtest/gtest.h>

#include "program/ProgramFixture.h"
#include "frame/BuildSettings.h"
#include "idlers/Form4.h"
#include "idlers/Form5.h"
#include "idlers/Form6.h"
#include "shell/Form1.h"
#include "shell/Form2.h"
#include "shell/FrmSplash.h"

using namespace gi;
using gi::testing::ProgramFixture;
using Lines = std::vector<std::string>;

class Idlers : public ProgramFixture {
protected:
    void SetUp() override {
        StartToWelcome("Bob");
        start = world.loop.Now();
    }
    // Chooses an entry of the "Idle Options" menu on the welcome window.
    void Open(const std::string& item) { ChooseIdleOption(item); }
    Lines SentFrom(platform::Millis t) { return SentSince(t); }

    platform::Millis start = 0;
};

TEST_F(Idlers, RegularScrollSendsItsStartSequenceAndTicksOnTime) {
    Open("mnu_regular");
    auto& f = program.Regular();
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(program.Welcome().Visible());
    EXPECT_EQ(f.Owner(), &program.Welcome());
    EXPECT_TRUE(world.desktop.IsTopmost(f.WindowHandle()));

    f.Text1.TextFromUser("brb <b>soon</b>");
    f.Text2.TextFromUser("");
    const auto t0 = world.loop.Now();
    f.Command1.Click();
    EXPECT_EQ(f.Command1.Caption(), "Stop");
    EXPECT_TRUE(f.Timer1.Enabled());
    world.loop.Advance(60000 + 3000);
    EXPECT_EQ(SentFrom(t0), (Lines{"0 >¸•°¯°•¸  Gryvël Idle By MoRV", "1000 >º»¸_¸»º  Regular Idler Started",
                                   "2000 >brb <b>soon</b>", "3000 >", "63000 >¸•°¯°•¸  Gryvël Idle [Regular Idle]",
                                   "64000 >brb <b>soon</b>", "65000 >"}));
}

TEST_F(Idlers, StopBeforeTheFirstTickSendsNothingMoreAndStartSendsTheWholeSequenceAgain) {
    Open("mnu_regular");
    auto& f = program.Regular();
    const auto t0 = world.loop.Now();
    f.Command1.Click();
    world.loop.Advance(30000);
    f.Command1.Click();
    EXPECT_EQ(f.Command1.Caption(), "Start");
    EXPECT_FALSE(f.Timer1.Enabled());
    world.loop.Advance(120000);
    EXPECT_EQ(SentFrom(t0).size(), 4u);

    const auto t1 = world.loop.Now();
    f.Command1.Click();
    world.loop.Advance(59999);
    EXPECT_EQ(SentFrom(t1).size(), 4u);  // the new timer runs a full minute from the last start line
    world.loop.Advance(1);
    ASSERT_EQ(SentFrom(t1).size(), 7u);
    EXPECT_EQ(SentFrom(t1)[4].substr(0, 6), "63000 ");
}

// Clicks that land while the start sequence is still sending are queued and run when it ends:
// an odd number of them stops the idler again, an even number leaves it running.
TEST_F(Idlers, ClicksDuringTheStartSequenceAreQueuedAndCaptionFollowsTheTimer) {
    Open("mnu_regular");
    auto& f = program.Regular();
    for (int queued : {1, 2, 3, 4}) {
        SCOPED_TRACE(std::to_string(queued) + " clicks queued");
        for (int i = 0; i < queued; ++i) world.loop.Post([&] { f.Command1.Click(); });  // land in the first pause
        const auto t0 = world.loop.Now();
        f.Command1.Click();
        EXPECT_EQ(SentFrom(t0).size(), 4u);  // the sequence finished
        const bool running = queued % 2 == 0;
        EXPECT_EQ(f.Command1.Caption(), running ? "Stop" : "Start");
        EXPECT_EQ(f.Timer1.Enabled(), running);
        world.loop.Advance(100000);
        EXPECT_EQ(SentFrom(t0).size(), running ? 4u + 3u : 4u);  // a tick of three lines at 63 s, or none
        if (running) f.Command1.Click();
        ASSERT_EQ(f.Command1.Caption(), "Start");
    }
}

TEST_F(Idlers, ATextEditedWhileRunningGoesOutWithTheNextTick) {
    Open("mnu_regular");
    auto& f = program.Regular();
    f.Text1.TextFromUser("one");
    f.Command1.Click();
    f.Text1.TextFromUser("two");
    const auto t = world.loop.Now() + 1;
    world.loop.Advance(62000);
    EXPECT_EQ(SentFrom(t)[1].substr(SentFrom(t)[1].find(' ') + 1), ">two");
}

TEST_F(Idlers, ChatLinkCountsMinutesAcrossStopAndStart) {
    Open("mnu_chatlink");
    auto& f = program.ChatLink();
    f.Text1.TextFromUser("http://example.com/a b");
    f.Text2.TextFromUser("my \"page\"");
    const auto t0 = world.loop.Now();
    f.Command1.Click();
    world.loop.Advance(62000);
    const std::string link = "><A HREF=http://example.com/a b>my \"page\"</A>";
    EXPECT_EQ(SentFrom(t0), (Lines{"0 >¸•°¯°•¸  Gryvël Idle By MoRV", "1000 >º»¸_¸»º  ChatLink Idler Started",
                                   "2000 " + link, "62000 >¸•°¯°•¸  Gryvël Idle [ChatLink Idle]",
                                   "62000 >º»¸_¸»º  Idle for 1 minutes", "62000 " + link}));
    world.loop.Advance(120000);
    f.Command1.Click();  // stop after three ticks
    EXPECT_EQ(f.Minutes(), 3u);
    // Back to the welcome window and in again from the menu: the same window, same count.
    f.SSCommand1.Click();
    EXPECT_TRUE(program.Welcome().Visible());
    Open("mnu_chatlink");
    EXPECT_EQ(&program.ChatLink(), &f);
    const auto t1 = world.loop.Now();
    f.Command1.Click();
    world.loop.Advance(62000);
    const auto after = SentFrom(t1);
    ASSERT_EQ(after.size(), 6u);
    EXPECT_EQ(after[4], "62000 >º»¸_¸»º  Idle for 4 minutes");
}

TEST_F(Idlers, ChatLinkCountDoesNotWrapPastTheSixteenBitRange) {
    Open("mnu_chatlink");
    auto& f = program.ChatLink();
    f.Command1.Click();
    for (int i = 0; i < 40; ++i) {
        world.loop.Advance(1000LL * 60000);
        world.desktop.ClearReceived();
    }
    EXPECT_EQ(f.Minutes(), 40000u);
    const auto& last = world.host.Lines()[world.host.Lines().size() - 2];
    EXPECT_EQ(world.desktop.Codec().FromAnsi(last.ansi), "Ann:\t<font face=\"Arial Narrow\">º»¸_¸»º  Idle for 40000 minutes");
}

TEST_F(Idlers, AdvertiseSendsTwoStartLinesThenFourLinesAMinute) {
    Open("mnu_advertise");
    auto& f = program.Advertise();
    EXPECT_FALSE(program.Welcome().Visible());
    EXPECT_EQ(f.Owner(), &program.Welcome());
    const auto t0 = world.loop.Now();
    f.SSCommand1.Click();
    world.loop.Advance(61000 + 3000);
    const std::string link = std::string(">º»¸_¸»º <A HREF=") + frame::kDownloadPageUrl + ">Get it Here!</A>";
    EXPECT_EQ(SentFrom(t0), (Lines{"0 >¸•°¯°•¸  Gryvël Idle By MoRV", "1000 >º»¸_¸»º  Advertise Idler Started",
                                   "61000 >¸•°¯°•¸  Gryvël Idle By MoRV", "62000 >º»¸_¸»º  Has 7 Different ways to Idle!",
                                   "63000 >¸•°¯°•¸  Plus some extra idling goodies!", "64000 " + link}));
}

TEST_F(Idlers, TwoIdlersTickOnTheirOwnSchedulesAndKeepGoingHiddenOrMinimised) {
    Open("mnu_advertise");
    auto& ad = program.Advertise();
    ad.SSCommand1.Click();  // 0, 1000; ticks at 61000 + n*60000
    ad.SSCommand3.Click();  // Exit(Back): hidden, still running
    EXPECT_FALSE(ad.Visible());
    world.loop.Advance(10000);
    Open("mnu_regular");
    auto& reg = program.Regular();
    reg.Command1.Click();  // 11000..14000; ticks at 74000 + n*60000
    reg.SSCommand2.Click();  // Minimize
    EXPECT_EQ(reg.State(), forms::WindowState::kMinimized);
    world.loop.Advance(60000 + 4000);
    // Each line as its time and its kind: H a banner, F a follow line, or its text.
    Lines got;
    for (const auto& l : SentFrom(start)) {
        const std::string text = l.substr(l.find(' ') + 1);
        const std::string kind = text.find("¸•°¯°•¸") != std::string::npos ? "H"
                                 : text.find("º»¸_¸»º") != std::string::npos ? "F"
                                                                             : text;
        got.push_back(l.substr(0, l.find(' ')) + " " + kind);
    }
    EXPECT_EQ(got, (Lines{"0 H", "1000 F", "11000 H", "12000 F", "13000 >", "14000 >", "61000 H", "62000 F",
                          "63000 H", "64000 F", "74000 H", "75000 >", "76000 >"}));
    Open("mnu_advertise");
    EXPECT_TRUE(ad.Visible());
    EXPECT_EQ(ad.SSCommand1.Caption(), "Stop");
}
