// The settings catalogue: one reading of a minutes box for what is typed and what is stored, the
// one write in the file format of earlier versions, and the value read once at the start.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "program/ProgramFixture.h"
#include "afk/Form3.h"
#include "files/KeptSettings.h"
#include "files/ProfileString.h"
#include "files/SettingWrite.h"
#include "files/SettingsCatalogue.h"
#include "files/UserSettings.h"
#include "host/sim/SimWorld.h"

using namespace gi;
using files::SettingId;

namespace {

std::string SettingsPath(host::sim::SimWorld& w) { return files::UserSettingsFile(w.files).path; }

}  // namespace

// Each text in both minutes boxes, typed (no number keeps the box's last good number, 3 here)
// and stored (no number is the default, 10): a number reads the same either way.
TEST(SettingsCatalogue, AMinutesBoxReadsAlikeTypedOrStored) {
    struct Case {
        std::string text;
        std::optional<int> period;  // 0 to 1440; nothing: no number
        std::optional<int> away;    // 1 to 240
    } cases[] = {
        {"10", 10, 10},
        {"0", 0, 1},
        {"-5", 0, 1},
        {"-0", 0, 1},
        {"+5", 5, 5},
        {" 7 ", 7, 7},
        {"\t25", 25, 25},
        {"007", 7, 7},
        {"240", 240, 240},
        {"1000", 1000, 240},
        {"1440", 1440, 240},
        {"1441", 1440, 240},
        {"99999999999999999999", 1440, 240},
        {"-99999999999999999999", 0, 1},
        {"", std::nullopt, std::nullopt},
        {"ten", std::nullopt, std::nullopt},
        {"2.5", std::nullopt, std::nullopt},
        {"5 min", std::nullopt, std::nullopt},
        {"- 5", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {"\xC2\xB2", std::nullopt, std::nullopt},      // a superscript two
        {"\xEF\xBC\x95", std::nullopt, std::nullopt},  // a full-width five
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        EXPECT_EQ(files::MinutesFromText(c.text, SettingId::AfkReplyPeriod, 3), c.period.value_or(3));
        EXPECT_EQ(files::MinutesFromText(c.text, SettingId::AwayMinutes, 3), c.away.value_or(3));

        host::sim::SimWorld w;
        w.profile.SetFile(SettingsPath(w), "[afk]\r\nreplyperiod=" + c.text + "\r\nawayminutes=" + c.text + "\r\n");
        const auto kept = files::KeptSettings::Read(w.platform);
        EXPECT_EQ(kept.Minutes(SettingId::AfkReplyPeriod), c.period.value_or(10));
        EXPECT_EQ(kept.Minutes(SettingId::AwayMinutes), c.away.value_or(10));
    }
}

// Every row written through the one write: the file holds exactly what earlier versions wrote
// (sections in the order first written, the stored form of files/SettingText.h), the handle
// goes to Win.ini, and the read at the next start gives every value back.
TEST(SettingsCatalogue, EveryRowIsWrittenInTheFileFormatOfEarlierVersionsAndReadBack) {
    host::sim::SimWorld w;
    const files::KeptSettings none = files::KeptSettings::Read(w.platform);
    for (const auto& row : files::kSettingsCatalogue)
        EXPECT_EQ(none.Value(row.id), files::DefaultValue(row)) << row.key;
    EXPECT_EQ(none.Minutes(SettingId::AfkReplyPeriod), 10);
    EXPECT_EQ(none.Minutes(SettingId::AwayMinutes), 10);
    EXPECT_FALSE(none.Flag(SettingId::AfkRespond));

    struct Case {
        SettingId id;
        files::SettingValue value;
        files::SettingValue readBack;
    } cases[] = {
        {SettingId::AfkReason, std::string(" gone\r\nfishing \xF0\x9F\x8E\xA3"), std::string(" gone\r\nfishing \xF0\x9F\x8E\xA3")},
        {SettingId::AfkRespond, true, true},
        {SettingId::AfkReplyPeriod, 100'000, 1440},
        {SettingId::AwayStart, false, false},
        {SettingId::AwayMinutes, 0, 1},
        {SettingId::AfkNamedLines, false, false},
        {SettingId::ChatLinkLink, std::string("http://pages.invalid/a b"), std::string("http://pages.invalid/a b")},
        {SettingId::ChatLinkText, std::string("\"my\" page"), std::string("\"my\" page")},
        {SettingId::RegularLine1, std::string("back\\slash\tand tab"), std::string("back\\slash\tand tab")},
        {SettingId::RegularLine2, std::string(""), std::string("")},
        {SettingId::RequestItem, std::string("a lamp"), std::string("a lamp")},
        {SettingId::RequestResponse, std::string("*lamp*"), std::string("*lamp*")},
        {SettingId::Handle, std::string("Ann"), std::string("Ann")},
    };
    static_assert(std::size(cases) == files::kSettingCount, "a case for every row");
    for (const auto& c : cases)
        EXPECT_TRUE(files::WriteStoredSetting(w.platform, c.id, files::StoredText(files::CatalogueRow(c.id), c.value)).ok)
            << files::CatalogueRow(c.id).key;

    EXPECT_EQ(w.profile.File(SettingsPath(w)),
              "[afk]\r\nreason=\\x20gone\\r\\nfishing \\xf0\\x9f\\x8e\\xa3\r\nrespond=1\r\nreplyperiod=1440\r\n"
              "awaystart=0\r\nawayminutes=1\r\nnamedlines=0\r\n"
              "[chatlink]\r\nlink=http://pages.invalid/a b\r\ntext=\\x22my\" page\r\n"
              "[regular]\r\nline1=back\\\\slash\\tand tab\r\nline2=\r\n"
              "[request]\r\nitem=a lamp\r\nresponse=*lamp*\r\n");
    EXPECT_EQ(w.profile.File(files::kProfileFile), "[what]\r\nwhat=Ann\r\n");

    const files::KeptSettings next = files::KeptSettings::Read(w.platform);
    for (const auto& c : cases) {
        if (c.id == SettingId::Handle) continue;  // read afresh where it is used
        EXPECT_EQ(next.Value(c.id), c.readBack) << files::CatalogueRow(c.id).key;
    }
    EXPECT_EQ(files::ReadUserHandle(w.profile, w.desktop.Codec()), "Ann");
    // A read of some rows leaves the others at their defaults.
    const auto some = files::KeptSettings::Read(w.platform, {SettingId::AfkRespond, SettingId::RegularLine1});
    EXPECT_TRUE(some.Flag(SettingId::AfkRespond));
    EXPECT_EQ(some.Text(SettingId::RegularLine1), "back\\slash\tand tab");
    EXPECT_EQ(some.Text(SettingId::RequestItem), "");
    EXPECT_EQ(some.Minutes(SettingId::AfkReplyPeriod), 10);

    // The handle keeps its own refusals; the one stored stays.
    EXPECT_FALSE(files::WriteSetting(w.platform, SettingId::Handle, std::string("Ann\r\nLee")).ok);
    EXPECT_EQ(files::ReadUserHandle(w.profile, w.desktop.Codec()), "Ann");
}

// A setting written while the program runs is held by the value read at the start, also when
// the file refused it: a window made later shows it, and the next start reads what was stored.
TEST(SettingsCatalogue, TheValueReadAtTheStartHoldsWhatIsWrittenStoredOrNot) {
    host::sim::SimWorld w;
    files::KeptSettings kept = files::KeptSettings::Read(w.platform);
    ASSERT_TRUE(kept.Write(w.platform, SettingId::RegularLine1, std::string("brb")).ok);
    ASSERT_TRUE(kept.Write(w.platform, SettingId::AwayMinutes, 1000).ok);
    EXPECT_EQ(kept.Text(SettingId::RegularLine1), "brb");
    EXPECT_EQ(kept.Minutes(SettingId::AwayMinutes), 240);  // held as it reads back

    w.profile.SetReadOnly(SettingsPath(w));
    const auto refused = kept.Write(w.platform, SettingId::RegularLine1, std::string("back soon"));
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.reason.empty());
    EXPECT_EQ(kept.Text(SettingId::RegularLine1), "back soon");
    EXPECT_EQ(files::KeptSettings::Read(w.platform).Text(SettingId::RegularLine1), "brb");
}

// The away keys an earlier version left in Win.ini are moved by the program's one read at its
// making: the machine watches from the start, and Win.ini keeps only the handle.
TEST(SettingsCatalogue, TheProgramsReadAtItsStartMovesTheAwayKeysOutOfWinIni) {
    host::sim::SimWorld w{"Ann"};
    w.profile.SetFile(files::kProfileFile, "[what]\r\nwhat=Ann\r\nawaystart=1\r\nawayminutes=3\r\n");
    forms::headless::HeadlessBackend backend{w.desktop, w.loop};
    app::Program p{w.platform, backend};
    EXPECT_EQ(w.profile.File(files::kProfileFile), "[what]\r\nwhat=Ann\r\n");
    EXPECT_EQ(w.profile.File(SettingsPath(w)), "[afk]\r\nawaystart=1\r\nawayminutes=3\r\n");
    EXPECT_TRUE(p.Settings().Flag(SettingId::AwayStart));
    EXPECT_EQ(p.Settings().Minutes(SettingId::AwayMinutes), 3);

    w.host.OpenChatRoom("Lobby");
    p.Start();
    p.Splash().KeyPress();
    w.loop.Advance(4 * 60'000);
    EXPECT_TRUE(p.Away().StartedByItself());  // its window never opened
    EXPECT_TRUE(p.Away().Scanning());

    // A read of only one of the two away rows moves nothing: the move takes both or none.
    host::sim::SimWorld half{"Ann"};
    const std::string old = "[what]\r\nwhat=Ann\r\nawaystart=1\r\nawayminutes=3\r\n";
    half.profile.SetFile(files::kProfileFile, old);
    EXPECT_EQ(files::KeptSettings::Read(half.platform, {SettingId::AwayMinutes}).Minutes(SettingId::AwayMinutes), 10);
    EXPECT_EQ(half.profile.File(files::kProfileFile), old);
}
