#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "away/AwaySession.h"
#include "away/AwaySummary.h"
#include "away/RoomRules.h"
#include "away/RoomWay.h"
#include "files/ProfileString.h"
#include "host/ChatLine.h"
#include "host/TranscriptWatcher.h"
#include "host/sim/SimWorld.h"
#include "platform/Timer.h"

// The one way into the room: its pace (a token bucket of 4, one more each second), the bound on
// answers to one person, and the rule that no program's own line is answered.

using namespace gi;
using platform::Millis;

namespace {

constexpr Millis kMinute = 60'000;
using Answers = away::RoomWay::Answers;

struct Way {
    Way() { world.profile.SetFile(files::kProfileFile, "[what]\r\nwhat=Ann Lee\r\n"); }
    void Make() { session.emplace(world.platform, watcher, kept); }
    away::RoomWay& Room() { return session->Room(); }
    // The room's lines from the user, with their virtual times, since the last call.
    std::vector<std::pair<Millis, std::string>> Heard() {
        std::vector<std::pair<Millis, std::string>> out;
        const auto& lines = world.host.Lines();
        for (; seen < lines.size(); ++seen)
            if (lines[seen].ansi.rfind("Ann Lee:\t", 0) == 0) out.emplace_back(lines[seen].time, lines[seen].ansi.substr(9));
        return out;
    }
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const auto& row : session->Account().Rows()) out.push_back(away::AwayRowText(row));
        return out;
    }
    std::size_t Kind(away::AwayKind kind) {
        std::size_t n = 0;
        for (const auto& row : session->Account().Rows()) n += row.kind == kind;
        return n;
    }

    host::sim::SimWorld world{"Ann Lee"};
    host::sim::SimHost::Room room = world.host.OpenChatRoom("Lobby");
    host::TranscriptWatcher watcher{world.desktop, world.loop};
    files::KeptSettings kept = files::KeptSettings::Read(world.platform);
    std::optional<away::AwaySession> session;
    std::size_t seen = 0;
};

std::string L(int i) { return "line " + std::to_string(i); }

}  // namespace

