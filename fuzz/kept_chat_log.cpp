// The chat recorder's unsaved log as a crash, a disk or an editor may have left it, or as the
// recorder framed it (fuzz/Framed.h): the lines after the last save are read, and what is read
// writes back to records that read the same.
#include <algorithm>
#include <string>

#include "fuzz/Framed.h"
#include "fuzz/Require.h"
#include "files/KeptChatLog.h"

using gi::fuzz::Require;
using gi::files::DecodeUnsavedLines;
using gi::files::EncodeRecordedLine;

namespace {
constexpr std::string_view kMarker = "GR1 ";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool markerHeld = EncodeRecordedLine({}).starts_with(kMarker);
    Require(markerHeld, "the recorder's records begin with the marker the target frames with");
    const std::string bytes = gi::fuzz::FileBytes(kMarker, data, size);
    std::size_t damaged = 0;
    const auto lines = DecodeUnsavedLines(bytes, &damaged);
    const auto breaks = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    Require(lines.size() + damaged <= breaks, "one line holds one record at most");

    std::string written;
    for (const auto& line : lines) {
        const std::string record = EncodeRecordedLine(line);
        Require(record.find('\n') == record.size() - 1, "a record is one line, ended by its line break");
        written += record;
    }
    std::size_t again = 99;
    Require(DecodeUnsavedLines(written, &again) == lines, "decode, encode, decode gives the same lines");
    Require(again == 0, "what the program writes is never damage");
    return 0;
}
