#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "program/ProgramFixture.h"
#include "host/ImConversation.h"
#include "afk/Form3.h"
#include "shell/Form1.h"
#include "shell/FrmSplash.h"

using namespace gi;
using gi::testing::ProgramFixture;
using gi::testing::SimProgram;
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
        StartToWelcome("Ann");
        ChooseIdleOption("MNU_IDLEOPTON");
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

    // Someone writes to the user; the conversation is followed by Events.
    host::sim::SimHost::ImWindow Receive(const std::string& from, const std::string& text = "hi") {
        const auto im = world.host.ReceiveInstantMessage(from, text);
        followed.emplace_back(im.window, from);
        return im;
    }

    // What the host saw of the conversations opened with Receive: every reply and every close
    // request, in time order, as "<ms since t0> reply|close <correspondent>" joined by "|".
    std::string Events(Millis t0) {
        std::vector<std::pair<Millis, std::string>> events;
        // A close is posted, so the host may get to it just after a reply that was asked later in
        // the same millisecond: closes go first among equal times.
        for (const auto& [window, from] : followed)
            for (const auto& m : world.desktop.ReceivedBy(window))
                if (m.message == platform::msg::kClose) events.emplace_back(m.time - t0, "close " + from);
        for (const auto& r : world.host.ImReplies()) events.emplace_back(r.time - t0, "reply " + r.from);
        std::stable_sort(events.begin(), events.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        std::string out;
        for (const auto& [time, what] : events) out += (out.empty() ? "" : "|") + std::to_string(time) + " " + what;
        return out;
    }

    // When the first close request reached `window`, or -1.
    Millis CloseAskedAt(Hwnd window) {
        for (const auto& m : world.desktop.ReceivedBy(window))
            if (m.message == platform::msg::kClose) return m.time;
        return -1;
    }

    std::size_t mark = 0;
    std::vector<std::pair<Hwnd, std::string>> followed;
};

