#include <gtest/gtest.h>

#include <string>

#include "program/ProgramFixture.h"
#include "files/KeptSettings.h"
#include "files/ProfileString.h"
#include "files/SettingText.h"
#include "files/SettingWrite.h"
#include "files/SettingsCatalogue.h"
#include "files/UserSettings.h"
#include "host/sim/SimWorld.h"
#include "idlers/Form4.h"
#include "idlers/Form5.h"
#include "idlers/Form7.h"

using namespace gi;
using files::SettingId;

namespace {

std::string SettingsPath(host::sim::SimWorld& w) { return files::UserSettingsFile(w.files).path; }

}  // namespace

TEST(UserSettings, TheFileIsInTheUsersOwnFolderMadeWhenMissing) {
    host::sim::SimWorld w;
    EXPECT_FALSE(w.files.IsFolder(platform::sim::SimFileSystem::kUserDataFolder));
    const auto file = files::UserSettingsFile(w.files);
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(file.path, std::string(platform::sim::SimFileSystem::kUserDataFolder) + "\\settings.ini");
    EXPECT_TRUE(w.files.IsFolder(platform::sim::SimFileSystem::kUserDataFolder));

    // A file in the folder's place: nothing is read, a write says why.
    host::sim::SimWorld blocked;
    blocked.files.SetFile(platform::sim::SimFileSystem::kUserDataFolder, "x");
    EXPECT_EQ(files::ReadUserSetting(blocked.platform, "afk", "reason"), std::nullopt);
    const auto refused = files::WriteUserSetting(blocked.platform, "afk", "reason", "out");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.reason, "File exists.");
    EXPECT_EQ(files::KeptSettings::Read(blocked.platform).Minutes(SettingId::AfkReplyPeriod),
              files::CatalogueRow(SettingId::AfkReplyPeriod).defaultValue);
}

