// The checkers' own reader of the away journal against the program's writer: if the two drift
// apart, every check on the disk's bytes would look at nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fault/JournalBytes.h"
#include "away/AwayRecord.h"

namespace gi::testing::fault {
namespace {

away::AwayRow Row(away::AwayKind kind, std::string who, std::string text, std::int64_t utc, std::int32_t offset) {
    away::AwayRow row;
    row.kind = kind;
    row.who = std::move(who);
    row.text = std::move(text);
    row.when = {utc, offset};
    return row;
}

// Every byte the format escapes, and UTF-8.
const std::string kEscaped("/msg caf\xC3\xA9 \\ \t \r\n\0 end", 22);

TEST(JournalBytes, ReadsWhatTheProgramWritesAndNothingTorn) {
    auto started = Row(away::AwayKind::kStartedByItself, "", "", 1'797'000'000, 780);
    started.minutes = 4;
    auto open = Row(away::AwayKind::kConversationLeftOpen, "Bob", "", -5, -600);
    open.why = away::LeftOpenWhy::kWithinPeriod;
    const struct {
        away::AwayRow row;
        JournalEntry entry;
    } cases[] = {
        {started, {"auto", 1'797'000'000, 780, "", "", "4"}},
        {Row(away::AwayKind::kMessageCollected, "Dee\tTab", kEscaped, 1, 345), {"msg", 1, 345, "Dee\tTab", kEscaped, ""}},
        {open, {"open", -5, -600, "Bob", "", "period"}},
        {Row(away::AwayKind::kStartedByHand, "", "", 0, 0), {"hand", 0, 0, "", "", ""}},
    };
    std::string bytes;
    for (const auto& c : cases) bytes += away::EncodeAwayRecord(c.row);
    // A record cut short, one with a byte changed, and a whole last one without its line break.
    const std::string msg = away::EncodeAwayRecord(Row(away::AwayKind::kMessageCollected, "Eve", "/msg hi", 2, 0));
    std::string changed = msg;
    changed[changed.size() - 3] = 'X';
    bytes += msg.substr(0, msg.size() / 2) + "\n" + changed + msg.substr(0, msg.size() - 1);

    const auto entries = ReadJournal(bytes);
    ASSERT_EQ(entries.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const JournalEntry& want = cases[i].entry;
        EXPECT_EQ(entries[i].kind, want.kind) << i;
        EXPECT_EQ(entries[i].utcSeconds, want.utcSeconds) << i;
        EXPECT_EQ(entries[i].offsetMinutes, want.offsetMinutes) << i;
        EXPECT_EQ(entries[i].who, want.who) << i;
        EXPECT_EQ(entries[i].text, want.text) << i;
        EXPECT_EQ(entries[i].extra, want.extra) << i;
    }
    EXPECT_EQ(entries.back().who, "Eve");
    EXPECT_EQ(CountKind(entries, "msg"), 2u);
}

}  // namespace
}  // namespace gi::testing::fault
