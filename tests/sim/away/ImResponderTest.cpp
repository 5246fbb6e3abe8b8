// The instant-message responder on the simulated desktop, driven by a timer as the AFK window
// drives it: which conversations it answers, which it leaves open for the user, and what it
// reports of each.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Timer.h"
#include "host/ImConversation.h"
#include "away/ImResponder.h"
#include "files/ProfileString.h"
#include "host/sim/SimWorld.h"

using namespace gi;
using away::ImResponder;
using platform::Hwnd;
using platform::Millis;
using Lines = std::vector<std::string>;

namespace {

constexpr Millis kMinute = 60'000;
const std::string kAway = std::string(host::kAwayReplyPrefix) + "gone fishing";

// One user's desktop with the responder answering under their handle, ticked by a 1 ms timer
// that naps as the responder says, as the AFK window's Timer1 does.
struct Responding {
    explicit Responding(Millis period, std::string handle = "Me") : world(handle) {
        files::WriteUserHandle(world.profile, world.desktop.Codec(), handle);
        responder.SetPeriod(period);
        responder.on_report = [this](const ImResponder::Report& r) { reports.push_back(r); };
        timer.on_timer = [this] {
            if (const Millis nap = responder.Tick()) timer.Sleep(nap);
        };
        timer.SetEnabled(true);
    }

    // The replies so far, as "<correspondent>" in order.
    Lines RepliedTo() const {
        Lines out;
        for (const auto& r : world.host.ImReplies()) out.push_back(r.from);
        return out;
    }
    bool CloseAsked(Hwnd window) {
        for (const auto& m : world.desktop.ReceivedBy(window))
            if (m.message == platform::msg::kClose) return true;
        return false;
    }
    // The reports so far, as "<outcome> <who>: <first line>".
    Lines Reported() const {
        Lines out;
        for (const auto& r : reports) {
            using away::AwayKind;
            using away::LeftOpenWhy;
            const bool open = r.kind == AwayKind::kConversationLeftOpen;
            const char* what = r.kind == AwayKind::kConversationAnswered          ? "answered"
                               : open && r.why == LeftOpenWhy::kWithinPeriod     ? "open, answered recently"
                               : open && r.why == LeftOpenWhy::kAutomaticReply   ? "open, automatic reply"
                               : open && r.why == LeftOpenWhy::kReplyBegun       ? "open, you were writing"
                               : open && r.why == LeftOpenWhy::kOwnReplySeen     ? "open, own reply seen"
                                                                                 : "typed text may be lost";
            out.push_back(std::string(what) + " " + r.who + ": " + r.firstLine);
        }
        return out;
    }

    host::sim::SimWorld world;
    ImResponder responder{world.platform, [] { return std::string("gone fishing"); }};
    platform::Timer timer{world.loop, 1};
    std::vector<ImResponder::Report> reports;
};

}  // namespace