// Lines sent at given moments go out at the bucket's times, in order, each once; a caller is
// never held, and a line that waits tells its delivery later.
TEST(RoomWay, PacesEveryLineToFourAtOnceThenOneASecondInOrder) {
    struct Case {
        const char* name;
        std::vector<Millis> sentAt;  // from the start, one line each, in this order
        std::vector<Millis> heardAt;
    } cases[] = {
        {"four at once go at once", {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"the fifth waits a second", {0, 0, 0, 0, 0}, {0, 0, 0, 0, 1000}},
        {"then one a second", {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1000, 2000, 3000}},
        {"one a second never waits", {0, 1000, 2000, 3000, 4000, 5000, 6000}, {0, 1000, 2000, 3000, 4000, 5000, 6000}},
        {"a quiet refills the burst", {0, 0, 0, 0, 4000, 4000, 4000, 4000, 4000},
         {0, 0, 0, 0, 4000, 4000, 4000, 4000, 5000}},
        {"half a quiet refills half", {0, 0, 0, 0, 2500, 2500, 2500}, {0, 0, 0, 0, 2500, 2500, 3000}},
        {"a line behind waiting ones waits its turn", {0, 0, 0, 0, 0, 1500}, {0, 0, 0, 0, 1000, 2000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Way w;
        w.Make();
        const Millis t0 = w.world.loop.Now();
        std::vector<host::Delivery> told;
        std::size_t waited = 0;
        for (std::size_t i = 0; i < c.sentAt.size(); ++i) {
            w.world.loop.Advance(t0 + c.sentAt[i] - w.world.loop.Now());
            const Millis before = w.world.loop.Now();
            const auto outcome = w.Room().Send(L(static_cast<int>(i)), [&](host::Delivery d) { told.push_back(d); });
            EXPECT_EQ(w.world.loop.Now(), before) << "the caller was held";
            waited += outcome == away::RoomWay::Outcome::kWaiting;
        }
        w.world.loop.Advance(20'000);
        const auto heard = w.Heard();
        ASSERT_EQ(heard.size(), c.heardAt.size());
        for (std::size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].first - t0, c.heardAt[i]) << i;
            EXPECT_EQ(heard[i].second, L(static_cast<int>(i)));
        }
        EXPECT_EQ(told, std::vector<host::Delivery>(c.sentAt.size(), host::Delivery::Sent));
        std::size_t late = 0;
        for (std::size_t i = 0; i < c.sentAt.size(); ++i) late += c.heardAt[i] != c.sentAt[i];
        EXPECT_EQ(waited, late);
        EXPECT_FALSE(w.Room().Ticking()) << "nothing waits: no timer runs";
    }
}

// A handler in a nested wait (Pause) while lines wait: they go out from the timer inside its
// wait, in order with what it sends after; the person's half-typed text is put back each time.
TEST(RoomWay, LinesWaitingAcrossANestedWaitGoOutInOrderOnceWithThePersonsTextKept) {
    Way w;
    w.Make();
    w.world.host.Type(w.room.input, "half a wo");
    for (int i = 0; i < 6; ++i) w.Room().Send(L(i));
    EXPECT_EQ(w.Room().Waiting(), 2u);
    // A handler pauses five seconds and sends one more after its wait.
    w.world.loop.RunUntil(w.world.loop.Now() + 5000);
    w.Room().Send(L(6));
    w.world.loop.Advance(5000);
    std::vector<std::string> texts;
    for (const auto& [at, text] : w.Heard()) texts.push_back(text);
    EXPECT_EQ(texts, (std::vector<std::string>{L(0), L(1), L(2), L(3), L(4), L(5), L(6)}));
    EXPECT_EQ(w.world.desktop.TextUtf8(w.room.input), "half a wo");
    EXPECT_EQ(w.Kind(away::AwayKind::kTypedTextMayBeLost), 0u);
}

// A line waiting while the room closes, or while the host hangs, is handled as a line sent at
// that moment: lost with no room, told to its caller as not answered by a hung host.
TEST(RoomWay, ALineThatWaitsThroughAClosedRoomOrAHungHostIsTreatedAsChatSendTreatsOne) {
    for (const bool hang : {false, true}) {
        SCOPED_TRACE(hang ? "hung host" : "room closed");
        Way w;
        w.Make();
        std::vector<host::Delivery> told;
        for (int i = 0; i < 5; ++i) w.Room().Send(L(i), [&](host::Delivery d) { told.push_back(d); });
        w.Room().Answer("Al", w.world.loop.Now(), {L(5)}, true);
        if (hang) w.world.desktop.Hang(w.room.window, 30'000);
        else w.world.desktop.Destroy(w.room.window);
        w.world.loop.Advance(3000);
        // The answer is not sent either way, and the account says why.
        EXPECT_EQ(away::AwayRowText(w.session->Account().Rows().back()),
                  std::string("1 answer not sent in the room (Al): ") +
                      (hang ? "the host did not answer" : "no chat room was open"));
        ASSERT_EQ(told.size(), 5u);
        EXPECT_EQ(told.back(), hang ? host::Delivery::NotAnswered : host::Delivery::NoRoom);
        EXPECT_EQ(w.Room().Waiting(), 0u) << "never sent again";
        EXPECT_FALSE(w.Room().Ticking());
    }
}

// A person is answered for at most 3 of their lines in any minute; over that, not again until 5
// minutes pass without such a flood. Names compare as screen names do.
TEST(RoomWay, EachPersonIsAnsweredAtMostThreeTimesAMinuteAndAFloodIsQuietForFiveMinutes) {
    struct Line {
        Millis at;
        const char* who;
        bool answered;
    };
    struct Case {
        const char* name;
        std::vector<Line> lines;
    } cases[] = {
        {"three in a minute answered, the fourth not", {{0, "Troll", true}, {10, "Troll", true}, {20, "Troll", true}, {30, "Troll", false}}},
        {"spread over more than a minute, all answered",
         {{0, "Bo", true}, {20'000, "Bo", true}, {40'000, "Bo", true}, {60'000, "Bo", true}, {80'000, "Bo", true}}},
        {"names that compare equal are one person",
         {{0, "Troll", true}, {10, "troll", true}, {20, "T ROLL", true}, {30, "tRoLl", false}}},
        {"two people interleaved are counted apart",
         {{0, "Al", true}, {1, "Bo", true}, {2, "Al", true}, {3, "Bo", true}, {4, "Al", true}, {5, "Bo", true},
          {6, "Al", false}, {7, "Bo", false}, {8, "Cy", true}}},
        {"not answered until five quiet minutes after the flood",
         {{0, "Tr", true}, {1, "Tr", true}, {2, "Tr", true}, {3, "Tr", false}, {2 * kMinute, "Tr", false},
          {4 * kMinute, "Tr", false}, {5 * kMinute + 3, "Tr", true}}},
        {"flooding again restarts the five minutes",
         {{0, "Tr", true}, {1, "Tr", true}, {2, "Tr", true}, {3, "Tr", false}, {4 * kMinute, "Tr", false},
          {4 * kMinute + 1, "Tr", false}, {4 * kMinute + 2, "Tr", false}, {4 * kMinute + 3, "Tr", false},
          {8 * kMinute, "Tr", false}, {9 * kMinute + 4, "Tr", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Way w;
        w.Make();
        const Millis t0 = w.world.loop.Now();
        for (const auto& line : c.lines) {
            w.world.loop.Advance(t0 + line.at - w.world.loop.Now());
            EXPECT_EQ(w.Room().MayAnswer(line.who, Answers::kMessage), line.answered) << line.who << " at " << line.at;
        }
    }
}

// Through the away session: a flood from one person is all collected, three confirmations
// said, one row told when it is over, and the summary counts every message.
TEST(RoomWay, AFloodOfMessagesIsAllCollectedThreeConfirmedAndToldInOneRow) {
    Way w;
    w.Make();
    w.world.input.Input();
    w.session->SetStartByItself(true);
    w.world.loop.Advance(10 * kMinute + 1000);
    ASSERT_TRUE(w.session->StartedByItself());
    w.world.loop.Advance(5000);
    w.Heard();
    for (int i = 0; i < 40; ++i) {
        w.world.host.Say(w.room.window, "Troll", "/msg spam " + std::to_string(i));
        w.world.loop.Advance(1000);
    }
    w.world.host.Say(w.room.window, "Bo", "/msg call me");
    w.world.loop.Advance(6 * kMinute);
    std::size_t confirmations = 0;
    bool boConfirmed = false;
    for (const auto& [at, text] : w.Heard()) {
        confirmations += text.find("Troll your message was added") != std::string::npos;
        boConfirmed = boConfirmed || text.find("Bo your message was added") != std::string::npos;
    }
    EXPECT_EQ(confirmations, 3u);
    EXPECT_TRUE(boConfirmed);
    EXPECT_EQ(w.Kind(away::AwayKind::kMessageCollected), 41u);
    const auto shown = w.Shown();
    std::size_t floods = 0;
    for (const auto& s : shown) floods += s == "Troll left 40 messages in a minute: 3 were confirmed in the room";
    EXPECT_EQ(floods, 1u);
    w.world.input.Input();
    w.world.loop.Advance(2000);
    EXPECT_EQ(w.session->Summary(), "Away: 41 messages, 0 IMs answered, 0 lines named you");
}

// An answer that cannot go out within a minute of the line it answers is not sent: forty people
// at once, two lines each, at one a second. The account says how many, and why; the program's
// own line behind them only waits.
TEST(RoomWay, AnAnswerThatWouldGoOutLaterThanAMinuteIsNotSentAndTheAccountSaysSo) {
    Way w;
    w.Make();
    const Millis t0 = w.world.loop.Now();
    for (int i = 0; i < 40; ++i) w.Room().Answer("P" + std::to_string(i), t0, {L(2 * i), L(2 * i + 1)}, true);
    w.Room().Send("own line");
    w.world.loop.Advance(4 * kMinute);
    const auto heard = w.Heard();
    ASSERT_EQ(heard.size(), 65u);  // 4 at once, then one a second up to the minute: 32 answers
    for (std::size_t i = 0; i + 1 < heard.size(); ++i) {
        EXPECT_EQ(heard[i].second, L(static_cast<int>(i)));
        EXPECT_LE(heard[i].first - t0, kMinute);
    }
    EXPECT_EQ(heard.back().second, "own line");
    EXPECT_EQ(heard.back().first - t0, 61'000);
    const auto& rows = w.session->Account().Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(away::AwayRowText(rows.back()),
              "8 answers not sent in the room (P32, P33, P34, P35, P36, P37, P38, P39): they could not go out within a "
              "minute of the line they answer");
    // Each of those confirmations is done with: a later start owes none of them.
    w.session.reset();
    w.Make();
    EXPECT_EQ(w.Kind(away::AwayKind::kAnswerWaits), 0u);
}

// Killed while confirmations wait: every message is on disk; the next start says which
// confirmations were owed, and only those.
TEST(RoomWay, AKillWithConfirmationsWaitingLeavesEveryRowAndTellsWhichWereOwed) {
    Way w;
    w.Make();
    w.session->Start();
    w.world.loop.Advance(10'000);
    for (const char* who : {"Al", "Bo", "Cy", "Di"}) w.world.host.Say(w.room.window, who, std::string("/msg from ") + who);
    w.world.loop.Advance(1500);  // the transcript read: Al's and Bo's confirmations went out, one line of Cy's
    w.session.reset();           // killed: nothing more is written
    w.Make();
    std::size_t messages = 0;
    std::vector<std::string> owed;
    for (const auto& row : w.session->Account().Rows()) {
        messages += row.kind == away::AwayKind::kMessageCollected;
        if (row.kind == away::AwayKind::kAnswerWaits) owed.push_back(row.who);
    }
    EXPECT_EQ(messages, 4u);
    EXPECT_EQ(owed, (std::vector<std::string>{"Cy", "Di"}));
    EXPECT_EQ(away::AwayRowText(w.session->Account().Rows().back()),
              "Not confirmed in the room (Di): the program ended while the confirmation waited to go out");
}

TEST(RoomRules, AnAutomaticLineBeginsWithTheProgramsOrnamentsInItsVisibleText) {
    const std::string heading(host::kHeadingOrnament), follow(host::kFollowOrnament);
    struct Case {
        std::string said;
        bool automatic;
    } cases[] = {
        {host::StyledChatLine(host::HeadingBody("Gryv\xC3\xABl Requester Idle")), true},
        {host::StyledChatLine(host::FollowBody("Bo ,Will you send it over?")), true},
        {heading + "  from another copy", true},
        {"  " + follow + " blanks before", true},
        {"<b>" + heading + "</b> in markup", true},
        {"I have it " + heading, false},  // an ornament later in a person's line
        {"yes", false},
        {"", false},
        {"\xC2\xB8 half an ornament", false},
        {"/msg " + heading, false},
    };
    for (const auto& c : cases) EXPECT_EQ(away::IsAutomaticLine(c.said), c.automatic) << c.said;
}

// A line of another program that names the user is not a line naming them.
TEST(RoomRules, AnAutomaticLineNamingTheUserIsNotKept) {
    Way w;
    w.Make();
    w.session->SetKeepNamedLines(true);
    w.session->Start();
    w.world.host.Say(w.room.window, "Bo", host::StyledChatLine(host::FollowBody("Ann Lee your message was added")));
    w.world.host.Say(w.room.window, "Bo", "where is Ann Lee?");
    w.world.loop.Advance(2000);
    EXPECT_EQ(w.Kind(away::AwayKind::kNamedYou), 1u);
}
