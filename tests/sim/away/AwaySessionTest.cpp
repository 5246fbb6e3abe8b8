#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "away/AwaySession.h"
#include "away/RoomRules.h"
#include "files/ProfileString.h"
#include "host/TranscriptWatcher.h"
#include "host/sim/SimWorld.h"

// The away session on its own, with no window made: what it keeps of the room while the person
// is away, and what it tells them when they are back.

using namespace gi;
using platform::Millis;

namespace {

constexpr Millis kMinute = 60'000;

struct Away {
    explicit Away(const std::string& handle = "Ann Lee", const std::string& settings = "") {
        world.profile.SetFile(files::kProfileFile, "[what]\r\nwhat=" + handle + "\r\n");
        if (!settings.empty()) world.profile.SetFile(SettingsPath(), settings);
    }
    std::string SettingsPath() {
        return std::string(platform::sim::SimFileSystem::kUserDataFolder) + "\\settings.ini";
    }
    void Say(const std::string& who, const std::string& what) {
        world.host.Say(room.window, who, what);
        world.loop.Advance(300);
    }
    std::vector<std::string> Named() const {
        std::vector<std::string> named;
        for (const auto& row : session.Account().Rows())
            if (row.kind == away::AwayKind::kNamedYou) named.push_back(row.who + ": " + row.text);
        return named;
    }

    host::sim::SimWorld world{"Ann Lee"};
    host::sim::SimHost::Room room = world.host.OpenChatRoom("Lobby");
    host::TranscriptWatcher watcher{world.desktop, world.loop};
    files::KeptSettings kept = files::KeptSettings::Read(world.platform);
    away::AwaySession session{world.platform, watcher, kept};
};

}  // namespace

