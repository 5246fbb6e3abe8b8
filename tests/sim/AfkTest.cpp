#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "afk/Form3.h"
#include "shell/Form1.h"
#include "shell/FrmSplash.h"

using namespace gi;
using gi::testing::ProgramFixture;
using platform::Hwnd;
using platform::Millis;
using Lines = std::vector<std::string>;

namespace {

// The chat lines and reply texts on the wire, Windows-1252.
const std::string kUserPrefix = "Ann:\t<font face=\"Arial Narrow\"";
const std::string kHeading = "\xB8\x95\xB0\xAF\xB0\x95\xB8";
const std::string kFollow = "\xBA\xBB\xB8\x5F\xB8\xBB\xBA";
const std::string kReply = "This is an Automated Message, I am currently away from the keyboard. Reason: ";

}  // namespace

class Afk : public ProgramFixture {
protected:
    void SetUp() override {
        StoreHandle("Ann");
        program.Start();
        program.Splash().KeyPress();
        world.loop.Advance(1000);  // past the announcement, on a whole second
        forms.ChooseInPopup("MNU_IDLEOPTON");
        Click(program.Welcome(), program.Welcome().Label3);
        mark = RawLines().size();
    }

    afk::Form3& f() { return program.Afk(); }

    // Runs `action` once, `delay` ms from now, as an event among the program's own: it lands
    // inside a wait that is running then.
    void After(Millis delay, std::function<void()> action) {
        auto id = std::make_shared<platform::TimerId>(0);
        *id = world.loop.StartTimer(delay, [this, id, action = std::move(action)] {
            world.loop.StopTimer(*id);
            action();
        });
    }

    // The raw lines the room got since the last call.
    Lines NewLines() {
        const auto all = RawLines();
        Lines out(all.begin() + static_cast<std::ptrdiff_t>(mark), all.end());
        mark = all.size();
        return out;
    }

    // Someone says a line in the room and the scanner has had time to report it.
    void Say(const std::string& who, const std::string& what) {
        world.host.Say(room.window, who, what);
        world.loop.Advance(300);
    }

    // Replies sent so far, as "<ms since t0> <window's correspondent>|<reply bytes>".
    Lines Replies(Millis t0) {
        Lines out;
        for (const auto& r : world.host.ImReplies())
            out.push_back(std::to_string(r.time - t0) + " " + r.from + "|" + r.ansi);
        return out;
    }

    // When the first close request reached `window`, or -1.
    Millis CloseAskedAt(Hwnd window) {
        for (const auto& m : world.desktop.ReceivedBy(window))
            if (m.message == platform::msg::kClose) return m.time;
        return -1;
    }

    std::size_t mark = 0;
};

TEST_F(Afk, OpensOnTopIdleAndItsFrameDragsMinimisesAndGoesBack) {
    auto& w = f();
    EXPECT_TRUE(w.Visible());
    EXPECT_FALSE(program.Welcome().Visible());
    EXPECT_EQ(w.Owner(), &program.Welcome());
    EXPECT_TRUE(world.desktop.IsTopmost(w.WindowHandle()));
    EXPECT_FALSE(w.Timer1.Enabled());
    EXPECT_FALSE(w.Timer2.Enabled());
    EXPECT_FALSE(w.Chat1.Scanning());
    EXPECT_EQ(w.Timer1.Interval(), 1);
    EXPECT_EQ(w.Timer2.Interval(), 1);

    Click(w, w.Label3);
    EXPECT_EQ(world.desktop.ReceivedBy(w.WindowHandle()).back().message, platform::msg::kSysCommand);
    w.SSCommand4.Click();
    EXPECT_EQ(w.State(), forms::WindowState::kMinimized);
    w.SSCommand2.Click();
    EXPECT_FALSE(w.Visible());
    EXPECT_TRUE(program.Welcome().Visible());
    EXPECT_TRUE(NewLines().empty());  // the frame sends nothing
}