TEST_F(Afk, OpensOnTopIdleAndItsFrameDragsMinimisesAndGoesBack) {
    auto& w = f();
    EXPECT_TRUE(w.Visible());
    EXPECT_FALSE(program.Welcome().Visible());
    EXPECT_EQ(w.Owner(), &program.Welcome());
    EXPECT_TRUE(world.desktop.IsTopmost(w.WindowHandle()));
    EXPECT_FALSE(w.Session().Answering());
    EXPECT_FALSE(w.Session().Running());
    EXPECT_FALSE(w.Session().Scanning());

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
        world.loop.Advance(4'000);  // the room's way refilled: the three lines go at once
        const Millis t0 = world.loop.Now();
        f().SSCommand1.Click();
        EXPECT_EQ(world.loop.Now(), t0);  // no wait between the lines
        EXPECT_EQ(NewLines(), c.expected);
        EXPECT_TRUE(f().Session().Scanning());
        EXPECT_TRUE(f().Session().Running());
        EXPECT_FALSE(f().Session().Answering());  // Check1 unticked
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
        world.loop.Advance(4'000);  // one person at a time: the room's way refilled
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
    world.loop.Advance(4000);  // the room's way refilled between the three
    Say("Cy", "/msg one");
    world.loop.Advance(4000);
    f().SSCommand3.Click();
    EXPECT_FALSE(f().Session().Answering());
    EXPECT_FALSE(f().Session().Running());
    EXPECT_FALSE(f().Session().Scanning());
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
        inPause = w.Session().Replying();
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
    EXPECT_TRUE(w.Session().Answering());  // still answering, with nothing to answer
}

TEST_F(Afk, ConversationsArrivingDuringAPauseAreEachAnsweredOnceAndOnlyTheAnsweredOneIsClosed) {
    auto& w = f();
    w.Check1.Click();
    Receive("Cy");
    const Millis t0 = world.loop.Now();
    w.SSCommand1.Click();
    // Two more come to the front while the first reply's pause runs; each must wait for a tick of
    // its own, and neither may be taken for the one that was answered.
    After(1000, [&] { Receive("Di", "hello"); });
    After(2000, [&] { Receive("Ed", "you there?"); });
    world.loop.Advance(15000);
    EXPECT_EQ(Events(t0), "10 reply Cy|3000 close Cy|3000 reply Ed|6000 close Ed|6000 reply Di|9000 close Di");
    for (const auto& [window, from] : followed) EXPECT_FALSE(world.desktop.Exists(window)) << from;
}

TEST_F(Afk, AnAnsweredWindowWhoseCloseIsPendingIsNotAnsweredAgain) {
    auto& w = f();
    w.Check1.Click();
    w.SSCommand1.Click();
    // A host slow to act on the close: the window stays open well past the next ticks and is
    // still not answered again; once it is gone, the next window is answered.
    const auto slow = world.host.ReceiveInstantMessage("Ed");
    world.desktop.SetHook(slow.window, [](const platform::sim::ReceivedMessage& m) {
        return m.message == platform::msg::kClose;
    });
    world.loop.Advance(10000);
    EXPECT_TRUE(world.desktop.Exists(slow.window));
    EXPECT_GE(CloseAskedAt(slow.window), 0);
    EXPECT_EQ(world.host.ImReplies().size(), 1u);
    // Another conversation behind it is answered meanwhile.
    const auto behind = world.host.ReceiveInstantMessage("Fay");
    world.desktop.BringToFront(slow.window);
    world.loop.Advance(4000);
    ASSERT_EQ(world.host.ImReplies().size(), 2u);
    EXPECT_EQ(world.host.ImReplies()[1].window, behind.window);
    world.desktop.Destroy(slow.window);
    world.host.ReceiveInstantMessage("Gus");
    world.loop.Advance(1100);
    ASSERT_EQ(world.host.ImReplies().size(), 3u);
    EXPECT_EQ(world.host.ImReplies()[2].from, "Gus");
}

TEST_F(Afk, AConversationEndingInAnAutomaticReplyIsLeftOpenAndTheOnesBehindItAreAnswered) {
    auto& w = f();
    // The same people write again and again here: every conversation is answered, so only the
    // automatic replies decide what is left open.
    w.Text4.TextFromUser("0");
    w.Check1.Click();
    w.SSCommand1.Click();
    const std::string away = "This is an Automated Message, I am currently away from the keyboard. Reason: nap";
    const auto idleCalls = world.desktop.Calls();
    world.loop.Advance(60000);
    const double idleRate = static_cast<double>(world.desktop.Calls() - idleCalls) / 60.0;
    struct Case {
        std::string what;
        std::string conversation;  // the conversation box's text, UTF-8
        bool answered;
    };
    const Case cases[] = {
        {"ours", "Gus:\t" + away + "\r\n", false},
        {"another copy's, in tags and other case", "Gus:\t<font face=\"Arial\"> <b>THIS IS AN AUTOMATED MESSAGE</b>\r\n", false},
        {"the user wrote after it", "Gus:\t" + away + "\r\nAnn:\tare you back?\r\n", false},
        {"the user's name as the host may spell it", "Gus:\t" + away + "\r\na NN:\thello?\r\n", false},
        {"a host notice and a second line after it", "Gus:\t" + away + "\nback at 5\r\n*** Gus is idle\r\n", false},
        {"a real message after it", "Gus:\t" + away + "\r\nGus:\tback now, you?\r\n", true},
        {"one that only quotes it", "Gus:\tyou said: This is an Automated Message\r\n", true},
        {"a name that only begins like the user's", "Gus:\thi\r\nAnnie:\t" + away + "\r\n", false},
        {"no incoming message yet", "Ann:\thello?\r\n", true},
    };
    std::vector<Hwnd> leftOpen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = world.host.ImReplies().size();
        const auto behind = world.host.ReceiveInstantMessage("Hal", "hello");
        const auto front = world.host.ReceiveInstantMessage("Gus");
        world.desktop.SetTextUtf8(front.conversation, c.conversation);
        world.loop.Advance(8000);
        Lines answered;
        for (std::size_t i = before; i < world.host.ImReplies().size(); ++i) answered.push_back(world.host.ImReplies()[i].from);
        EXPECT_EQ(answered, c.answered ? (Lines{"Gus", "Hal"}) : (Lines{"Hal"}));
        EXPECT_FALSE(world.desktop.Exists(behind.window));
        EXPECT_EQ(world.desktop.Exists(front.window), !c.answered);
        if (!c.answered) {
            EXPECT_EQ(CloseAskedAt(front.window), -1);
            leftOpen.push_back(front.window);
        }
    }

    // With the windows left open and nothing new, a minute passes without a reply, and without
    // reading them again and again.
    const auto replies = world.host.ImReplies().size();
    const auto calls = world.desktop.Calls();
    world.loop.Advance(60000);
    EXPECT_EQ(world.host.ImReplies().size(), replies);
    std::printf("[ figure ] host calls a second while idle: %.1f with no conversation, %.1f with %zu left open\n",
                idleRate, static_cast<double>(world.desktop.Calls() - calls) / 60.0, leftOpen.size());

    // A message of a person's own in one of them makes it a conversation to answer, and closes it.
    const Hwnd reopened = world.host.ConversationWith("Gus");
    ASSERT_NE(std::find(leftOpen.begin(), leftOpen.end(), reopened), leftOpen.end());
    world.host.DeliverInstantMessage("Gus", "back now?");
    world.loop.Advance(5000);
    ASSERT_EQ(world.host.ImReplies().size(), replies + 1);
    EXPECT_EQ(world.host.ImReplies().back().window, reopened);
    EXPECT_FALSE(world.desktop.Exists(reopened));
    for (const Hwnd other : leftOpen) {
        EXPECT_TRUE(other == reopened || world.desktop.Exists(other));
    }
}

TEST_F(Afk, ThePeriodBoxSaysHowOftenEachPersonIsAnswered) {
    auto& w = f();
    EXPECT_EQ(w.Text4.Text(), "10");
    w.Check1.Click();
    w.SSCommand1.Click();
    const auto first = Receive("Bo");
    world.loop.Advance(5000);
    const auto again = Receive("Bo", "still there?");
    world.loop.Advance(5000);
    EXPECT_EQ(Replies(0).size(), 1u);
    EXPECT_FALSE(world.desktop.Exists(first.window));
    EXPECT_TRUE(world.desktop.Exists(again.window));
    EXPECT_EQ(CloseAskedAt(again.window), -1);

    // 0: every conversation, as before; a box that holds no number keeps the last one; a number
    // below 0 is 0, as a stored one reads.
    struct Step {
        std::string typed;
        bool answered;
    } steps[] = {{"0", true}, {"soon", true}, {" 1 ", false}, {"", false}, {"-5", true}, {"ten", true}};
    for (const auto& step : steps) {
        SCOPED_TRACE("'" + step.typed + "'");
        w.Text4.TextFromUser(step.typed);
        const std::size_t before = world.host.ImReplies().size();
        const auto im = Receive("Bo", "and now?");
        world.loop.Advance(5000);
        EXPECT_EQ(world.host.ImReplies().size(), before + (step.answered ? 1 : 0));
        EXPECT_EQ(world.desktop.Exists(im.window), !step.answered);
    }
}

TEST_F(Afk, TheWindowsControlsLieInsideItAndApart) {
    const auto& w = f();
    const auto size = w.ClientSize();
    const auto& controls = w.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto& a = controls[i]->Bounds();
        EXPECT_GE(a.left, 0) << controls[i]->Name();
        EXPECT_GE(a.top, 0) << controls[i]->Name();
        EXPECT_LE(a.left + a.width, size.width) << controls[i]->Name();
        EXPECT_LE(a.top + a.height, size.height) << controls[i]->Name();
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const auto& b = controls[j]->Bounds();
            const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                               a.top + a.height <= b.top || b.top + b.height <= a.top;
            EXPECT_TRUE(apart) << controls[i]->Name() << " overlaps " << controls[j]->Name();
        }
    }
}

