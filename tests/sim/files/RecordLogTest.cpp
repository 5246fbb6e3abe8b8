#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "away/AwayJournal.h"
#include "away/AwayRecord.h"
#include "files/KeptChatLog.h"
#include "files/RecordLog.h"
#include "files/UserFolder.h"
#include "platform/sim/SimFileSystem.h"

using namespace gi;
using away::AwayKind;
using away::AwayRow;
using away::LeftOpenWhy;

namespace {

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(GI_SOURCE_DIR) + "/tests/sim/files/written-by-1.0.0/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

platform::WallTime At(std::int64_t s, std::int32_t offset) { return {1798675200 + s, offset}; }

struct Reported final : files::RecordReader::Reporter {
    std::vector<std::size_t> lines;
    void Corruption(std::size_t bytes, std::string_view) override { lines.push_back(bytes); }
};

}  // namespace

// The files a user already has were written by 1.0.0: they read the same, and what this version
// writes of the same rows is the same bytes, so a user can go back and forth between versions.
TEST(RecordLog, FilesWrittenByTheFirstReleaseReadTheSameAndAreWrittenByteForByte) {
    const std::string journalBytes = Fixture("away.journal");
    ASSERT_FALSE(journalBytes.empty());
    platform::sim::SimFileSystem disk;
    const std::string journalPath = away::AwayJournal::PathIn(disk).path;
    disk.SetFile(journalPath, journalBytes);
    away::AwayJournal journal(disk, journalPath);
    const auto loaded = journal.Load();
    EXPECT_EQ(loaded.damaged, 0u);
    const std::vector<AwayRow> expected = {
        {AwayKind::kStartedByHand, At(0, 60), "", "", 0, LeftOpenWhy::kWithinPeriod},
        {AwayKind::kMessageCollected, At(5, 60), "Ann Lee", "/msg back soon?\ttab \\ slash", 0, LeftOpenWhy::kWithinPeriod},
        {AwayKind::kConversationAnswered, At(9, 60), "Bob", "hi\r\nthere \xE2\x80\x94 caf\xC3\xA9", 0, LeftOpenWhy::kWithinPeriod},
        {AwayKind::kConversationLeftOpen, At(12, 60), "Bob", "", 0, LeftOpenWhy::kWithinPeriod},
        {AwayKind::kConversationLeftOpen, At(13, 60), "Cy", "", 0, LeftOpenWhy::kAutomaticReply},
        {AwayKind::kConversationLeftOpen, At(14, 60), "Di", "", 0, LeftOpenWhy::kReplyBegun},
        {AwayKind::kConversationLeftOpen, At(15, 60), "Ed", "", 0, LeftOpenWhy::kOwnReplySeen},
        {AwayKind::kIdleLineDropped, At(20, 60), "Regular Scroll Idle", "", 0, LeftOpenWhy::kWithinPeriod},
        {AwayKind::kTypedTextMayBeLost, At(21, 60), "", std::string("half a li\0ne", 12), 0, LeftOpenWhy::kWithinPeriod},
        {AwayKind::kNamedYou, At(22, 60), "Fay", "Me, are you there?", 0, LeftOpenWhy::kWithinPeriod},
        {AwayKind::kStopped, At(30, 60), "", "", 0, LeftOpenWhy::kWithinPeriod},
        {AwayKind::kStartedByItself, At(4000, 60), "", "", 10, LeftOpenWhy::kWithinPeriod},
        {AwayKind::kNewerVersion, At(4100, 60), "", "future\t1798679300\t60\tGus\tsomething new\t", 0, LeftOpenWhy::kWithinPeriod},
    };
    EXPECT_EQ(loaded.rows, expected);
    std::string rewritten;
    for (const AwayRow& row : loaded.rows) rewritten += away::EncodeAwayRecord(row);
    EXPECT_EQ(rewritten, journalBytes);

    const std::string chatBytes = Fixture(files::KeptChatLog::kFileName);
    const std::string chatPath = files::KeptChatLog::PathIn(disk).path;
    disk.SetFile(chatPath, chatBytes);
    files::KeptChatLog kept(disk, chatPath);
    const std::vector<files::RecordedLine> unsaved = {{At(100, -300), "Bob", "hello\troom \\ \xC3\xA9"},
                                                      {At(101, -300), "Cy", "line\r\nbreak"}};
    EXPECT_EQ(kept.Leftover(), unsaved);
    EXPECT_EQ(kept.Damaged(), 0u);
    std::string tail;
    for (const auto& line : unsaved) tail += files::EncodeRecordedLine(line);
    EXPECT_EQ(chatBytes.substr(chatBytes.size() - tail.size()), tail);
}