// Whatever a person types reads back exactly: the file holds it as printable ASCII, whatever
// the code page, with nothing the profile reader trims, unquotes or ends a line at.
TEST(UserSettings, AnyTextReadsBackExactlyAndTheFileStaysPlainAscii) {
    std::string longest;
    while (longest.size() < files::kLongestSetting) longest += "Zo\xC3\xAB ";  // 4 bytes each, a 2-byte character
    const std::string values[] = {
        "",
        "out for lunch, back at 2",
        "  blanks at both ends  ",
        "\"quoted\"",
        "'single'",
        "\"",
        "a=b;c[d]=e",
        "[afk]",
        "two\r\nlines\nand\rmore",
        "tab\there",
        "back\\slash\\",
        "\\x41 is not an A here, nor \\n a break",
        "Zo\xC3\xAB caf\xC3\xA9",
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x98\x80",
        std::string("a\0b", 3),
        "\x7F\x01",
        "\xFF\xFE not UTF-8",
        longest.substr(0, files::kLongestSetting),
    };
    for (const auto& value : values) {
        SCOPED_TRACE("'" + value.substr(0, 40) + "'");
        host::sim::SimWorld w;
        ASSERT_TRUE(files::WriteUserSetting(w.platform, "afk", "reason", value).ok);
        EXPECT_EQ(files::ReadUserSetting(w.platform, "afk", "reason"), value);
        for (const char c : w.profile.File(SettingsPath(w)))
            ASSERT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F)) << static_cast<int>(c);
    }
    // Longer than kept: cut at the end of a whole character.
    host::sim::SimWorld w;
    const std::string tooLong = std::string(files::kLongestSetting - 1, 'a') + "\xC3\xAB" + std::string(100'000, 'b');
    ASSERT_TRUE(files::WriteUserSetting(w.platform, "regular", "line1", tooLong).ok);
    EXPECT_EQ(files::ReadUserSetting(w.platform, "regular", "line1"), std::string(files::kLongestSetting - 1, 'a'));
    // Bytes that are no UTF-8 are cut at the bound as well, not thrown away: a character is four
    // bytes at most, so the cut goes back three at most.
    const std::string noUtf8(5'000, '\x80');
    ASSERT_TRUE(files::WriteUserSetting(w.platform, "regular", "line2", noUtf8).ok);
    EXPECT_EQ(files::ReadUserSetting(w.platform, "regular", "line2"), noUtf8.substr(0, files::kLongestSetting - 3));
}

TEST(UserSettings, AFileEditedByHandReadsAsWritten) {
    struct Case {
        std::string stored;
        std::string read;
    } cases[] = {
        {"C:\\Users\\Ann\\file", "C:\\Users\\Ann\\file"},  // backslashes that escape nothing stay
        {"C:\\temp", "C:\temp"},                          // but \t is a tab
        {"Zo\\xc3\\xab", "Zo\xC3\xAB"},
        {"Zo\\xC3\\xAB", "Zo\xC3\xAB"},
        {"Zo\\XC3", "Zo\\XC3"},
        {"bad \\xZZ and \\x4", "bad \\xZZ and \\x4"},
        {"ends in \\", "ends in \\"},
        {"  trimmed by the reader  ", "trimmed by the reader"},
        {"\"unquoted by the reader\"", "unquoted by the reader"},
    };
    for (const auto& c : cases) {
        host::sim::SimWorld w;
        w.profile.SetFile(SettingsPath(w), "[afk]\r\nreason=" + c.stored + "\r\n");
        EXPECT_EQ(files::KeptSettings::Read(w.platform).Text(SettingId::AfkReason), c.read) << c.stored;
    }
}

// The AFK window's five rows (SettingsCatalogueTest holds the minutes' defaults and the reading
// of a stored number at its bounds and past them).
TEST(UserSettings, AfkSettingsRoundTripAndHaveDefaultsAndBounds) {
    host::sim::SimWorld w;
    const auto none = files::KeptSettings::Read(w.platform);
    EXPECT_EQ(none.Text(SettingId::AfkReason), "");
    EXPECT_FALSE(none.Flag(SettingId::AwayStart));

    ASSERT_TRUE(files::WriteSetting(w.platform, SettingId::AfkReason, std::string("gone\r\nfishing \xF0\x9F\x8E\xA3")).ok);
    ASSERT_TRUE(files::WriteSetting(w.platform, SettingId::AfkRespond, true).ok);
    ASSERT_TRUE(files::WriteSetting(w.platform, SettingId::AfkReplyPeriod, 25).ok);
    ASSERT_TRUE(files::WriteSetting(w.platform, SettingId::AwayStart, true).ok);
    ASSERT_TRUE(files::WriteSetting(w.platform, SettingId::AwayMinutes, 45).ok);
    const auto back = files::KeptSettings::Read(w.platform);
    EXPECT_EQ(back.Text(SettingId::AfkReason), "gone\r\nfishing \xF0\x9F\x8E\xA3");
    EXPECT_TRUE(back.Flag(SettingId::AfkRespond));
    EXPECT_EQ(back.Minutes(SettingId::AfkReplyPeriod), 25);
    EXPECT_TRUE(back.Flag(SettingId::AwayStart));
    EXPECT_EQ(back.Minutes(SettingId::AwayMinutes), 45);
    EXPECT_EQ(w.profile.File(files::kProfileFile), "");  // nothing of it in Win.ini

    struct Case {
        std::string stored;
        int period;
    } periods[] = {{"-4", 0}, {"1", 1}, {" 30 ", 30}, {"ten", 10}};
    for (const auto& c : periods) {
        w.profile.SetFile(SettingsPath(w), "[afk]\r\nreplyperiod=" + c.stored + "\r\nrespond=yes\r\n");
        const auto read = files::KeptSettings::Read(w.platform);
        EXPECT_EQ(read.Minutes(SettingId::AfkReplyPeriod), c.period) << c.stored;
        EXPECT_FALSE(read.Flag(SettingId::AfkRespond));  // only "1" ticks it
    }
    // 0 answers every conversation: kept as 0, not raised to a minute.
    ASSERT_TRUE(files::WriteSetting(w.platform, SettingId::AfkReplyPeriod, 0).ok);
    EXPECT_EQ(files::KeptSettings::Read(w.platform).Minutes(SettingId::AfkReplyPeriod), 0);

    // A settings file that cannot be written: each write comes back refused, with its reason.
    w.profile.SetReadOnly(SettingsPath(w));
    const auto refused = files::WriteSetting(w.platform, SettingId::AfkReason, std::string("x"));
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.reason.empty());
    EXPECT_FALSE(files::WriteSetting(w.platform, SettingId::AwayStart, false).ok);
}

// The away keys of earlier versions in Win.ini are read once, moved, and removed there; the
// handle stays.
TEST(UserSettings, TheAwayKeysMoveOutOfWinIniOnceAndTheHandleStays) {
    const auto read = [](host::sim::SimWorld& world) { return files::KeptSettings::Read(world.platform); };
    host::sim::SimWorld w;
    w.profile.SetFile(files::kProfileFile, "[fonts]\r\n[what]\r\nwhat=Ann\r\nawaystart=1\r\nawayminutes=3\r\n[mail]\r\nMAPI=1\r\n");
    const auto moved = read(w);
    EXPECT_TRUE(moved.Flag(SettingId::AwayStart));
    EXPECT_EQ(moved.Minutes(SettingId::AwayMinutes), 3);
    EXPECT_EQ(w.profile.File(files::kProfileFile), "[fonts]\r\n[what]\r\nwhat=Ann\r\n[mail]\r\nMAPI=1\r\n");
    EXPECT_EQ(w.profile.File(SettingsPath(w)), "[afk]\r\nawaystart=1\r\nawayminutes=3\r\n");
    EXPECT_EQ(files::ReadUserHandle(w.profile, w.desktop.Codec()), "Ann");

    // Keys an older version wrote there again later are not read: the person's settings rule.
    w.profile.SetFile(files::kProfileFile, "[what]\r\nwhat=Ann\r\nawaystart=0\r\nawayminutes=99\r\n");
    EXPECT_EQ(read(w).Minutes(SettingId::AwayMinutes), 3);

    // Only one of the two there: the other is its default.
    host::sim::SimWorld half;
    half.profile.SetFile(files::kProfileFile, "[what]\r\nwhat=Ann\r\nawayminutes=7\r\n");
    const auto halfRead = read(half);
    EXPECT_FALSE(halfRead.Flag(SettingId::AwayStart));
    EXPECT_EQ(halfRead.Minutes(SettingId::AwayMinutes), 7);
    EXPECT_EQ(read(half).Minutes(SettingId::AwayMinutes), 7);  // and so it reads from settings.ini
    EXPECT_EQ(half.profile.File(files::kProfileFile), "[what]\r\nwhat=Ann\r\n");

    // A settings file that cannot be written: the values are used and stay in Win.ini, to be
    // moved at a later start.
    host::sim::SimWorld stuck;
    const std::string old = "[what]\r\nwhat=Ann\r\nawaystart=1\r\nawayminutes=3\r\n";
    stuck.profile.SetFile(files::kProfileFile, old);
    stuck.profile.SetReadOnly(SettingsPath(stuck));
    EXPECT_EQ(read(stuck).Minutes(SettingId::AwayMinutes), 3);
    EXPECT_EQ(stuck.profile.File(files::kProfileFile), old);
    stuck.profile.SetReadOnly(SettingsPath(stuck), false);
    EXPECT_EQ(read(stuck).Minutes(SettingId::AwayMinutes), 3);
    EXPECT_EQ(stuck.profile.File(files::kProfileFile), "[what]\r\nwhat=Ann\r\n");
}