TEST(RoomRules, ALineNamesTheHandleAsAWordAsScreenNamesCompare) {
    struct Case {
        const char* said;
        const char* handle;
        bool names;
    } cases[] = {
        {"ask Ann Lee, she knows", "Ann Lee", true},
        {"annlee?", "Ann Lee", true},             // blanks not counted, any case
        {"ANN  LEE is away", "Ann Lee", true},
        {"AnnLee", "annlee", true},
        {"hi Annabel", "Ann", false},             // inside another word
        {"xAnn", "Ann", false},
        {"Ann2 is here", "Ann", false},           // a digit goes on the word
        {"Ann\xC3\xA9 is here", "Ann", false},     // so does a letter of another script
        {"@Ann: hello", "Ann", true},
        {"Ann", "Ann", true},
        {"hello there", "Ann", false},
        {"anything", "", false},                  // an empty handle names nobody
        {"   ", "  ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(away::NamesHandle(c.said, c.handle), c.names) << c.said << " / " << c.handle;
}

// While away, the lines that name the user go into the account, but neither a "/msg" line (it
// is collected as a message) nor the user's own lines; nothing is said in the room for them.
TEST(AwaySession, RoomLinesThatNameTheUserAreKeptWhileAwayOnlyAndCountedOnReturn) {
    Away a;
    a.Say("Bo", "where is Ann Lee?");  // not away yet
    a.world.input.Input();
    a.session.SetStartByItself(true);
    a.world.loop.Advance(10 * kMinute + 1000);
    ASSERT_TRUE(a.session.StartedByItself());
    const std::size_t roomLines = a.world.host.Lines().size();

    a.Say("Bo", "is annlee around");
    a.Say("Cy", "/msg Ann Lee call me");
    a.Say("Ann Lee", "Ann Lee is testing");  // the user's own line
    a.Say("Di", "Annabel says hi");
    a.Say("Di", "ANN LEE!");
    EXPECT_EQ(a.Named(), (std::vector<std::string>{"Bo: is annlee around", "Di: ANN LEE!"}));
    // The room heard only the confirmation of the "/msg" line and the user's own line.
    EXPECT_EQ(a.world.host.Lines().size(), roomLines + 5 + 2);

    a.world.input.Input();
    a.world.loop.Advance(3000);
    EXPECT_FALSE(a.session.Running());
    EXPECT_EQ(a.session.Summary(), "Away: 1 message, 0 IMs answered, 2 lines named you");
    a.Say("Bo", "Ann Lee?");  // back: no longer kept
    EXPECT_EQ(a.Named().size(), 2u);
}

TEST(AwaySession, NamedLinesOffKeepsNoneSaysNoneAndIsKeptForTheNextRun) {
    Away a;
    a.session.SetKeepNamedLines(false);
    a.world.input.Input();
    a.session.SetStartByItself(true);
    a.world.loop.Advance(10 * kMinute + 1000);
    a.Say("Bo", "Ann Lee?");
    a.world.input.Input();
    a.world.loop.Advance(3000);
    EXPECT_TRUE(a.Named().empty());
    EXPECT_EQ(a.session.Summary(), "Away: 0 messages, 0 IMs answered");

    host::TranscriptWatcher watcher{a.world.desktop, a.world.loop};
    files::KeptSettings kept = files::KeptSettings::Read(a.world.platform);
    away::AwaySession next{a.world.platform, watcher, kept};
    EXPECT_FALSE(next.KeepsNamedLines());
    EXPECT_TRUE(next.StartsByItself());
}

// The summary counts the account's rows of this time away, whoever looks at it.
TEST(AwaySession, TheSummaryCountsTheRowsSinceTheStartByItself) {
    Away a;
    a.world.input.Input();
    a.session.SetStartByItself(true);
    a.world.loop.Advance(10 * kMinute + 1000);
    a.Say("Cy", "/msg one");
    a.Say("Cy", "/msg two");
    a.world.input.Input();
    a.world.loop.Advance(3000);
    EXPECT_EQ(a.session.Summary(), "Away: 2 messages, 0 IMs answered, 0 lines named you");
    // A second time away counts afresh.
    a.world.loop.Advance(10 * kMinute + 1000);
    ASSERT_TRUE(a.session.StartedByItself());
    a.Say("Cy", "/msg three");
    a.Say("Bo", "Ann Lee, hello");
    a.world.input.Input();
    a.world.loop.Advance(3000);
    EXPECT_EQ(a.session.Summary(), "Away: 1 message, 0 IMs answered, 1 line named you");
}

// The period holds across a kill: the run started after it knows from the account of the time
// away (its answered rows) whom the run before answered, and when, and does not answer them
// again within the period. Past the period they are answered as anyone is.
TEST(AwaySession, TheAnswersOfTheRunBeforeAKillStillCountForThePeriod) {
    host::sim::SimWorld world{"Ann Lee"};
    world.profile.SetFile(files::kProfileFile, "[what]\r\nwhat=Ann Lee\r\n");
    world.profile.SetFile(std::string(platform::sim::SimFileSystem::kUserDataFolder) + "\\settings.ini",
                          "[afk]\r\nrespond=1\r\nreplyperiod=10\r\n");
    world.host.OpenChatRoom("Lobby");
    host::TranscriptWatcher watcher{world.desktop, world.loop};
    files::KeptSettings kept = files::KeptSettings::Read(world.platform);
    const auto answers = [&world] {
        std::size_t n = 0;
        for (const auto& r : world.host.ImReplies()) n += r.from == "Bob" ? 1 : 0;
        return n;
    };
    {
        away::AwaySession before{world.platform, watcher, kept};
        before.Start();
        world.host.ReceiveInstantMessage("Bob", "hi");
        world.loop.Advance(kMinute);
        ASSERT_EQ(answers(), 1u);
    }  // killed: nothing it remembered survives but the account on disk
    away::AwaySession after{world.platform, watcher, kept};
    after.Start();
    world.loop.Advance(kMinute);
    world.host.ReceiveInstantMessage("Bob", "are you there?");
    world.loop.Advance(kMinute);
    EXPECT_EQ(answers(), 1u);
    bool toldOpen = false;
    for (const auto& row : after.Account().Rows())
        toldOpen = toldOpen || (row.kind == away::AwayKind::kConversationLeftOpen && row.who == "Bob" &&
                                row.why == away::LeftOpenWhy::kWithinPeriod);
    EXPECT_TRUE(toldOpen);

    // Past the period, their next message is answered.
    world.loop.Advance(10 * kMinute);
    world.host.DeliverInstantMessage("Bob", "hello?");
    world.loop.Advance(kMinute);
    EXPECT_EQ(answers(), 2u);
}

namespace {

// The host hangs once, as the program's call that `at` picks begins.
void HangAt(host::sim::SimWorld& world, std::function<bool(const platform::sim::SimDesktop::Call&)> at) {
    auto armed = std::make_shared<std::function<bool(const platform::sim::SimDesktop::Call&)>>(std::move(at));
    world.desktop.ObserveCalls(
        [&world, armed](const platform::sim::SimDesktop::Call& c) {
            if (*armed && (*armed)(c)) {
                *armed = nullptr;
                world.desktop.Hang(world.host.Frame(), 5'000);
            }
        },
        nullptr);
}

bool PutsBack(const platform::sim::SimDesktop::Call& c, std::string_view typed) {
    return c.message == platform::msg::kSetText && c.ansi == typed;
}

// The account's rows of text the host may not have taken back, as "<who>|<text>".
std::vector<std::string> MayBeLost(const away::AwaySession& session) {
    std::vector<std::string> out;
    for (const auto& row : session.Account().Rows())
        if (row.kind == away::AwayKind::kTypedTextMayBeLost) out.push_back(row.who + "|" + row.text);
    return out;
}

}  // namespace

// What the person had typed and the host may not have taken back is written into the account
// whole, with whose box it was in; what was put back is not told at all.
TEST(AwaySession, TextThePersonHadTypedIsToldOnlyWhenTheHostMayNotHaveTakenItBack) {
    struct Case {
        const char* name;
        bool im;            // the person's text is in Bob's reply box, else in the room's box
        bool hangAtPutBack;
        std::vector<std::string> told;
    } cases[] = {
        {"the room's box, put back", false, false, {}},
        {"the room's box, the host hanging as it is put back", false, true, {"|half a line"}},
        {"a reply begun, put back", true, false, {}},
        {"a reply begun, the host hanging as it is put back", true, true, {"Bob|half a line"}},
    };
    for (const Case& c : cases) {
        Away a;
        a.session.SetRespondToIms(true);
        const auto im = a.world.host.ReceiveInstantMessage("Bob", "hi");
        const platform::Hwnd box = c.im ? im.reply : a.room.input;
        a.world.host.Type(box, "half a line");
        if (c.hangAtPutBack)
            HangAt(a.world, [](const platform::sim::SimDesktop::Call& call) { return PutsBack(call, "half a line"); });
        a.session.Start();
        a.world.loop.Advance(kMinute);
        EXPECT_EQ(MayBeLost(a.session), c.told) << c.name;
        if (!c.hangAtPutBack) {
            EXPECT_EQ(a.world.desktop.TextUtf8(box), "half a line") << c.name;
        }
    }
}

// The room hears of the absence only once the account holds its start on the disk: a kill
// between the two would otherwise leave the room told of a time away the account never had.
TEST(AwaySession, TheStartIsOnTheDiskBeforeTheRoomHearsTheAnnouncement) {
    for (const bool byItself : {false, true}) {
        Away a;
        std::vector<std::size_t> startsOnDisk;  // at each line the program sends into the room
        a.world.desktop.ObserveCalls(
            [&](const platform::sim::SimDesktop::Call& c) {
                if (c.window != a.room.input || c.message != platform::msg::kSetText || c.ansi.empty()) return;
                away::AwayJournal disk(a.world.files, away::AwayJournal::PathIn(a.world.files).path);
                std::size_t starts = 0;
                for (const auto& row : disk.Load().rows)
                    starts += row.kind == away::AwayKind::kStartedByHand || row.kind == away::AwayKind::kStartedByItself;
                startsOnDisk.push_back(starts);
            },
            nullptr);
        if (byItself) {
            a.world.input.Input();
            a.session.SetStartByItself(true);
            a.world.loop.Advance(10 * kMinute + 1000);
            ASSERT_TRUE(a.session.StartedByItself());
        } else {
            a.session.Start();
        }
        ASSERT_FALSE(startsOnDisk.empty()) << byItself;
        for (const std::size_t starts : startsOnDisk) EXPECT_EQ(starts, 1u) << byItself;
    }
}
