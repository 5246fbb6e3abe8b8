#include <gtest/gtest.h>

#include "host/ChatLine.h"
#include "host/ChatRoom.h"
#include "host/sim/SimWorld.h"

using namespace gi;
using platform::Millis;
using host::sim::SimWorld;

namespace {
std::string Ansi(const SimWorld& w, std::string_view utf8) { return w.desktop.Codec().ToAnsi(utf8); }
}  // namespace

TEST(ChatSend, SendsTheStyledLineByteExactIntoTheRoom) {
    SimWorld w("Ann");
    const auto room = w.host.OpenChatRoom("Lobby");
    host::ChatSend(w.desktop, host::StyledChatLine(host::kCreditBanner));

    ASSERT_EQ(w.host.Lines().size(), 1u);
    EXPECT_EQ(w.host.Lines()[0].ansi,
              "Ann:\t<font face=\"Arial Narrow\">\xB8\x95\xB0\xAF\xB0\x95\xB8  Gryv\xEBl Idle By MoRV");
    // Exactly three messages, to the input box: empty it, set the line, press Enter.
    const auto got = w.desktop.ReceivedBy(room.input);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].message, platform::msg::kSetText);
    EXPECT_EQ(got[0].bytes, "");
    EXPECT_EQ(got[1].message, platform::msg::kSetText);
    EXPECT_EQ(got[1].bytes, Ansi(w, host::StyledChatLine(host::kCreditBanner)));
    EXPECT_EQ(got[2].message, platform::msg::kChar);
    EXPECT_EQ(got[2].wParam, 13u);
    EXPECT_EQ(w.desktop.TextAnsi(room.input), "");
}

TEST(ChatSend, FindsTheFrontMostRoomPastOtherDocumentWindows) {
    SimWorld w;
    const auto back = w.host.OpenChatRoom("Back room");
    const auto front = w.host.OpenChatRoom("Front room");
    w.host.OpenDocument("Instant Message From: Bob");
    const auto im = w.host.OpenDocument(" Instant Message From: Cy");
    w.host.AddChildren(im, host::names::kRichText, 2);
    w.host.AddChildren(im, host::names::kIcon, 9);  // no list box, no static: not a room

    EXPECT_EQ(host::FindChatRoom(w.desktop), front.window);
    host::ChatSend(w.desktop, ">hello");
    EXPECT_EQ(w.host.LinesOf(front.window).size(), 1u);
    EXPECT_TRUE(w.host.LinesOf(back.window).empty());

    w.desktop.BringToFront(back.window);
    host::ChatSend(w.desktop, ">again");
    EXPECT_EQ(w.host.LinesOf(back.window), std::vector<std::string>{"Me:\t>again"});
}

TEST(ChatSend, NothingIsSentWithoutAUsableRoom) {
    struct Case {
        const char* name;
        void (*build)(SimWorld&);
    } cases[] = {
        {"host not running", [](SimWorld& w) { w.desktop.Destroy(w.host.Frame()); }},
        {"no document window", [](SimWorld&) {}},
        {"a room with one rich-text child", [](SimWorld& w) {
             const auto doc = w.host.OpenDocument("Half a room");
             w.host.AddChildren(doc, host::names::kRichText, 1);
             w.host.AddChildren(doc, host::names::kListBox, 1);
             w.host.AddChildren(doc, host::names::kIcon, 1);
             w.host.AddChildren(doc, host::names::kStatic, 1);
         }},
    };
    for (const auto& c : cases) {
        SimWorld w;
        c.build(w);
        host::ChatSend(w.desktop, ">lost");
        EXPECT_TRUE(w.desktop.Received().empty()) << c.name;
        EXPECT_TRUE(w.host.Lines().empty()) << c.name;
    }
}

TEST(ChatSend, HostNotRunningCostsOneLookupBeforeTheZeroHandleCalls) {
    SimWorld w;
    w.desktop.Destroy(w.host.Frame());
    host::ChatSend(w.desktop, ">x");
    // Frame lookup, two rich-text lookups on 0, and three messages to 0.
    EXPECT_EQ(w.desktop.Calls(), 6u);
}

