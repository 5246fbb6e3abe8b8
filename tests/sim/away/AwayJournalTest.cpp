#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "away/AwayAccount.h"
#include "away/AwayJournal.h"
#include "away/AwayRecord.h"
#include "files/Crc32.h"
#include "platform/sim/SimEventLoop.h"
#include "platform/sim/SimFileSystem.h"

using namespace gi;
using away::AwayAccount;
using away::AwayJournal;
using away::AwayKind;
using away::AwayRow;
using away::LeftOpenWhy;
using Status = platform::FileRead::Status;

namespace {

std::vector<std::string> LinesOf(const AwayAccount& account) {
    std::vector<std::string> lines;
    for (const auto& row : account.Rows()) lines.push_back(account.Line(row));
    return lines;
}

AwayRow Row(AwayKind kind, std::int64_t utc, std::string who = {}, std::string text = {}) {
    AwayRow row;
    row.kind = kind;
    row.when = {utc, 60};
    row.who = std::move(who);
    row.text = std::move(text);
    return row;
}

// A row of each kind, the names and texts holding what could break a line-based file.
std::vector<AwayRow> EveryKind() {
    std::vector<AwayRow> rows = {
        Row(AwayKind::kStartedByHand, 1'797'000'000),
        Row(AwayKind::kStartedByItself, 1'797'000'060),
        Row(AwayKind::kMessageCollected, 1'797'000'120, "Ann\tLee", "/msg call me\r\nat\tsix \\n not a break"),
        Row(AwayKind::kMessageCollected, 1'797'000'121, "Zo\xC3\xAB", "/msg \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80 caf\xC3\xA9"),
        Row(AwayKind::kMessageCollected, 1'797'000'122, "", std::string("a\0b\\", 4)),
        Row(AwayKind::kConversationAnswered, 1'797'000'180, "Cy", "GJ1 3 00000000 x\nGJ1 fake record"),
        Row(AwayKind::kConversationLeftOpen, 1'797'000'240, "Dee"),
        Row(AwayKind::kConversationLeftOpen, 1'797'000'241, "Eve"),
        Row(AwayKind::kIdleLineDropped, 1'797'000'300, "Regular Scroll Idle"),
        Row(AwayKind::kConversationLeftOpen, 1'797'000'301, "Flo"),
        Row(AwayKind::kTypedTextMayBeLost, 1'797'000'302, "", "half a line\r\nwith a break"),
        Row(AwayKind::kTypedTextMayBeLost, 1'797'000'303, "Gus", "dear Gus,"),
        Row(AwayKind::kNamedYou, 1'797'000'304, "Hal", "ask Ann Lee, she knows"),
        Row(AwayKind::kStopped, -86'401),  // before 1970: a clock set wrong is still a time
    };
    rows[1].minutes = 15;
    rows[6].why = LeftOpenWhy::kWithinPeriod;
    rows[7].why = LeftOpenWhy::kAutomaticReply;
    rows[9].why = LeftOpenWhy::kReplyBegun;
    rows.back().when.utcOffsetMinutes = -330;
    return rows;
}

// A well-framed record around any payload.
std::string Framed(const std::string& payload) {
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(files::Crc32(payload)));
    return "GJ1 " + std::to_string(payload.size()) + " " + crc + " " + payload + "\n";
}

const std::string kPath = std::string(platform::sim::SimFileSystem::kUserDataFolder) + "\\away.journal";

struct Journal {
    platform::sim::SimFileSystem files;
    Journal() { files.UserDataFolder(); }
    AwayJournal::Loaded Reload() { return AwayJournal(files, kPath).Load(); }
};

}  // namespace

TEST(AwayRecord, Crc32IsTheCommonOne) {
    EXPECT_EQ(files::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(files::Crc32(""), 0u);
}

TEST(AwayJournal, EveryKindReadsBackExactlyInOrderAndEachRecordIsOneLine) {
    Journal j;
    AwayJournal journal(j.files, kPath);
    const auto rows = EveryKind();
    for (const auto& row : rows) ASSERT_TRUE(journal.Append(row).ok);
    const auto loaded = j.Reload();
    EXPECT_EQ(loaded.status, Status::kRead);
    EXPECT_EQ(loaded.damaged, 0u);
    EXPECT_EQ(loaded.rows, rows);
    const std::string bytes = j.files.Read(kPath);
    EXPECT_EQ(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')), rows.size());
    EXPECT_EQ(bytes.back(), '\n');
    // A note of the account itself is never written.
    EXPECT_FALSE(journal.Append(Row(AwayKind::kNotKept, 1, {}, "why")).ok);
    EXPECT_EQ(j.files.Read(kPath), bytes);
}

// Damage as a crash, a power cut, a disk or a person leaves it: only the damaged records go.
TEST(AwayJournal, DamagedFilesLoseOnlyTheDamagedRecords) {
    const auto rows = EveryKind();
    std::vector<std::string> records;
    for (const auto& row : rows) records.push_back(away::EncodeAwayRecord(row));
    const auto join = [&](std::size_t from, std::size_t to) {
        std::string s;
        for (std::size_t i = from; i < to; ++i) s += records[i];
        return s;
    };
    const auto rowsWithout = [&](std::vector<std::size_t> left) {
        std::vector<AwayRow> out;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (std::find(left.begin(), left.end(), i) == left.end()) out.push_back(rows[i]);
        return out;
    };
    std::string flipped = join(0, rows.size());
    flipped[records[0].size() + records[1].size() + 20] ^= 0x01;  // a bit of record 2's payload
    std::string longer = join(0, rows.size());
    longer.insert(records[0].size() + 4, "1");  // record 1's length gains a digit
    const std::string all = join(0, rows.size());
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<AwayRow> expected;
        std::size_t damaged;
    } cases[] = {
        {"whole", all, rows, 0},
        {"cut in the middle of the last record", all.substr(0, all.size() - 7), rowsWithout({rows.size() - 1}), 1},
        {"cut just after the last record's marker", join(0, 3) + "GJ1 ", std::vector<AwayRow>(rows.begin(), rows.begin() + 3), 1},
        {"only the last line break lost", all.substr(0, all.size() - 1), rows, 0},
        {"garbage only", std::string("\x00\xFF\xFEnot a journal\r\n\x01\x02", 20), {}, 2},
        {"garbage in the middle", join(0, 4) + std::string("\xFF\xFE garbage \x00\x01\n\n", 15) + join(4, rows.size()), rows, 1},
        {"garbage before a record on its line", join(0, 2) + "xx" + join(2, rows.size()), rowsWithout({2}), 1},
        {"a byte of a payload changed", flipped, rowsWithout({2}), 1},
        {"a length changed", longer, rowsWithout({1}), 1},
        {"line ends changed to CR LF", [&] {
             std::string s;
             for (char c : join(0, 2)) s += c == '\n' ? std::string("\r\n") : std::string(1, c);
             return s + join(2, rows.size());
         }(), rowsWithout({0, 1}), 2},
        {"a record of a kind a newer version wrote", join(0, 1) + Framed("fly\t1\t0\t\t\t") + join(1, rows.size()),
         [&] {
             auto expected = rows;
             AwayRow newer;
             newer.kind = AwayKind::kNewerVersion;
             newer.when = {1, 0};
             newer.text = "fly\t1\t0\t\t\t";
             expected.insert(expected.begin() + 1, newer);
             return expected;
         }(), 0},
        {"empty", "", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journal j;
        j.files.SetFile(kPath, c.bytes);
        const auto loaded = j.Reload();
        EXPECT_EQ(loaded.status, Status::kRead);
        EXPECT_EQ(loaded.rows, c.expected);
        EXPECT_EQ(loaded.damaged, c.damaged);
        // The next row lands whole after whatever the file ends with.
        AwayJournal journal(j.files, kPath);
        journal.Load();
        const AwayRow next = Row(AwayKind::kStopped, 1'797'999'999);
        ASSERT_TRUE(journal.Append(next).ok);
        auto expected = c.expected;
        expected.push_back(next);
        EXPECT_EQ(j.Reload().rows, expected);
    }
}

// Every place a crash can cut the file: what is whole stays, what was cut goes.
// A reply of the user's own read as the other side's (a handle that is not the screen name) is
// a reason for leaving a conversation open that earlier copies did not know. They share the
// file, so its record is one they read: an automatic reply, which is what they showed for it.
TEST(AwayJournal, AnOwnReplySeenAsTheirsReadsBackAndStaysARecordEarlierCopiesRead) {
    AwayRow own = Row(AwayKind::kConversationLeftOpen, 1'797'000'250, "Dee");
    own.why = LeftOpenWhy::kOwnReplySeen;
    Journal j;
    ASSERT_TRUE(AwayJournal(j.files, kPath).Append(own).ok);
    const auto loaded = j.Reload();
    ASSERT_EQ(loaded.rows, std::vector<AwayRow>{own});
    EXPECT_EQ(away::AwayRowText(loaded.rows[0]), "Left open Dee: the reply was seen as theirs (your handle may be wrong)");
    // The fields an earlier copy checks: the kind "open" and a reason it knows.
    const std::string record = away::EncodeAwayRecord(own);
    std::vector<std::string> fields;
    std::string field;
    const std::size_t kind = record.find("open\t");
    ASSERT_NE(kind, std::string::npos);
    for (const char c : record.substr(kind, record.size() - kind - 1)) {
        if (c == '\t') fields.push_back(std::exchange(field, {}));
        else field += c;
    }
    fields.push_back(field);
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields[0], "open");
    EXPECT_EQ(fields[5], "auto-reply");
    AwayRow automatic = own;
    automatic.why = LeftOpenWhy::kAutomaticReply;
    EXPECT_EQ(away::AwayRowText(automatic), "Not answered Dee: their message was an automatic reply");
}

TEST(AwayJournal, ACutAtEveryByteKeepsExactlyTheWholeRecords) {
    const auto rows = EveryKind();
    std::string all;
    std::vector<std::size_t> ends;
    for (const auto& row : rows) {
        all += away::EncodeAwayRecord(row);
        ends.push_back(all.size());
    }
    for (std::size_t cut = 0; cut <= all.size(); ++cut) {
        Journal j;
        j.files.SetFile(kPath, all.substr(0, cut));
        const auto loaded = j.Reload();
        std::size_t whole = 0;
        // A record whose line break alone is missing is whole too.
        while (whole < ends.size() && ends[whole] - 1 <= cut) ++whole;
        ASSERT_EQ(loaded.rows.size(), whole) << "cut at " << cut;
        EXPECT_TRUE(std::equal(loaded.rows.begin(), loaded.rows.end(), rows.begin())) << "cut at " << cut;
    }
}

TEST(AwayJournal, MissingUnreadableAndRefusedFilesAreSaidAndLoseNothing) {
    {
        Journal j;
        const auto loaded = j.Reload();
        EXPECT_EQ(loaded.status, Status::kMissing);
        EXPECT_TRUE(loaded.rows.empty());
    }
    {
        // A file that cannot be read: no rows and the reason; later rows are still appended,
        // and the file is never rewritten, not even past the bound.
        Journal j;
        j.files.SetFile(kPath, away::EncodeAwayRecord(Row(AwayKind::kStopped, 5)));
        j.files.SetUnreadable(kPath);
        AwayJournal journal(j.files, kPath);
        const auto loaded = journal.Load();
        EXPECT_EQ(loaded.status, Status::kUnreadable);
        EXPECT_EQ(loaded.reason, "Access denied.");
        EXPECT_TRUE(loaded.rows.empty());
        for (std::size_t i = 0; i <= AwayJournal::kMaxRows + AwayJournal::kSlack; ++i)
            ASSERT_TRUE(journal.Append(Row(AwayKind::kStartedByHand, 10)).ok);
        EXPECT_EQ(j.files.Replaces(), 0u);
        EXPECT_EQ(j.files.Read(kPath).rfind(away::EncodeAwayRecord(Row(AwayKind::kStopped, 5)), 0), 0u);
    }
    {
        // A disk that refuses the write: the append says so and the file is as it was.
        Journal j;
        AwayJournal journal(j.files, kPath);
        ASSERT_TRUE(journal.Append(Row(AwayKind::kStartedByHand, 1)).ok);
        const std::string before = j.files.Read(kPath);
        j.files.SetRefuseWrites(true);
        const auto refused = journal.Append(Row(AwayKind::kStopped, 2));
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.reason, "Disk full.");
        EXPECT_EQ(j.files.Read(kPath), before);
        EXPECT_FALSE(journal.Clear().ok);
        EXPECT_EQ(j.files.Read(kPath), before);
    }
    {
        // An append torn by a crash half-way: reported, and the rows after it are whole.
        Journal j;
        AwayJournal journal(j.files, kPath);
        ASSERT_TRUE(journal.Append(Row(AwayKind::kStartedByHand, 1)).ok);
        j.files.TearNextAppend(11);
        EXPECT_FALSE(journal.Append(Row(AwayKind::kMessageCollected, 2, "Ann", "/msg hi")).ok);
        ASSERT_TRUE(journal.Append(Row(AwayKind::kStopped, 3)).ok);
        const auto loaded = j.Reload();
        EXPECT_EQ(loaded.rows, (std::vector<AwayRow>{Row(AwayKind::kStartedByHand, 1), Row(AwayKind::kStopped, 3)}));
        EXPECT_EQ(loaded.damaged, 1u);
    }
    {
        // Nowhere to keep it at all.
        platform::sim::SimFileSystem files;
        AwayJournal journal(files, "");
        EXPECT_FALSE(journal.Append(Row(AwayKind::kStopped, 1)).ok);
        EXPECT_TRUE(journal.Load().rows.empty());
    }
}

// The account is the one copy of the rows; the journal is rewritten from it past the slack.
TEST(AwayAccount, TheNewestTenThousandRowsAreKeptAndTheFileIsRewrittenOncePastTheSlack) {
    platform::sim::SimEventLoop loop;
    Journal j;
    AwayJournal journal(j.files, kPath);
    AwayAccount account(loop, journal);
    const auto text = [](std::size_t i) { return "/msg " + std::to_string(i); };
    std::size_t n = 0;
    for (; n < AwayJournal::kMaxRows + 1; ++n) ASSERT_TRUE(account.MessageCollected("Ann", text(n)));
    auto loaded = j.Reload();
    ASSERT_EQ(loaded.rows.size(), AwayJournal::kMaxRows);
    EXPECT_EQ(loaded.rows.front().text, text(1));
    EXPECT_EQ(loaded.rows.back().text, text(AwayJournal::kMaxRows));
    EXPECT_EQ(j.files.Replaces(), 0u);

    for (; n < AwayJournal::kMaxRows + AwayJournal::kSlack; ++n) ASSERT_TRUE(account.MessageCollected("Ann", text(n)));
    EXPECT_EQ(j.files.Replaces(), 0u);
    ASSERT_TRUE(account.MessageCollected("Ann", text(n++)));  // past the slack: rewritten, then appended
    EXPECT_EQ(j.files.Replaces(), 1u);
    const std::string bytes = j.files.Read(kPath);
    EXPECT_EQ(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')), AwayJournal::kMaxRows + 1);
    loaded = j.Reload();
    ASSERT_EQ(loaded.rows.size(), AwayJournal::kMaxRows);
    EXPECT_EQ(loaded.rows.front().text, text(n - AwayJournal::kMaxRows));
    EXPECT_EQ(loaded.rows.back().text, text(n - 1));
    EXPECT_EQ(loaded.damaged, 0u);
    ASSERT_EQ(account.Rows().size(), AwayJournal::kMaxRows);
    EXPECT_EQ(account.Rows().front().text, text(n - AwayJournal::kMaxRows));

    // An account opened on a file already past the slack rewrites it at its first row.
    const auto nth = [](std::size_t i) { return Row(AwayKind::kMessageCollected, 1'797'000'000 + static_cast<std::int64_t>(i), "Ann", "/msg " + std::to_string(i)); };
    std::string big;
    for (std::size_t i = 0; i < AwayJournal::kMaxRows + AwayJournal::kSlack + 5; ++i) big += away::EncodeAwayRecord(nth(i));
    Journal k;
    k.files.SetFile(kPath, big);
    AwayJournal reopened(k.files, kPath);
    AwayAccount again(loop, reopened);
    again.Load();
    ASSERT_TRUE(again.MessageCollected("Ann", "/msg 99999"));
    EXPECT_EQ(k.files.Replaces(), 1u);
    loaded = k.Reload();
    ASSERT_EQ(loaded.rows.size(), AwayJournal::kMaxRows);
    EXPECT_EQ(loaded.rows.back().text, "/msg 99999");
    EXPECT_EQ(loaded.rows.front(), nth(AwayJournal::kSlack + 6));
}

// What the file holds beyond this version's own whole rows: damage is told in one row, and a
// newer version's rows are kept (shown as such, and written back at the rewrite).
TEST(AwayAccount, DamageIsToldInOneRowAndNewerRowsSurviveTheRewrite) {
    platform::sim::SimEventLoop loop;
    Journal j;
    const AwayRow ann = Row(AwayKind::kMessageCollected, 1'797'000'000, "Ann", "/msg hi");
    const std::string newer = Framed("fly\t1797000001\t0\tBo\tup\tnew field\textra");
    j.files.SetFile(kPath, away::EncodeAwayRecord(ann) + "GJ1 torn\n" + newer + "garbage\n");
    AwayJournal journal(j.files, kPath);
    AwayAccount account(loop, journal);
    account.Load();
    ASSERT_EQ(account.Rows().size(), 3u);
    EXPECT_EQ(account.Rows()[0], ann);
    EXPECT_EQ(away::AwayRowText(account.Rows()[1]), "(a newer version's row)");
    EXPECT_EQ(account.Rows()[1].when.utcSeconds, 1'797'000'001);
    EXPECT_EQ(away::AwayRowText(account.Rows()[2]), "2 damaged records were skipped");

    // The rewrite at the bound carries the newer row byte for byte, and no shown-only row.
    ASSERT_TRUE(journal.Rewrite(account.Rows()).ok);
    EXPECT_EQ(j.files.Read(kPath), away::EncodeAwayRecord(ann) + newer);
    account.Load();
    ASSERT_EQ(account.Rows().size(), 2u);
    EXPECT_EQ(account.Rows()[1].kind, AwayKind::kNewerVersion);
}

// One damaged record is told as surely as many, in the singular; none is not told at all.
TEST(AwayAccount, EvenOneDamagedRecordIsTold) {
    const AwayRow ann = Row(AwayKind::kMessageCollected, 1'797'000'000, "Ann", "/msg hi");
    const std::string good = away::EncodeAwayRecord(ann);
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> told;  // the shown-only rows after the records
    } cases[] = {
        {"none damaged", good, {}},
        {"one torn at the end", good + good.substr(0, good.size() / 2), {"1 damaged record was skipped"}},
        {"one changed in the middle", good + "GJ1 9 00000000 changed\n" + good, {"1 damaged record was skipped"}},
        {"two", "garbage\n" + good + "GJ1 torn\n", {"2 damaged records were skipped"}},
    };
    for (const Case& c : cases) {
        platform::sim::SimEventLoop loop;
        Journal j;
        j.files.SetFile(kPath, c.bytes);
        AwayJournal journal(j.files, kPath);
        AwayAccount account(loop, journal);
        account.Load();
        std::vector<std::string> told;
        for (const auto& row : account.Rows())
            if (away::ShownOnly(row.kind)) told.push_back(away::AwayRowText(row));
        EXPECT_EQ(told, c.told) << c.name;
    }
}

TEST(AwayJournal, ClearLeavesNoRowsOnDisk) {
    Journal j;
    AwayJournal journal(j.files, kPath);
    for (const auto& row : EveryKind()) ASSERT_TRUE(journal.Append(row).ok);
    ASSERT_TRUE(journal.Clear().ok);
    EXPECT_EQ(j.files.Read(kPath), "");
    EXPECT_TRUE(j.Reload().rows.empty());
    ASSERT_TRUE(journal.Append(Row(AwayKind::kStopped, 7)).ok);
    EXPECT_EQ(j.Reload().rows, std::vector<AwayRow>{Row(AwayKind::kStopped, 7)});
}

TEST(AwayTimeText, TodayShowsTheTimeAnotherDayTheDateInTheUsersLocalTime) {
    const std::int64_t noon = 1'797'508'800;  // 2026-12-17 12:00 UTC
    struct Case {
        platform::WallTime when, now;
        std::string shown;
    } cases[] = {
        {{noon, 0}, {noon + 3600, 0}, "12:00"},
        {{noon, 60}, {noon, 60}, "13:00"},
        {{noon + 11 * 3600 + 59 * 60 + 59, 0}, {noon - 12 * 3600, 0}, "23:59"},  // the same day, end to end
        {{noon - 12 * 3600 - 1, 0}, {noon, 0}, "2026-12-16 23:59"},
        {{noon, 0}, {noon + 12 * 3600, 0}, "2026-12-17 12:00"},                       // now the next day
        {{noon + 11 * 3600 + 30 * 60, 60}, {noon + 11 * 3600 + 30 * 60, 0}, "2026-12-18 00:30"},  // past midnight there
        {{noon - 12 * 3600, -330}, {noon, 0}, "2026-12-16 18:30"},
        {{noon, 120}, {noon, 60}, "14:00"},  // stored with the offset of its moment (summer time)
        {{-1, 0}, {noon, 0}, "1969-12-31 23:59"},
        {{951'825'600, 0}, {noon, 0}, "2000-02-29 12:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(away::AwayTimeText(c.when, c.now), c.shown) << c.when.utcSeconds;
}

// Far from UTC the local day and the UTC day differ for half of each day: "today" is the user's
// local day, for the row and for now alike, never the UTC one.
TEST(AwayTimeText, TodayIsTheLocalDayFarFromUtc) {
    const std::int64_t noon = 1'797'508'800;  // 2026-12-17 12:00 UTC
    struct Case {
        const char* name;
        platform::WallTime when, now;
        std::string shown;
    } cases[] = {
        {"UTC+13, both on the local 18th, the UTC 17th", {noon, 780}, {noon + 3600, 780}, "01:00"},
        {"UTC+13, the row on the local 18th, now on the 19th, both the UTC 18th",
         {noon + 23 * 3600 - 60, 780}, {noon + 23 * 3600 + 60, 780}, "2026-12-18 23:59"},
        {"UTC-10, the row on the local 16th, now on the 17th, both the UTC 17th", {noon - 3 * 3600, -600},
         {noon - 2 * 3600, -600}, "2026-12-16 23:00"},
        {"UTC-10, both on the local 17th, the row on the UTC 17th, now the 18th", {noon - 2 * 3600, -600},
         {noon + 13 * 3600, -600}, "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(away::AwayTimeText(c.when, c.now), c.shown) << c.name;
}

TEST(AwayAccount, RowsAreStampedOnTheClockShownAndKeptAcrossAStart) {
    platform::sim::SimEventLoop loop;
    loop.SetDate({2026, 12, 17});
    loop.SetUtcOffsetMinutes(60);
    loop.SetTimeOfDay((9 * 60 + 5) * 60'000LL);
    Journal j;
    AwayJournal journal(j.files, kPath);
    AwayAccount account(loop, journal);
    account.Load();
    std::vector<std::string> sunk;
    account.on_row = [&](const AwayRow& row) { sunk.push_back(account.Line(row)); };

    EXPECT_TRUE(account.StartedByItself(10));
    loop.Advance(60'000);
    EXPECT_TRUE(account.MessageCollected("Ann", "/msg call me\nlater"));
    EXPECT_TRUE(account.ConversationAnswered("Cy", "are you there?"));
    EXPECT_TRUE(account.ConversationLeftOpen("Cy", LeftOpenWhy::kWithinPeriod));
    EXPECT_TRUE(account.ConversationLeftOpen("Bot", LeftOpenWhy::kAutomaticReply));
    EXPECT_TRUE(account.IdleLineDropped("Chat Link Idle"));
    EXPECT_TRUE(account.ConversationLeftOpen("Di", LeftOpenWhy::kReplyBegun));
    EXPECT_TRUE(account.TypedTextMayBeLost("", "see you at\r\nsix"));
    EXPECT_TRUE(account.TypedTextMayBeLost("Di", "hold on"));
    EXPECT_TRUE(account.StartedByHand());
    EXPECT_TRUE(account.Stopped());
    const std::vector<std::string> today = {
        "09:05  Started by itself after 10 minutes away",
        "09:06  Message from Ann: /msg call me later",
        "09:06  Answered Cy: are you there?",
        "09:06  Not answered Cy: answered a short while ago already",
        "09:06  Not answered Bot: their message was an automatic reply",
        "09:06  Idle line not sent (Chat Link Idle): the host did not answer",
        "09:06  Left open for you Di: you were writing a reply",
        "09:06  A line you were typing may have been replaced: see you at six",
        "09:06  A reply you were typing to Di may have been replaced: hold on",
        "09:06  Started",
        "09:06  Stopped",
    };
    EXPECT_EQ(LinesOf(account), today);
    EXPECT_EQ(sunk, today);
    EXPECT_EQ(account.Rows()[0].when.utcSeconds % 86400, (8 * 60 + 5) * 60);  // kept in UTC

    // The next day, after a restart: the same rows from the disk, now with their date.
    loop.Advance(24 * 3600'000LL);
    AwayJournal again(j.files, kPath);
    AwayAccount restarted(loop, again);
    restarted.Load();
    ASSERT_EQ(restarted.Rows().size(), today.size());
    EXPECT_EQ(LinesOf(restarted)[0], "2026-12-17 09:05  Started by itself after 10 minutes away");
    EXPECT_EQ(LinesOf(restarted).back(), "2026-12-17 09:06  Stopped");
    EXPECT_TRUE(restarted.Clear());
    EXPECT_TRUE(restarted.Rows().empty());
    EXPECT_TRUE(j.Reload().rows.empty());
}

TEST(AwayAccount, AJournalThatCannotBeWrittenIsToldOnceUntilItWorksAgain) {
    platform::sim::SimEventLoop loop;
    Journal j;
    AwayJournal journal(j.files, kPath);
    AwayAccount account(loop, journal);
    int sunk = 0;
    account.on_row = [&](const AwayRow&) { ++sunk; };
    j.files.SetRefuseWrites(true);
    EXPECT_FALSE(account.MessageCollected("Ann", "/msg one"));
    EXPECT_FALSE(account.MessageCollected("Bob", "/msg two"));
    j.files.SetRefuseWrites(false);
    EXPECT_TRUE(account.MessageCollected("Cy", "/msg three"));
    j.files.SetRefuseWrites(true);
    EXPECT_FALSE(account.Stopped());
    std::vector<std::string> shown;
    for (const auto& row : account.Rows()) shown.push_back(away::AwayRowText(row));
    EXPECT_EQ(shown, (std::vector<std::string>{"Not kept on disk: Disk full.", "Message from Ann: /msg one",
                                               "Message from Bob: /msg two", "Message from Cy: /msg three",
                                               "Not kept on disk: Disk full.", "Stopped"}));
    EXPECT_EQ(sunk, 6);
    // On disk: only what the disk took.
    j.files.SetRefuseWrites(false);
    const auto loaded = j.Reload();
    ASSERT_EQ(loaded.rows.size(), 1u);
    EXPECT_EQ(loaded.rows[0].who, "Cy");

    // A journal that cannot be read is said in the account at the start.
    j.files.SetUnreadable(kPath);
    AwayJournal unreadable(j.files, kPath);
    AwayAccount later(loop, unreadable);
    later.Load();
    ASSERT_EQ(later.Rows().size(), 1u);
    EXPECT_EQ(away::AwayRowText(later.Rows()[0]), "Not kept on disk: the earlier account could not be read: Access denied.");
}

TEST(AwayAccount, AtMostTheNewestTenThousandRowsAreHeld) {
    platform::sim::SimEventLoop loop;
    Journal j;
    AwayJournal journal(j.files, kPath);
    AwayAccount account(loop, journal);
    for (std::size_t i = 0; i <= AwayJournal::kMaxRows; ++i) account.MessageCollected("Ann", std::to_string(i));
    ASSERT_EQ(account.Rows().size(), AwayJournal::kMaxRows);
    EXPECT_EQ(account.Rows().front().text, "1");
    EXPECT_EQ(account.Rows().back().text, std::to_string(AwayJournal::kMaxRows));
}