// The reader tells its reporter of each line it skips, and only of those.
TEST(RecordLog, TheReaderReportsEachDamagedLineAndGoesOnAtTheNext) {
    const std::string a = files::FrameRecord("GX1 ", "alpha"), b = files::FrameRecord("GX1 ", "b\tc");
    std::string changed = a;
    changed[changed.size() - 2] = 'A';
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> payloads;
        std::vector<std::size_t> reported;  // each damaged line's bytes
    } cases[] = {
        {"whole records", a + b, {"alpha", "b\tc"}, {}},
        {"an empty file", "", {}, {}},
        {"empty lines between", "\n" + a + "\n\n" + b, {"alpha", "b\tc"}, {}},
        {"the last line break lost", a + b.substr(0, b.size() - 1), {"alpha", "b\tc"}, {}},
        {"a torn last record", a + b.substr(0, 9), {"alpha"}, {9}},
        {"a changed byte", changed + b, {"b\tc"}, {a.size() - 1}},
        {"another file's record", files::FrameRecord("GY1 ", "alpha") + b, {"b\tc"}, {a.size() - 1}},
        {"garbage between", a + "garbage\n" + b, {"alpha", "b\tc"}, {7}},
        {"a length past the bound", "GX1 999999999 00000000 x\n" + b, {"b\tc"}, {24}},
    };
    for (const auto& c : cases) {
        Reported reported;
        files::RecordReader reader(c.bytes, "GX1 ", &reported);
        std::vector<std::string> payloads;
        while (const auto payload = reader.ReadRecord()) payloads.emplace_back(*payload);
        EXPECT_EQ(payloads, c.payloads) << c.what;
        EXPECT_EQ(reported.lines, c.reported) << c.what;
    }
}

// After a torn end or a failed append the next record starts a line of its own, so the torn
// part costs only itself.
TEST(RecordLog, TheWriterNeverContinuesATornEnd) {
    platform::sim::SimFileSystem disk;
    const std::string path = files::UserFilePath(disk, "test.log").path;
    const std::string whole = files::FrameRecord("GX1 ", "one");
    disk.SetFile(path, whole + whole.substr(0, 6));
    files::RecordWriter writer(disk, path, "GX1 ", "nowhere");
    writer.ContinueAfter(disk.Read(path));
    ASSERT_TRUE(writer.AddRecord("two").ok);
    disk.TearNextAppend(4);
    EXPECT_FALSE(writer.AddRecord("three").ok);
    ASSERT_TRUE(writer.AddRecord("four").ok);

    Reported reported;
    const std::string bytes = disk.Read(path);
    files::RecordReader reader(bytes, "GX1 ", &reported);
    std::vector<std::string> payloads;
    while (const auto payload = reader.ReadRecord()) payloads.emplace_back(*payload);
    EXPECT_EQ(payloads, (std::vector<std::string>{"one", "two", "four"}));
    EXPECT_EQ(reported.lines, (std::vector<std::size_t>{6, 4}));

    files::RecordWriter nowhere(disk, "", "GX1 ", "There is nowhere to keep it.");
    const auto refused = nowhere.AddRecord("x");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.reason, "There is nowhere to keep it.");
}
