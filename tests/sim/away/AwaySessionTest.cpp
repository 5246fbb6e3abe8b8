#include <gtest/gtest.h>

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
