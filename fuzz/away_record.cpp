// The away journal's bytes as a crash, a disk or an editor may have left them, or as the journal
// framed them (fuzz/Framed.h): every whole record is read, and what is read writes back to
// records that read the same.
#include <algorithm>
#include <string>

#include "fuzz/Framed.h"
#include "fuzz/Require.h"
#include "away/AwayRecord.h"

using gi::fuzz::Require;
using gi::away::DecodeAwayRecords;
using gi::away::EncodeAwayRecord;

namespace {
constexpr std::string_view kMarker = "GJ1 ";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool markerHeld = EncodeAwayRecord({}).starts_with(kMarker);
    Require(markerHeld, "the journal's records begin with the marker the target frames with");
    const std::string bytes = gi::fuzz::FileBytes(kMarker, data, size);
    const auto read = DecodeAwayRecords(bytes);
    const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    Require(read.rows.size() + read.damaged <= lines, "one line holds one record at most");

    std::string written;
    for (const auto& row : read.rows) {
        const std::string record = EncodeAwayRecord(row);
        Require(record.find('\n') == record.size() - 1, "a record is one line, ended by its line break");
        written += record;
    }
    const auto again = DecodeAwayRecords(written);
    Require(again.damaged == 0, "what the program writes is never damage");
    Require(again.rows == read.rows, "decode, encode, decode gives the same rows");

    // Whole records before damage are kept, and the damage counts the same after them.
    const auto after = DecodeAwayRecords(written + std::string(bytes));
    Require(after.damaged == read.damaged, "good records do not change what is damaged after them");
    Require(after.rows.size() == 2 * read.rows.size(), "good records before others are all read");
    return 0;
}