TEST_F(Afk, StartAnnouncesWithTheHandleReadAtTheClickAndRepeatsEverythingWhenClickedAgain) {
    struct Case {
        std::string handle;
        Lines expected;
    };
    const Case cases[] = {
        {"", {kUserPrefix + ">" + kHeading + "  Gryv\xEBl AFK Machine", kUserPrefix + ">" + kFollow + "  is AFK because",
              kUserPrefix + ">Type /msg and a short message to leave  a message"}},
        {"Zo\xC3\xAB B",
         {kUserPrefix + ">" + kHeading + "  Gryv\xEBl AFK Machine", kUserPrefix + ">" + kFollow + " Zo\xEB B is AFK because",
          kUserPrefix + ">Type /msg and a short message to leave Zo\xEB B a message"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("handle '" + c.handle + "'");
        StoreHandle(c.handle);
        const Millis t0 = world.loop.Now();
        f().SSCommand1.Click();
        EXPECT_EQ(world.loop.Now(), t0);  // no wait between the lines
        EXPECT_EQ(NewLines(), c.expected);
        EXPECT_TRUE(f().Chat1.Scanning());
        EXPECT_TRUE(f().Timer2.Enabled());
        EXPECT_FALSE(f().Timer1.Enabled());  // Check1 unticked
    }
    world.loop.Advance(50);
    EXPECT_TRUE(NewLines().empty());
}

TEST_F(Afk, OnlyLinesBeginningWithSlashMsgBlankAreCollectedAsSaidAndConfirmed) {
    f().SSCommand1.Click();
    NewLines();
    struct Case {
        std::string who, said;
        bool collected;
    };
    const Case cases[] = {
        {"Cy", "/MSG Back At 5, Call Me", true},
        {"Di", "/msg", false},
        {"Ed", " /msg leading blank", false},
        {"Fay", "see you /msg later", false},
        {"Gus", "/msg ", true},
        {"Hal", "/msgtoo close", false},
        {"Ida", "/msg\ttab is not a blank", false},
        {"Jo", "/mSg caf\xC3\xA9 ok", true},
    };
    Lines names, texts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who + ": '" + c.said + "'");
        Say(c.who, c.said);
        auto lines = NewLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.who + ":\t" + world.desktop.Codec().ToAnsi(c.said));
        lines.erase(lines.begin());
        if (c.collected) {
            names.push_back(c.who);
            texts.push_back(c.said);
            EXPECT_EQ(lines, (Lines{kUserPrefix + ">" + kHeading + "  Gryv\xEBl Idle By MoRV",
                                    kUserPrefix + ">" + kFollow + "  " + c.who + " your message was added"}));
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
    EXPECT_EQ(f().List1.Items(), names);
    EXPECT_EQ(f().List2.Items(), texts);
}

TEST_F(Afk, StopSendsItsLineAlwaysEndsTheScanAndTheListsOutliveStopAndStart) {
    const Lines offLine{kUserPrefix + ">" + kHeading + "  Gryv\xEBl AFK Machine Off"};
    f().SSCommand3.Click();  // never started
    EXPECT_EQ(NewLines(), offLine);

    f().Check1.Click();
    f().SSCommand1.Click();
    Say("Cy", "/msg one");
    f().SSCommand3.Click();
    EXPECT_FALSE(f().Timer1.Enabled());
    EXPECT_FALSE(f().Timer2.Enabled());
    EXPECT_FALSE(f().Chat1.Scanning());
    NewLines();
    Say("Di", "/msg while stopped");
    world.host.ReceiveInstantMessage("Ed", "hi");
    world.loop.Advance(4000);
    EXPECT_EQ(NewLines().size(), 1u);  // Di's line alone, nothing answered
    EXPECT_TRUE(world.host.ImReplies().empty());

    f().SSCommand1.Click();
    EXPECT_EQ(NewLines().size(), 3u);  // the announcement again
    Say("Fay", "/msg two");
    EXPECT_EQ(f().List1.Items(), (Lines{"Cy", "Fay"}));
    EXPECT_EQ(f().List2.Items(), (Lines{"/msg one", "/msg two"}));
}

TEST_F(Afk, TwoWindowsAreAnsweredOnePerTickFrontMostFirstAndEachClosedAfterItsPause) {
    auto& w = f();
    w.Text1.TextFromUser("lunch");
    w.Check1.Click();
    const auto older = world.host.ReceiveInstantMessage("Cy", "you there?");
    const auto front = world.host.ReceiveInstantMessage("Di", "hello", "\xC2\xA0");
    const Millis t0 = world.loop.Now();
    // A pause runs inside the tick that makes it, so what happens during it is looked at from
    // an event of its own.
    bool inPause = false, bothOpen = false;
    After(2900, [&] {
        inPause = w.Replying();
        bothOpen = world.desktop.Exists(front.window) && world.desktop.Exists(older.window);
    });
    w.SSCommand1.Click();
    world.loop.Advance(10000);
    EXPECT_TRUE(inPause);
    EXPECT_TRUE(bothOpen);
    const auto replies = world.host.ImReplies();
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].window, front.window);
    EXPECT_EQ(replies[0].time - t0, 10);  // Timer1's first tick, after the platform's shortest interval
    EXPECT_EQ(replies[0].ansi, kReply + "lunch");
    // Timers tick on the platform's grid of 10 ms, so a pause ends within a tick of its 3 s.
    EXPECT_NEAR(static_cast<double>(CloseAskedAt(front.window) - replies[0].time), 3000, 10);
    // The next tick answers the other one, and closes it after its own pause.
    EXPECT_EQ(replies[1].window, older.window);
    EXPECT_EQ(replies[1].ansi, kReply + "lunch");
    EXPECT_NEAR(static_cast<double>(replies[1].time - CloseAskedAt(front.window)), 0, 10);
    EXPECT_NEAR(static_cast<double>(CloseAskedAt(older.window) - replies[1].time), 3000, 10);
    EXPECT_FALSE(world.desktop.Exists(front.window));
    EXPECT_FALSE(world.desktop.Exists(older.window));
    EXPECT_TRUE(w.Timer1.Enabled());  // still answering, with nothing to answer
}