TEST(ChatSend, ReplacesWhatTheUserLeftInTheInputBox) {
    SimWorld w;
    const auto room = w.host.OpenChatRoom();
    w.desktop.SetTextUtf8(room.input, "half-typed");
    host::ChatSend(w.desktop, ">idle");
    EXPECT_EQ(w.host.UserLines(), std::vector<std::string>{">idle"});
}

TEST(ChatSend, AwkwardTextsGoThroughIntact) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string ansi;
    } cases[] = {
        {"empty", "", ""},
        {"100,000 characters", std::string(100000, 'x'), std::string(100000, 'x')},
        {"outside the code page", "snow ☃ and 日本", "snow ? and ??"},
        {"markup as typed", "<A HREF=x>y</A>", "<A HREF=x>y</A>"},
        {"invalid UTF-8", "a\xFF\xFE", "a??"},
        {"a NUL ends the message", std::string("ab\0cd", 5), "ab"},
    };
    for (const auto& c : cases) {
        SimWorld w;
        const auto room = w.host.OpenChatRoom();
        host::ChatSend(w.desktop, c.utf8);
        ASSERT_EQ(w.host.Lines().size(), 1u) << c.name;
        EXPECT_EQ(w.host.Lines()[0].ansi, "Me:\t" + c.ansi) << c.name;
        EXPECT_EQ(w.desktop.ReceivedBy(room.input)[1].bytes, c.ansi) << c.name;
    }
}

TEST(ChatSend, HandlesAreNotNarrowed) {
    SimWorld w;
    const auto room = w.host.OpenChatRoom();
    EXPECT_GT(room.input, 0xFFFFu);  // the simulation hands out handles wider than 16 bits
    host::ChatSend(w.desktop, ">wide");
    EXPECT_EQ(w.host.Lines().size(), 1u);
}

// Into a host that stopped answering: the first line waits out one call, the next ones fail at
// once, none is delivered late, and the host takes lines again as soon as it answers.
TEST(ChatSend, IntoAHungHostWaitsOnceDropsTheLinesAndSaysSo) {
    SimWorld w("Ann");
    const auto room = w.host.OpenChatRoom("Lobby");
    w.desktop.Hang(room.window, 10'000);
    struct Step {
        Millis at;
        const char* line;
        host::Delivery expected;
        Millis cost;
    } steps[] = {
        {0, ">first", host::Delivery::NotAnswered, platform::kHostCallTimeoutMs},
        {1000, ">second", host::Delivery::NotAnswered, 0},
        {9000, ">third", host::Delivery::NotAnswered, 0},
        {10'000, ">awake", host::Delivery::Sent, 0},
    };
    for (const auto& s : steps) {
        w.loop.RunUntil(std::max(w.loop.Now(), s.at));
        const Millis start = w.loop.Now();
        EXPECT_EQ(host::ChatSend(w.desktop, s.line), s.expected) << s.line;
        EXPECT_EQ(w.loop.Now() - start, s.cost) << s.line;
    }
    w.loop.Advance(1000);
    EXPECT_EQ(w.host.UserLines(), std::vector<std::string>{">awake"});
    EXPECT_EQ(w.desktop.TimedOutCalls(), 1u);

    // No room at all is told apart from a host that does not answer.
    w.desktop.Destroy(room.window);
    EXPECT_EQ(host::ChatSend(w.desktop, ">nowhere"), host::Delivery::NoRoom);
}

// A host that wakes within the wait takes the line, late but whole.
TEST(ChatSend, AHostThatWakesWithinTheWaitTakesTheLine) {
    SimWorld w("Ann");
    const auto room = w.host.OpenChatRoom("Lobby");
    w.desktop.Hang(room.window, 200);
    EXPECT_EQ(host::ChatSend(w.desktop, ">late"), host::Delivery::Sent);
    EXPECT_EQ(w.loop.Now(), 200);
    EXPECT_EQ(w.host.UserLines(), std::vector<std::string>{">late"});
}
