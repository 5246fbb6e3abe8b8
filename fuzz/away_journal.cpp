// A whole away journal loaded from the disk, whatever it holds (raw bytes, or records framed as
// the journal frames them: fuzz/Framed.h), and the rewrite at its bound:
// the file holds as many lines as the bound allows before the fuzzed bytes, so the first append
// rewrites it as the rows that were read, and then every one of them reads back.
#include <deque>
#include <string>
#include <vector>

#include "fuzz/Framed.h"
#include "fuzz/Require.h"
#include "away/AwayJournal.h"
#include "away/AwayRecord.h"
#include "platform/sim/SimFileSystem.h"

using gi::fuzz::Require;
using gi::away::AwayJournal;
using gi::away::AwayKind;
using gi::away::AwayRow;

namespace {

// Damaged lines, cheap to read, count towards the bound as any record does.
const std::string& FullOfDamage() {
    static const std::string lines = [] {
        std::string s;
        for (std::size_t i = 0; i < AwayJournal::kMaxRows + AwayJournal::kSlack; ++i) s += "#\n";
        return s;
    }();
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool markerHeld = gi::away::EncodeAwayRecord({}).starts_with("GJ1 ");
    Require(markerHeld, "the journal's records begin with the marker the target frames with");
    const std::string bytes = FullOfDamage() + gi::fuzz::FileBytes("GJ1 ", data, size);
    gi::platform::sim::SimFileSystem files;
    const std::string path = AwayJournal::PathIn(files).path;
    files.SetFile(path, bytes);

    AwayJournal journal(files, path);
    const auto loaded = journal.Load();
    const auto decoded = gi::away::DecodeAwayRecords(bytes);
    Require(loaded.rows == decoded.rows, "the journal gives every whole record, in order");
    Require(loaded.damaged == decoded.damaged, "every damaged line is counted");
    Require(loaded.damaged >= AwayJournal::kMaxRows + AwayJournal::kSlack, "the damage before the bytes is seen");

    const AwayRow row{AwayKind::kMessageCollected, {1'700'000'000, 60}, "Ann", "call me", 0, {}};
    Require(journal.NeedsRewrite(), "a file at its bound asks to be rewritten");
    Require(journal.Rewrite(std::deque<AwayRow>(loaded.rows.begin(), loaded.rows.end())).ok, "a rewrite on a working disk succeeds");
    Require(journal.Append(row).ok, "an append to a working disk succeeds");
    Require(files.Replaces() == 1, "the file was rewritten once");
    Require(journal.RecordsInFile() == loaded.rows.size() + 1, "the rewritten file holds the rows and the new one");

    auto expected = loaded.rows;
    expected.push_back(row);
    const auto reloaded = AwayJournal(files, path).Load();
    Require(reloaded.damaged == 0, "the rewrite leaves no damage");
    Require(reloaded.rows == expected, "decode, rewrite, decode again gives the same rows and the new one");
    return 0;
}