// What a tick does with one conversation, whoever it is from (the period plays no part here).
TEST(ImResponder, AnswersAConversationOnceClosesItAfterItsPauseAndLeavesTheOthersOpen) {
    using Arrange = std::function<host::sim::SimHost::ImWindow(Responding&)>;
    struct Case {
        std::string what;
        Arrange arrange;
        int replies;      // replies into the window within a minute
        bool closed;      // asked to close by the end
        Lines reported;
    };
    const Case cases[] = {
        {"a message", [](Responding& me) { return me.world.host.ReceiveInstantMessage("Bo", "hi"); }, 1, true,
         {"answered Bo: hi"}},
        {"no message of theirs yet", [](Responding& me) { return me.world.host.ReceiveInstantMessage("Bo"); }, 1, true,
         {"answered Bo: "}},
        {"an automatic reply, in tags and capitals",
         [](Responding& me) {
             return me.world.host.ReceiveInstantMessage("Bo", "<b> THIS IS AN AUTOMATED MESSAGE</b>, away");
         },
         0, false, {"open, automatic reply Bo: <b> THIS IS AN AUTOMATED MESSAGE</b>, away"}},
        {"a window still being built, ready later",
         [](Responding& me) {
             const auto im = me.world.host.BeginInstantMessage("Bo", "hi");
             me.world.loop.Advance(3000);
             EXPECT_TRUE(me.world.host.ImReplies().empty());
             while (!me.world.host.BuildInstantMessage(im.window)) {
             }
             return im;
         },
         1, true, {"answered Bo: hi"}},
        {"no send icon", [](Responding& me) { return me.world.host.ReceiveInstantMessage("Bo", "hi", "", 8); }, 0, false,
         {}},
        {"a host that hangs as it arrives",
         [](Responding& me) {
             const auto im = me.world.host.ReceiveInstantMessage("Bo", "hi");
             me.world.desktop.Hang(im.window, 10'000);
             return im;
         },
         1, true, {"answered Bo: hi"}},
        {"a message of theirs during the pause",
         [](Responding& me) {
             me.world.host.OnImReply([&me](const host::sim::ImReply& r) {
                 if (me.world.host.ImReplies().size() == 1)
                     me.world.loop.Post([&me, from = r.from] { me.world.host.DeliverInstantMessage(from, "and?"); });
             });
             return me.world.host.ReceiveInstantMessage("Bo", "hi");
         },
         2, true, {"answered Bo: hi", "answered Bo: hi"}},
        // A handle that is not the screen name: the reply reads as theirs, so the window stays
        // open, and the account says why rather than calling the reply theirs.
        {"a stored handle that is not the screen name",
         [](Responding& me) {
             files::WriteUserHandle(me.world.profile, me.world.desktop.Codec(), "NotMe");
             return me.world.host.ReceiveInstantMessage("Bo", "hi");
         },
         1, false, {"answered Bo: hi", "open, own reply seen Bo: hi"}},
        {"a host slow to close it",
         [](Responding& me) {
             const auto im = me.world.host.ReceiveInstantMessage("Bo", "hi");
             me.world.desktop.SetHook(im.window, [](const platform::sim::ReceivedMessage& m) {
                 return m.message == platform::msg::kClose;
             });
             return im;
         },
         1, true, {"answered Bo: hi"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Responding me(0);
        const auto im = c.arrange(me);
        me.world.loop.Advance(kMinute);
        int replies = 0;
        for (const auto& r : me.world.host.ImReplies()) {
            EXPECT_EQ(r.ansi, kAway);
            replies += r.window == im.window;
        }
        EXPECT_EQ(replies, c.replies);
        EXPECT_EQ(me.CloseAsked(im.window), c.closed);
        EXPECT_EQ(me.Reported(), c.reported);
        EXPECT_EQ(me.responder.Answered(), c.replies);
        EXPECT_FALSE(me.responder.Replying());
    }
}

// A person answered is not answered again for a period; their machine's automatic reply counts
// as an answer to them; names are the host's (case and blanks do not count); 0 answers all.
TEST(ImResponder, EachPersonIsAnsweredOnceInAPeriod) {
    struct Case {
        std::string what;
        Millis period;
        std::string first, firstText;  // the first conversation: who, and what they wrote
        Millis gap;                     // from its arrival to the second one's
        std::string second;
        bool secondAnswered;
        std::string secondReport;
    };
    const Case cases[] = {
        {"the same person within the period", 10 * kMinute, "Bo", "hi", 5 * kMinute, "Bo", false,
         "open, answered recently Bo: again"},
        {"the same person after the period", 10 * kMinute, "Bo", "hi", 11 * kMinute, "Bo", true, "answered Bo: again"},
        {"another person within the period", 10 * kMinute, "Bo", "hi", kMinute, "Cy", true, "answered Cy: again"},
        {"the name in other letter case and blanks", 10 * kMinute, "Bo Bo", "hi", kMinute, "bobo", false,
         "open, answered recently bobo: again"},
        {"the name in capitals", 10 * kMinute, "bobo", "hi", kMinute, " BO BO", false,
         "open, answered recently  BO BO: again"},
        {"their automatic reply counts as an answer", 10 * kMinute, "Bo", kAway, 5 * kMinute, "Bo", false,
         "open, answered recently Bo: again"},
        {"their automatic reply, after the period", 10 * kMinute, "Bo", kAway, 11 * kMinute, "Bo", true,
         "answered Bo: again"},
        {"a period of 0 answers every conversation", 0, "Bo", "hi", 5000, "Bo", true, "answered Bo: again"},
        {"a caption that names nobody", 10 * kMinute, " ", "hi", kMinute, "  ", true, "answered   : again"},
        {"just within the period, measured from the answer", 2 * kMinute, "Bo", "hi", 2 * kMinute - 1000, "Bo", false,
         "open, answered recently Bo: again"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Responding me(c.period);
        const auto first = me.world.host.ReceiveInstantMessage(c.first, c.firstText);
        me.world.loop.Advance(c.gap);
        const auto second = me.world.host.ReceiveInstantMessage(c.second, "again");
        me.world.loop.Advance(10'000);

        const bool firstAnswered = c.firstText != kAway;
        Lines expected;
        if (firstAnswered) expected.push_back(c.first);
        if (c.secondAnswered) expected.push_back(c.second);
        EXPECT_EQ(me.RepliedTo(), expected);
        // Answered conversations are closed; the ones left open are never asked to close.
        EXPECT_EQ(me.CloseAsked(first.window), firstAnswered);
        EXPECT_EQ(me.world.desktop.Exists(second.window), !c.secondAnswered);
        EXPECT_EQ(me.CloseAsked(second.window), c.secondAnswered);
        ASSERT_EQ(me.reports.size(), 2u);
        EXPECT_EQ(me.Reported()[0], (firstAnswered ? "answered " : "open, automatic reply ") + c.first + ": " + c.firstText);
        EXPECT_EQ(me.Reported()[1], c.secondReport);
    }
}

TEST(ImResponder, ReportsEachConversationOnceWithItsPersonFirstLineAndTime) {
    Responding me(10 * kMinute);
    const Millis t0 = me.world.loop.Now();
    me.world.host.ReceiveInstantMessage("Bo", "first line");
    me.world.host.DeliverInstantMessage("Bo", "second line");
    me.world.loop.Advance(kMinute);
    // The same person writes again: left open, and told once however long it stays open and
    // however often it grows.
    const auto again = me.world.host.ReceiveInstantMessage("Bo", "me again");
    me.world.loop.Advance(kMinute);
    me.world.host.DeliverInstantMessage("Bo", "hello??");
    me.world.loop.Advance(5 * kMinute);
    EXPECT_EQ(me.Reported(), (Lines{"answered Bo: first line", "open, answered recently Bo: me again"}));
    ASSERT_EQ(me.reports.size(), 2u);
    EXPECT_EQ(me.reports[0].at, me.world.host.ImReplies()[0].time);
    EXPECT_GE(me.reports[1].at, t0 + kMinute);
    EXPECT_LT(me.reports[1].at, t0 + kMinute + 2000);
    EXPECT_EQ(me.responder.Answered(), 1);

    // After the period a new message in the window left open is answered, and the window closed.
    me.world.loop.Advance(5 * kMinute);
    me.world.host.DeliverInstantMessage("Bo", "still not back?");
    me.world.loop.Advance(10'000);
    EXPECT_EQ(me.RepliedTo(), (Lines{"Bo", "Bo"}));
    EXPECT_EQ(me.world.host.ImReplies()[1].window, again.window);
    EXPECT_FALSE(me.world.desktop.Exists(again.window));
    EXPECT_EQ(me.Reported().back(), "answered Bo: me again");
    EXPECT_EQ(me.responder.Answered(), 2);
}

TEST(ImResponder, AMessageDuringThePauseFromThePersonJustAnsweredIsLeftOpenNotClosed) {
    Responding me(10 * kMinute);
    const auto im = me.world.host.ReceiveInstantMessage("Bo", "hi");
    me.world.host.OnImReply([&](const host::sim::ImReply&) {
        me.world.loop.Post([&] { me.world.host.DeliverInstantMessage("Bo", "wait, one more thing"); });
    });
    me.world.loop.Advance(kMinute);
    EXPECT_EQ(me.RepliedTo(), Lines{"Bo"});
    EXPECT_TRUE(me.world.desktop.Exists(im.window));
    EXPECT_FALSE(me.CloseAsked(im.window));
    EXPECT_EQ(me.Reported(), (Lines{"answered Bo: hi", "open, answered recently Bo: hi"}));
}

// The person is at the window, writing to them: the away reply goes, their words come back, and
// the window stays theirs (not closed, not answered again) until the other side writes more.
TEST(ImResponder, AConversationThePersonWasWritingInIsAnsweredOnceAndLeftOpenForThem) {
    Responding me(0);  // a period of 0 would answer every conversation at every look
    const auto im = me.world.host.ReceiveInstantMessage("Bo", "hi");
    me.world.host.Type(im.reply, "hey, one sec");
    me.world.loop.Advance(kMinute);
    EXPECT_EQ(me.RepliedTo(), Lines{"Bo"});
    EXPECT_EQ(me.world.host.ImReplies()[0].ansi, kAway);
    EXPECT_EQ(me.world.desktop.TextUtf8(im.reply), "hey, one sec");
    EXPECT_FALSE(me.CloseAsked(im.window));
    EXPECT_EQ(me.Reported(), (Lines{"answered Bo: hi", "open, you were writing Bo: hi"}));

    me.world.host.DeliverInstantMessage("Bo", "ok?");
    me.world.loop.Advance(kMinute);
    EXPECT_EQ(me.RepliedTo(), (Lines{"Bo", "Bo"}));
    EXPECT_EQ(me.world.desktop.TextUtf8(im.reply), "hey, one sec");

    // The person starts writing in the pause after an answer: the window is not closed on them.
    const auto other = me.world.host.ReceiveInstantMessage("Cy", "hello?");
    me.world.host.OnImReply([&](const host::sim::ImReply& r) {
        if (r.window == other.window) me.world.loop.Post([&] { me.world.host.Type(other.reply, "wai"); });
    });
    me.world.loop.Advance(kMinute);
    EXPECT_EQ(me.RepliedTo().back(), "Cy");
    EXPECT_TRUE(me.world.desktop.Exists(other.window));
    EXPECT_FALSE(me.CloseAsked(other.window));
    EXPECT_EQ(me.world.desktop.TextUtf8(other.reply), "wai");
    EXPECT_EQ(me.Reported().back(), "open, you were writing Cy: hello?");
}

namespace {

// The other side, a machine of the kind that answers every message it gets, automatic replies
// too, with the same away reply after `latency`; its owner's queue of messages reaches the
// user every `every` (as if sent before they left).
class FacingMachine {
public:
    FacingMachine(Responding& user, std::string name, Millis latency, Millis every)
        : user_(user), name_(std::move(name)) {
        auto& loop = user.world.loop;
        user.world.host.OnImReply([this, &loop, latency](const host::sim::ImReply& r) {
            if (r.from != name_) return;
            After(latency, [this] {
                answers_.push_back(user_.world.loop.Now());
                user_.world.host.DeliverInstantMessage(name_, kAway);
            });
        });
        ping_ = loop.StartTimer(every, [this] { user_.world.host.DeliverInstantMessage(name_, "ping"); });
        user_.world.host.DeliverInstantMessage(name_, "ping");
    }
    ~FacingMachine() { user_.world.loop.StopTimer(ping_); }
    const std::vector<Millis>& Answers() const { return answers_; }

private:
    void After(Millis delay, std::function<void()> action) {
        auto& loop = user_.world.loop;
        auto id = std::make_shared<platform::TimerId>(0);
        *id = loop.StartTimer(delay, [&loop, id, action = std::move(action)] {
            loop.StopTimer(*id);
            action();
        });
    }

    Responding& user_;
    std::string name_;
    platform::TimerId ping_ = 0;
    std::vector<Millis> answers_;
};

// The minutes (from the start) at which each reply went out.
std::vector<Millis> Minutes(const std::vector<Millis>& times, Millis t0) {
    std::vector<Millis> out;
    for (const Millis t : times) out.push_back((t - t0) / kMinute);
    return out;
}

}  // namespace

// Two machines facing each other for an hour: each way at most one reply a period, however
// often the other side writes; with a period of 0 every message is answered, as before.
TEST(ImResponder, TwoMachinesFacingEachOtherExchangeOneReplyEachWayAPeriod) {
    struct Case {
        Millis period;
        std::vector<Millis> minutes;  // when the user's machine answered, in whole minutes
    } cases[] = {
        {10 * kMinute, {0, 12, 24, 36, 48}},
        {25 * kMinute, {0, 28, 56}},
        {0, {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("period " + std::to_string(c.period / kMinute) + " min");
        Responding me(c.period);
        const Millis t0 = me.world.loop.Now();
        FacingMachine other(me, "Bo", 200, 4 * kMinute);
        me.world.loop.Advance(60 * kMinute - 1000);
        std::vector<Millis> mine;
        for (const auto& r : me.world.host.ImReplies()) mine.push_back(r.time);
        EXPECT_EQ(Minutes(mine, t0), c.minutes);
        // The other machine answered each of those replies once, and nothing else.
        EXPECT_EQ(Minutes(other.Answers(), t0), c.minutes);
        for (std::size_t i = 1; i < mine.size(); ++i) EXPECT_GE(mine[i] - mine[i - 1], c.period);
        EXPECT_EQ(me.responder.Answered(), static_cast<int>(c.minutes.size()));
    }
}

// A conversation answered and left open for the person (they had begun a reply) is not answered
// again by the responder of a run started after a kill: nothing it remembered survives, but the
// conversation itself shows the user's side wrote last, and the other side nothing since. So too
// when the other side has said nothing at all (a window the host opened empty).
TEST(ImResponder, AConversationLeftOpenForThePersonIsNotAnsweredAgainAfterARestart) {
    struct Case {
        const char* name;
        std::string firstMessage;
        Millis period;
    } cases[] = {
        {"their message, every conversation answered", "hi", 0},
        {"their message, a period", "hi", 10 * kMinute},
        {"an empty conversation, every conversation answered", "", 0},
        {"an empty conversation, a period", "", 10 * kMinute},
    };
    for (const Case& c : cases) {
        host::sim::SimWorld world("Me");
        files::WriteUserHandle(world.profile, world.desktop.Codec(), "Me");
        const auto im = world.host.ReceiveInstantMessage("Bob", c.firstMessage);
        world.host.Type(im.reply, "hey, one sec");
        const auto run = [&](Millis forHowLong) {
            ImResponder responder{world.platform, [] { return std::string("gone fishing"); }};
            responder.SetPeriod(c.period);
            platform::Timer timer{world.loop, 1};
            timer.on_timer = [&] {
                if (const Millis nap = responder.Tick()) timer.Sleep(nap);
            };
            timer.SetEnabled(true);
            world.loop.Advance(forHowLong);
        };
        run(kMinute);
        ASSERT_EQ(world.host.ImReplies().size(), 1u) << c.name;
        EXPECT_TRUE(world.desktop.Exists(im.window)) << c.name;
        run(kMinute);  // the next run, the window as the last one left it
        EXPECT_EQ(world.host.ImReplies().size(), 1u) << c.name;
        EXPECT_EQ(world.desktop.TextUtf8(im.reply), "hey, one sec") << c.name;

        // The other side writes again: that is answered, by this run as by any.
        world.host.DeliverInstantMessage("Bob", "still there?");
        run(c.period + kMinute);
        EXPECT_EQ(world.host.ImReplies().size(), 2u) << c.name;
    }
}

// The person's keys land in the reply box while the away reply waits there: the reply does not
// go, their keys stay, and the window is theirs from then on. Time passes, tick after tick, and
// it is not answered over them; only a new message of the other side's is.
TEST(ImResponder, KeysThatLandWhileTheReplyWaitsLeaveTheWindowToThePersonForGood) {
    for (const Millis period : {Millis{0}, 10 * kMinute}) {
        Responding me(period);
        const auto im = me.world.host.ReceiveInstantMessage("Bo", "hi");
        bool typed = false;
        me.world.desktop.ObserveCalls(
            [&](const platform::sim::SimDesktop::Call& c) {
                if (!typed && c.message == platform::msg::kSetText && c.ansi == kAway) {
                    typed = true;
                    me.world.loop.Post([&] { me.world.host.Type(im.reply, "yes"); });
                }
            },
            nullptr);
        me.world.loop.Advance(30 * kMinute);
        ASSERT_TRUE(typed) << period;
        EXPECT_TRUE(me.world.host.ImReplies().empty()) << period;
        EXPECT_TRUE(me.world.desktop.Exists(im.window)) << period;
        EXPECT_FALSE(me.CloseAsked(im.window)) << period;
        EXPECT_EQ(me.world.desktop.TextUtf8(im.reply), "yes") << period;
        EXPECT_EQ(me.Reported(), Lines{"open, you were writing Bo: hi"}) << period;

        me.world.host.DeliverInstantMessage("Bo", "hello?");
        me.world.loop.Advance(kMinute);
        EXPECT_EQ(me.RepliedTo(), Lines{"Bo"}) << period;
    }
}