// The settings file refuses a write and takes the next (another program held it a moment): the
// move out of Win.ini is whole or not made at all. While a store is refused the old keys stay
// there and every value is used all the same; the first start whose stores all go moves them.
TEST(UserSettings, AMoveOutOfWinIniThatLostOneStoreRemovesNothing) {
    const std::string old = "[what]\r\nwhat=Ann\r\nawaystart=1\r\nawayminutes=3\r\n";
    for (const int refused : {1, 2}) {
        host::sim::SimWorld w;
        w.profile.SetFile(files::kProfileFile, old);
        w.profile.RefuseNextWrites(SettingsPath(w), refused);
        // A refusal ends that start's move: each start meets one.
        for (int start = 0; start < refused; ++start) {
            const auto read = files::KeptSettings::Read(w.platform);
            EXPECT_TRUE(read.Flag(SettingId::AwayStart)) << refused;
            EXPECT_EQ(read.Minutes(SettingId::AwayMinutes), 3) << refused;
            EXPECT_EQ(w.profile.File(files::kProfileFile), old) << refused;
        }
        const auto moved = files::KeptSettings::Read(w.platform);
        EXPECT_TRUE(moved.Flag(SettingId::AwayStart)) << refused;
        EXPECT_EQ(moved.Minutes(SettingId::AwayMinutes), 3) << refused;
        EXPECT_EQ(w.profile.File(files::kProfileFile), "[what]\r\nwhat=Ann\r\n") << refused;
        EXPECT_EQ(w.profile.File(SettingsPath(w)), "[afk]\r\nawaystart=1\r\nawayminutes=3\r\n") << refused;
    }
}

// What the person typed into an idler is on its window at the next start of the program.
TEST(UserSettings, IdlersPutBackWhatWasTypedAtTheLastStart) {
    gi::testing::SimProgram first;
    first.StartToWelcome("Bob");
    const std::string hostile = "brb \xE6\x97\xA5\xE6\x9C\xAC\r\n\"x\" ";
    first.ChooseIdleOption("mnu_regular");
    first.program.Regular().Text1.TextFromUser(hostile);
    first.program.Regular().Text2.TextFromUser("line two");
    first.program.Regular().Command1.Click();
    first.ChooseIdleOption("mnu_chatlink");
    first.program.ChatLink().Text1.TextFromUser("http://example.com/a b");
    first.program.ChatLink().Text2.TextFromUser("my page");
    first.program.ChatLink().Command1.Click();
    first.ChooseIdleOption("mnu_requestidle");
    first.program.Request().Text1.TextFromUser("a lamp");
    first.program.Request().Text2.TextFromUser("*lamp*");
    first.program.Request().SSCommand1.Click();
    // Typed after the start and never started with: not kept.
    first.program.Request().Text1.TextFromUser("a chair");

    // The next run on the same machine and user.
    forms::headless::HeadlessBackend forms{first.world.desktop, first.world.loop};
    app::Program next{first.world.platform, forms};
    EXPECT_EQ(next.Regular().Text1.Text(), hostile);
    EXPECT_EQ(next.Regular().Text2.Text(), "line two");
    EXPECT_EQ(next.ChatLink().Text1.Text(), "http://example.com/a b");
    EXPECT_EQ(next.ChatLink().Text2.Text(), "my page");
    EXPECT_EQ(next.Request().Text1.Text(), "a lamp");
    EXPECT_EQ(next.Request().Text2.Text(), "*lamp*");

    // Another user of the machine has folders of their own: a fresh world shows empty boxes.
    gi::testing::SimProgram other;
    EXPECT_EQ(other.program.Regular().Text1.Text(), "");
}
