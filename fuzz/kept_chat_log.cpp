// The chat recorder's unsaved log as a crash, a disk or an editor may have left it: the lines after
// the last save are read, and what is read writes back to records that read the same.
#include <algorithm>
#include <string>

#include "fuzz/Require.h"
#include "files/KeptChatLog.h"

using gi::fuzz::Require;
using gi::files::DecodeUnsavedLines;
using gi::files::EncodeRecordedLine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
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