TEST_F(Afk, TickingCheck1AfterStartStartsRepliesAndUntickingDoesNotStopThem) {
    auto& w = f();
    world.host.ReceiveInstantMessage("Cy");
    w.SSCommand1.Click();
    world.loop.Advance(500);
    EXPECT_TRUE(world.host.ImReplies().empty());
    EXPECT_FALSE(w.Session().Answering());

    const Millis t0 = world.loop.Now();
    w.Check1.Click();
    world.loop.Advance(20);  // the tick switches the reply timer on, whose first tick answers (10 ms)
    EXPECT_EQ(Replies(t0), (Lines{"10 Cy|" + kReply}));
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
        stoppedInPause = w.Session().Replying() && !w.Session().Answering() && !w.Session().Running() && !w.Session().Scanning();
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
    EXPECT_TRUE(w.Session().Answering());
    EXPECT_TRUE(w.Session().Scanning());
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

    const auto rich = world.host.AddChildren(im, host::names::kRichText, 2);
    const auto icons = world.host.AddChildren(im, host::names::kIcon, 9);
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

namespace {

// One user's desktop: the program on a simulated world, with a chat room open, the AFK machine
// started with "Respond to IMs" ticked. A second user shares the first one's clock and event
// loop, so the two programs run on one time line.
struct AwayUser : SimProgram {
    explicit AwayUser(const std::string& screenName) : SimProgram(screenName), name(screenName) {}
    AwayUser(AwayUser& first, const std::string& screenName) : SimProgram(first, screenName), name(screenName) {}

    // The user opens the machine, gives a reason and ticks "Respond to IMs"; Start comes later.
    void OpenAfk() {
        StartToWelcome(name);
        ChooseIdleOption("MNU_IDLEOPTON");
        auto& machine = program.Afk();
        machine.Text1.TextFromUser("away a while");
        machine.Check1.Click();
    }
    void StartAfk() { program.Afk().SSCommand1.Click(); }

    std::string name;
};

// The network between two users' hosts: a reply sent from a conversation with the other user
// arrives there `latency` later, as an incoming instant message.
class Wire {
public:
    Wire(AwayUser& a, AwayUser& b, Millis latency) : latency_(latency) {
        Connect(a, b);
        Connect(b, a);
    }

    // Every reply that went over the wire, as "<from>><to>" joined by "|", sorted: the two
    // programs share one thread here, so which of two crossing replies goes first is the
    // simulation's, not theirs.
    std::string Log() const {
        auto sorted = log_;
        std::sort(sorted.begin(), sorted.end());
        std::string out;
        for (const auto& l : sorted) out += (out.empty() ? "" : "|") + l;
        return out;
    }

private:
    void Connect(AwayUser& from, AwayUser& to) {
        from.world.host.OnImReply([this, &from, &to](const host::sim::ImReply& r) {
            if (r.from != to.name) return;
            log_.push_back(from.name + ">" + to.name);
            auto& loop = from.world.loop;
            auto id = std::make_shared<platform::TimerId>(0);
            *id = loop.StartTimer(latency_, [&loop, &from, &to, id, text = from.world.desktop.Codec().FromAnsi(r.ansi)] {
                loop.StopTimer(*id);
                to.world.host.DeliverInstantMessage(from.name, text);
            });
        });
    }

    Millis latency_;
    std::vector<std::string> log_;
};

}  // namespace

TEST(AfkFacingAfk, TwoAwayMachinesAnswerEachOtherAtMostOnceInAnHourThenKeepSilent) {
    const std::string away = "This is an Automated Message, I am currently away from the keyboard. Reason: away a while";
    struct Case {
        std::string what;
        Millis latency;
        bool bothWrote;  // each wrote to the other before leaving; else only Ann wrote to Bo
        std::string log;
    } cases[] = {
        {"both wrote, and the replies cross within the pause", 200, true, "Ann>Bo|Bo>Ann"},
        {"one wrote, and the reply arrives after the pause", 5000, false, "Bo>Ann"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AwayUser ann("Ann");
        AwayUser bo(ann, "Bo");
        bo.world.host.ReceiveInstantMessage("Ann", "lunch at 1?");
        if (c.bothWrote) ann.world.host.ReceiveInstantMessage("Bo", "lunch at 1?");
        Wire wire(ann, bo, c.latency);
        ann.OpenAfk();
        bo.OpenAfk();
        ann.StartAfk();
        bo.StartAfk();
        ann.world.loop.Advance(3600 * 1000);
        EXPECT_EQ(wire.Log(), c.log);

        // Each away reply that arrived is still open for its user, the last message there,
        // unanswered and never closed.
        for (auto [me, other] : {std::pair{&ann, &bo}, std::pair{&bo, &ann}}) {
            if (c.log.find(other->name + ">" + me->name) == std::string::npos) continue;
            SCOPED_TRACE(me->name + " got " + other->name + "'s reply");
            const Hwnd open = me->world.host.ConversationWith(other->name);
            ASSERT_NE(open, platform::kNoWindow);
            const auto read = host::ReadIncomingMessages(me->world.desktop, open, me->name);
            ASSERT_TRUE(read.Answered());
            const auto& incoming = *read;
            ASSERT_FALSE(incoming.empty());
            EXPECT_EQ(incoming.back(), away);
            for (const auto& m : me->world.desktop.ReceivedBy(open)) EXPECT_NE(m.message, platform::msg::kClose);
        }

        // The machines are not stuck on it: a person writing now is answered.
        ann.world.host.ReceiveInstantMessage("Cy", "hello?");
        ann.world.loop.Advance(5000);
        ASSERT_FALSE(ann.world.host.ImReplies().empty());
        EXPECT_EQ(ann.world.host.ImReplies().back().from, "Cy");
        EXPECT_EQ(wire.Log(), c.log);
    }
}
