#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/RecordLog.h"

namespace gi::fuzz {

// What a target of a framed file reads. The file's records carry a CRC that random bytes almost
// never match, so from nothing a fuzzer would stay on the path of damaged lines. An input that
// begins with kFramedInput is taken as payloads instead, one a line, each framed as the program
// frames its own (files::FrameRecord), so the record's own parser is reached from nothing; a
// line that begins with kRawLine is put in as it is, a damaged line among whole ones. Any other
// input is the file's raw bytes, as a disk, a crash or an editor may leave them.
inline constexpr char kFramedInput = '\x01';
inline constexpr char kRawLine = '\x02';

inline std::string FileBytes(std::string_view marker, const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty() || input.front() != kFramedInput) return std::string(input);
    input.remove_prefix(1);
    std::string bytes;
    while (!input.empty()) {
        const auto end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        if (!line.empty() && line.front() == kRawLine)
            bytes.append(line.substr(1)).push_back('\n');
        else
            bytes += files::FrameRecord(marker, line);
    }
    return bytes;
}

}  // namespace gi::fuzz