TEST_F(Afk, NoWindowIsAnsweredTwiceWhileATickIsInItsPauseOrWhileItsCloseIsPending) {
    auto& w = f();
    w.Check1.Click();
    const auto first = world.host.ReceiveInstantMessage("Cy");
    w.SSCommand1.Click();
    // A second window comes to the front during the pause: it waits for the running tick, which
    // then closes the front-most, the unanswered newcomer, and leaves the answered one open to
    // be answered by a later tick.
    platform::sim::SimHost::ImWindow second;
    After(1000, [&] { second = world.host.ReceiveInstantMessage("Di"); });
    world.loop.Advance(10000);
    ASSERT_EQ(world.host.ImReplies().size(), 2u);
    for (const auto& r : world.host.ImReplies()) {
        EXPECT_EQ(r.window, first.window);
        EXPECT_EQ(r.ansi, kReply);  // the empty reason: the prefix and its blank
    }
    EXPECT_NEAR(static_cast<double>(CloseAskedAt(second.window) - world.host.ImReplies()[0].time), 3000, 10);
    EXPECT_NEAR(static_cast<double>(CloseAskedAt(first.window) - world.host.ImReplies()[1].time), 3000, 10);
    EXPECT_FALSE(world.desktop.Exists(first.window));
    EXPECT_FALSE(world.desktop.Exists(second.window));

    // A host slow to act on the close: the window stays open well past the next ticks and is
    // still not answered again; once it is gone, the next window is answered.
    const auto slow = world.host.ReceiveInstantMessage("Ed");
    world.desktop.SetHook(slow.window, [](const platform::sim::ReceivedMessage& m) {
        return m.message == platform::msg::kClose;
    });
    world.loop.Advance(10000);
    EXPECT_TRUE(world.desktop.Exists(slow.window));
    EXPECT_GE(CloseAskedAt(slow.window), 0);
    EXPECT_EQ(world.host.ImReplies().size(), 3u);
    world.desktop.Destroy(slow.window);
    world.host.ReceiveInstantMessage("Fay");
    world.loop.Advance(10);
    ASSERT_EQ(world.host.ImReplies().size(), 4u);
    EXPECT_EQ(world.host.ImReplies()[3].from, "Fay");
}

TEST_F(Afk, TickingCheck1AfterStartStartsRepliesAndUntickingDoesNotStopThem) {
    auto& w = f();
    world.host.ReceiveInstantMessage("Cy");
    w.SSCommand1.Click();
    world.loop.Advance(500);
    EXPECT_TRUE(world.host.ImReplies().empty());
    EXPECT_FALSE(w.Timer1.Enabled());

    const Millis t0 = world.loop.Now();
    w.Check1.Click();
    world.loop.Advance(20);  // Timer2 switches Timer1 on, whose first tick answers (10 ms each)
    EXPECT_EQ(Replies(t0), (Lines{"20 Cy|" + kReply}));
    world.loop.Advance(4000);

    w.Check1.Click();
    EXPECT_EQ(w.Check1.Value(), 0);
    world.host.ReceiveInstantMessage("Di");
    world.loop.Advance(4000);
    ASSERT_EQ(world.host.ImReplies().size(), 2u);
    EXPECT_EQ(world.host.ImReplies()[1].from, "Di");
}

