#include <gtest/gtest.h>

#include "host/HostModel.h"
#include "host/InstantMessage.h"
#include "host/Keyword.h"
#include "host/sim/SimWorld.h"

using namespace gi;
using platform::Hwnd;
using platform::Millis;
using host::sim::SimHost;
using host::sim::SimWorld;

namespace {
const std::string kAway = "This is an Automated Message, I am currently away. Reason: ¸•°¯°•¸ lunch";
const std::string kAwayAnsi = "This is an Automated Message, I am currently away. Reason: \xB8\x95\xB0\xAF\xB0\x95\xB8 lunch";
}  // namespace

TEST(ImCorrespondent, IsTheNameAfterFromInAConversationsCaption) {
    struct Case {
        std::string caption, name;
    } cases[] = {
        {"Instant Message From: Bob", "Bob"},
        {"\xE2\x80\xA2Instant Message From: Zo\xC3\xAB B", "Zo\xC3\xAB B"},  // after the host's mark
        {">>Instant Message From:  bob ", " bob "},  // as shown: the caller compares names
        {"Instant Message From: ", ""},
        {"Instant Message", ""},
        {"abcInstant Message From: Bob", ""},  // no conversation window's caption
        {"Send Instant Message", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(host::ImCorrespondent(c.caption), c.name) << c.caption;
}

TEST(IMWindows, TakeInstantMessageAfterAtMostTwoCharacters) {
    struct Case {
        std::string caption;
        bool found;
    } cases[] = {
        {"Instant Message From: Bob", true},
        {"*Instant Message From: Bob", true},
        {">>Instant Message From: Bob", true},
        {"•Instant Message From: Bob", true},   // one character, three bytes in UTF-8
        {"••Instant Message From: Bob", true},
        {"abcInstant Message From: Bob", false},
        {"Send Instant Message", false},
        {"instant message from: Bob", false},
        {"Instant Messages", true},
        {"Lobby", false},
    };
    for (const auto& c : cases) {
        SimWorld w;
        w.host.OpenChatRoom();
        const Hwnd doc = w.host.OpenDocument(c.caption);
        w.host.OpenDocument("Welcome");  // in front, passed over
        EXPECT_EQ(host::IsIMWindow(w.platform, doc), c.found) << c.caption;
        EXPECT_EQ(host::IMWindows(w.platform), c.found ? std::vector<Hwnd>{doc} : std::vector<Hwnd>{}) << c.caption;
    }
}

TEST(IMWindows, GivesEveryConversationFrontMostFirstAndPassesOverTheRest) {
    SimWorld w;
    EXPECT_TRUE(host::IMWindows(w.platform).empty());
    const auto oldest = w.host.ReceiveInstantMessage("Ann", "hi");
    w.host.OpenChatRoom();
    const auto middle = w.host.ReceiveInstantMessage("Bob", "hi", "*");
    w.host.OpenComposer("Cy");
    w.host.OpenDocument("abcInstant Message From: Di");
    const auto front = w.host.ReceiveInstantMessage("Ed", "hi");
    EXPECT_EQ(host::IMWindows(w.platform), (std::vector<Hwnd>{front.window, middle.window, oldest.window}));
    EXPECT_TRUE(host::IsIMWindow(w.platform, middle.window));
    w.desktop.Destroy(middle.window);
    EXPECT_FALSE(host::IsIMWindow(w.platform, middle.window));
    EXPECT_FALSE(host::IsIMWindow(w.platform, platform::kNoWindow));
    EXPECT_EQ(host::IMWindows(w.platform), (std::vector<Hwnd>{front.window, oldest.window}));
    w.desktop.Destroy(w.host.Frame());
    EXPECT_TRUE(host::IMWindows(w.platform).empty());
}

TEST(RespondToIM, AnswersTheWindowItIsGivenWhereverItStands) {
    SimWorld w;
    const auto chosen = w.host.ReceiveInstantMessage("Ann", "hi");
    const auto front = w.host.ReceiveInstantMessage("Bob", "are you there?");
    EXPECT_EQ(host::RespondToIM(w.platform, chosen.window, kAway), host::ReplyOutcome::Sent);
    ASSERT_EQ(w.host.ImReplies().size(), 1u);
    EXPECT_EQ(w.host.ImReplies()[0].window, chosen.window);
    EXPECT_EQ(w.host.ImReplies()[0].ansi, kAwayAnsi);
    EXPECT_TRUE(w.desktop.ReceivedBy(front.reply).empty());
    EXPECT_TRUE(w.desktop.ReceivedBy(front.icons[8]).empty());
}

TEST(RespondToIM, AnswersTheWindowWithTheReplyAloneLetsEventsRunBeforeThePressAndPutsBackWhatWasTyped) {
    SimWorld w;
    const auto back = w.host.ReceiveInstantMessage("Ann", "hi");
    const auto front = w.host.ReceiveInstantMessage("Bob", "are you there?", "\x01");
    w.desktop.SetTextUtf8(front.reply, "half-typed by the user");
    // Pending events run once between the text and the press.
    std::string seenDuringEvents;
    std::size_t pressedDuringEvents = 99;
    w.loop.Post([&] {
        seenDuringEvents = w.desktop.TextUtf8(front.reply);
        pressedDuringEvents = w.host.PressedIcons().size();
    });

    EXPECT_EQ(host::RespondToIM(w.platform, front.window, kAway), host::ReplyOutcome::Sent);

    EXPECT_EQ(seenDuringEvents, kAway);
    EXPECT_EQ(pressedDuringEvents, 0u);
    ASSERT_EQ(w.host.ImReplies().size(), 1u);
    EXPECT_EQ(w.host.ImReplies()[0].window, front.window);
    EXPECT_EQ(w.host.ImReplies()[0].ansi, kAwayAnsi);
    EXPECT_EQ(w.host.PressedIcons(), std::vector<Hwnd>{front.icons[8]});
    EXPECT_TRUE(w.desktop.Exists(front.window));  // answering does not close it
    EXPECT_EQ(w.desktop.TextUtf8(front.reply), "half-typed by the user");
    EXPECT_TRUE(w.desktop.ReceivedBy(back.reply).empty());
}

// A box holds no NUL: a reply holding one goes out as far as it, instead of its read-back being
// taken for the person's typing and no reply ever going out (found by the fault simulation,
// seed 10004, with a NUL typed into the reason).
TEST(RespondToIM, AReplyHoldingANulGoesOutAsFarAsTheNul) {
    SimWorld w("Ann");
    const auto im = w.host.ReceiveInstantMessage("Bob", "you there?");
    const auto result = host::RespondToIM(w.platform, im.window, std::string("away\0 for lunch", 15));
    EXPECT_EQ(result.outcome, host::ReplyOutcome::Sent);
    ASSERT_EQ(w.host.ImReplies().size(), 1u);
    EXPECT_EQ(w.host.ImReplies()[0].ansi, "away");
}

TEST(RespondToIM, PressesNothingWithoutANinthIcon) {
    for (int icons : {0, 1, 5, 8}) {
        SimWorld w;
        const auto im = w.host.ReceiveInstantMessage("Bob", "hi", "", icons);
        EXPECT_EQ(host::RespondToIM(w.platform, im.window, "away"), host::ReplyOutcome::NotSent) << icons;
        EXPECT_TRUE(w.host.PressedIcons().empty()) << icons;
        EXPECT_TRUE(w.host.ImReplies().empty()) << icons;
        for (Hwnd icon : im.icons) EXPECT_TRUE(w.desktop.ReceivedBy(icon).empty()) << icons;
    }
}

TEST(RespondToIM, DoesNothingWithoutAWindow) {
    SimWorld w;
    w.host.OpenChatRoom();
    const auto closed = w.host.ReceiveInstantMessage("Bob", "hi");
    w.desktop.Destroy(closed.window);
    for (const Hwnd none : {platform::kNoWindow, closed.window}) {
        EXPECT_EQ(host::RespondToIM(w.platform, none, "away"), host::ReplyOutcome::NotSent);
        EXPECT_TRUE(w.desktop.Received().empty());
    }
}

TEST(Keyword, TypesTheTextASpaceAndEnterIntoTheKeywordBox) {
    SimWorld w;
    EXPECT_TRUE(host::Keyword(w.desktop, "aol://9293:Bob"));
    const auto got = w.desktop.ReceivedBy(w.host.KeywordBox());
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].message, platform::msg::kSetText);
    EXPECT_EQ(got[0].bytes, "aol://9293:Bob");
    EXPECT_EQ(got[1].message, platform::msg::kChar);
    EXPECT_EQ(got[1].wParam, 32u);
    EXPECT_EQ(got[2].message, platform::msg::kChar);
    EXPECT_EQ(got[2].wParam, 13u);
    EXPECT_EQ(w.host.Keywords(), std::vector<std::string>{"aol://9293:Bob"});

    SimWorld none;
    none.desktop.Destroy(none.host.Frame());
    EXPECT_TRUE(host::Keyword(none.desktop, "anything")) << "no box, so nothing refused it";
    EXPECT_TRUE(none.desktop.Received().empty());

    // A host that does not answer takes none of the three, not even once it answers again.
    SimWorld hung;
    hung.desktop.Hang(hung.host.Frame(), 10'000);
    EXPECT_FALSE(host::Keyword(hung.desktop, "aol://9293:Bob"));
    hung.loop.Advance(11'000);
    EXPECT_TRUE(hung.host.Keywords().empty());
    EXPECT_TRUE(host::Keyword(hung.desktop, "aol://9293:Bob"));
    EXPECT_EQ(hung.host.Keywords(), std::vector<std::string>{"aol://9293:Bob"});
}

TEST(SendInstantMessage, FillsAndSendsTheComposerThenWaitsForItToClose) {
    SimWorld w;
    w.host.SetComposerOpenDelay(700);
    w.host.SetComposerSendDelay(400);
    int ticks = 0;
    w.loop.StartTimer(10, [&] { ++ticks; });

    host::SendInstantMessage(w.platform, "Bob Two", "¸•°¯°•¸ hi");

    EXPECT_EQ(w.host.Keywords(), std::vector<std::string>{"aol://9293:Bob Two"});
    ASSERT_EQ(w.host.SentInstantMessages().size(), 1u);
    EXPECT_EQ(w.host.SentInstantMessages()[0].to, "Bob Two");
    EXPECT_EQ(w.host.SentInstantMessages()[0].ansi, "\xB8\x95\xB0\xAF\xB0\x95\xB8 hi");
    EXPECT_EQ(w.host.CurrentComposer(), platform::kNoWindow);
    // It returned soon after the composer closed, and the program's events went on meanwhile.
    EXPECT_GE(w.loop.Now(), 1100);
    EXPECT_LE(w.loop.Now(), 1100 + 2 * host::kImWaitPoll);
    EXPECT_GE(ticks, 100);
}

TEST(SendInstantMessage, AnswersTheMessageBoxWithTheSpaceBarAndClosesTheComposer) {
    SimWorld w;
    w.host.SetSendOutcome(SimHost::SendOutcome::ShowMessageBox);
    w.host.SetComposerSendDelay(300);
    host::SendInstantMessage(w.platform, "Bob", "hello");
    const Hwnd box = w.host.CurrentMessageBox();
    const Hwnd composer = w.host.CurrentComposer();
    ASSERT_NE(box, platform::kNoWindow);
    const Hwnd button = w.desktop.ChildrenOf(box).front();
    w.loop.DoEvents();  // the posted key presses and close arrive

    EXPECT_EQ(w.host.MessageBoxesDismissed(), 1);
    EXPECT_FALSE(w.desktop.Exists(box));
    EXPECT_FALSE(w.desktop.Exists(composer));
    const auto keys = w.desktop.ReceivedBy(button);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].message, platform::msg::kKeyDown);
    EXPECT_EQ(keys[1].message, platform::msg::kKeyUp);
    for (const auto& k : keys) {
        EXPECT_EQ(k.wParam, 32u);
        EXPECT_TRUE(k.posted);
    }
    EXPECT_EQ(w.host.SentInstantMessages().size(), 1u);
}

TEST(SendInstantMessage, AnUnrelatedAmericaOnlineBoxEndsTheSecondWait) {
    SimWorld w;
    w.host.SetComposerSendDelay(60'000);  // the composer would stay open for a minute
    platform::TimerId id = 0;
    id = w.loop.StartTimer(500, [&] {
        w.loop.StopTimer(id);
        w.host.ShowMessageBox();
    });
    host::SendInstantMessage(w.platform, "Bob", "hello");
    w.loop.DoEvents();
    EXPECT_LT(w.loop.Now(), 1000);
    EXPECT_EQ(w.host.MessageBoxesDismissed(), 1);
    EXPECT_EQ(w.host.CurrentComposer(), platform::kNoWindow);
}

TEST(SendInstantMessage, GivesUpQuietlyWhenAWaitRunsOut) {
    struct Case {
        const char* name;
        void (*build)(SimWorld&);
        Millis expectedTime;
        std::size_t sent;
    } cases[] = {
        {"host not running", [](SimWorld& w) { w.desktop.Destroy(w.host.Frame()); },
         host::kComposerOpenBound, 0},
        {"composer never opens", [](SimWorld& w) { w.host.SetComposerOpenDelay(10 * 60'000); },
         host::kComposerOpenBound, 0},
        {"composer with eight icons", [](SimWorld& w) { w.host.SetComposerIcons(8); },
         host::kComposerOpenBound, 0},
        {"composer never closes", [](SimWorld& w) { w.host.SetComposerSendDelay(10 * 60'000); },
         host::kComposerSendBound, 0},
    };
    for (const auto& c : cases) {
        SimWorld w;
        c.build(w);
        host::SendInstantMessage(w.platform, "Bob", "hello");
        EXPECT_GE(w.loop.Now(), c.expectedTime) << c.name;
        EXPECT_LE(w.loop.Now(), c.expectedTime + host::kImWaitPoll) << c.name;
        EXPECT_EQ(w.host.SentInstantMessages().size(), c.sent) << c.name;
    }
    // With eight icons the chain ends on no icon: nothing at all is pressed.
    SimWorld eight;
    eight.host.SetComposerIcons(8);
    host::SendInstantMessage(eight.platform, "Bob", "hello");
    EXPECT_TRUE(eight.host.PressedIcons().empty());
    EXPECT_NE(eight.host.CurrentComposer(), platform::kNoWindow);
}

TEST(SendInstantMessage, EndsAtOnceWhenTheProgramQuitsDuringAWait) {
    SimWorld w;
    w.host.SetComposerOpenDelay(10 * 60'000);
    w.loop.StartTimer(200, [&] { w.loop.Quit(0); });
    host::SendInstantMessage(w.platform, "Bob", "hello");
    EXPECT_LE(w.loop.Now(), 300);
}

TEST(SendInstantMessage, ASecondCallDuringAWaitFinishesFirst) {
    SimWorld w;
    w.host.SetComposerSendDelay(300);
    std::vector<std::string> finished;
    platform::TimerId id = 0;
    id = w.loop.StartTimer(100, [&] {  // "Ims On" chosen again while "IMs Off" waits
        w.loop.StopTimer(id);
        host::IMsOn(w.platform);
        finished.push_back("IMsOn");
    });
    host::IMsOff(w.platform);
    finished.push_back("IMsOff");

    EXPECT_EQ(finished, (std::vector<std::string>{"IMsOn", "IMsOff"}));
    ASSERT_EQ(w.host.SentInstantMessages().size(), 2u);
    EXPECT_EQ(w.host.SentInstantMessages()[0].to, "$IM_OFF");
    EXPECT_EQ(w.host.SentInstantMessages()[1].to, "$IM_ON");
    for (const auto& m : w.host.SentInstantMessages()) EXPECT_EQ(m.ansi, "=)");
    EXPECT_TRUE(w.host.IncomingImsOn());
    EXPECT_EQ(w.host.CurrentComposer(), platform::kNoWindow);
    EXPECT_LT(w.loop.Now(), 2000);  // neither ran into its bound
}

TEST(IMsOffAndOn, SwitchTheHostsIncomingMessages) {
    SimWorld w;
    host::IMsOff(w.platform);
    EXPECT_FALSE(w.host.IncomingImsOn());
    host::IMsOn(w.platform);
    EXPECT_TRUE(w.host.IncomingImsOn());
    EXPECT_EQ(w.host.Keywords(), (std::vector<std::string>{"aol://9293:$IM_OFF", "aol://9293:$IM_ON"}));
}