TEST_F(Afk, StopDuringThePauseStillClosesTheAnsweredWindowAndAnswersNoMore) {
    auto& w = f();
    w.Check1.Click();
    const auto im = world.host.ReceiveInstantMessage("Cy");
    const Millis t0 = world.loop.Now();
    w.SSCommand1.Click();
    NewLines();
    After(1000, [&] { w.SSCommand3.Click(); });
    bool stoppedInPause = false, stillOpen = false;
    After(1500, [&] {
        stoppedInPause = w.Replying() && !w.Timer1.Enabled() && !w.Timer2.Enabled() && !w.Chat1.Scanning();
        stillOpen = world.desktop.Exists(im.window);
    });
    world.loop.Advance(5000);
    EXPECT_TRUE(stoppedInPause);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(NewLines(), (Lines{kUserPrefix + ">" + kHeading + "  Gryv\xEBl AFK Machine Off"}));
    EXPECT_FALSE(world.desktop.Exists(im.window));
    EXPECT_NEAR(static_cast<double>(CloseAskedAt(im.window) - t0), 3000, 10);
    world.host.ReceiveInstantMessage("Di");
    world.loop.Advance(4000);
    EXPECT_EQ(Replies(t0), (Lines{"10 Cy|" + kReply}));
}

TEST_F(Afk, AReasonEditedWhileRunningGoesOutWithTheNextReplyOnly) {
    auto& w = f();
    w.Check1.Click();
    w.Text1.TextFromUser("at the d\xC3\xA9p\xC3\xB4t");
    w.SSCommand1.Click();
    NewLines();
    world.host.ReceiveInstantMessage("Cy");
    world.loop.Advance(1000);
    w.Text1.TextFromUser("back <b>soon</b>");  // during the pause: this reply is already out
    world.loop.Advance(3000);
    world.host.ReceiveInstantMessage("Di");
    world.loop.Advance(4000);
    ASSERT_EQ(world.host.ImReplies().size(), 2u);
    EXPECT_EQ(world.host.ImReplies()[0].ansi, kReply + "at the d\xE9p\xF4t");
    EXPECT_EQ(world.host.ImReplies()[1].ansi, kReply + "back <b>soon</b>");
    EXPECT_TRUE(NewLines().empty());  // no new announcement
}

TEST_F(Afk, AHiddenMachineKeepsCollectingAndAnsweringAndIsFoundAsLeft) {
    auto& w = f();
    w.Check1.Click();
    w.SSCommand1.Click();
    w.SSCommand2.Click();
    EXPECT_FALSE(w.Visible());
    Say("Cy", "/msg hidden");
    world.host.ReceiveInstantMessage("Di");
    world.loop.Advance(4000);
    EXPECT_EQ(w.List2.Items(), (Lines{"/msg hidden"}));
    EXPECT_EQ(world.host.ImReplies().size(), 1u);

    forms.ChooseInPopup("MNU_IDLEOPTON");
    Click(program.Welcome(), program.Welcome().Label3);
    EXPECT_EQ(&program.Afk(), &w);
    EXPECT_TRUE(w.Visible());
    EXPECT_TRUE(w.Timer1.Enabled());
    EXPECT_TRUE(w.Chat1.Scanning());
    EXPECT_EQ(w.List1.Items(), (Lines{"Cy"}));
}

TEST_F(Afk, AConversationStillBeingBuiltIsAnsweredOnceItIsReady) {
    f().Check1.Click();
    f().SSCommand1.Click();
    // The host shows the window first and adds its reply box and icons a moment later.
    const Hwnd im = world.host.OpenDocument("Instant Message From: Dee");
    world.loop.Advance(5000);
    EXPECT_TRUE(world.desktop.Exists(im)) << "a window not yet ready must not be closed unanswered";
    EXPECT_EQ(CloseAskedAt(im), -1);
    EXPECT_TRUE(world.host.PressedIcons().empty());

    const auto rich = world.host.AddChildren(im, "RICHCNTL", 2);
    const auto icons = world.host.AddChildren(im, "_AOL_Icon", 9);
    const Millis ready = world.loop.Now();
    world.loop.Advance(100);
    const auto typed = world.desktop.ReceivedBy(rich[1]);
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].bytes, kReply);
    EXPECT_EQ(world.host.PressedIcons(), std::vector<Hwnd>{icons[8]});
    world.loop.Advance(4000);
    EXPECT_GE(CloseAskedAt(im) - ready, 2500);
    EXPECT_FALSE(world.desktop.Exists(im));
}
