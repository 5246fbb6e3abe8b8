#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gi::standin {

// One line of the stand-in's transcript file:
//   <unix time, seconds with milliseconds> TAB <kind> TAB <caption> TAB <data>
// Caption and data are the host's 8-bit bytes, escaped (see Escape.h); kind is a plain word.
struct TranscriptRecord {
    std::int64_t unixMs = 0;
    std::string kind;
    std::string caption;  // bytes, unescaped
    std::string data;     // bytes, unescaped
};

// The record as one line, without the line end.
std::string FormatRecord(const TranscriptRecord& record);
// A line (with or without its line end) back into a record; no value for a malformed line.
std::optional<TranscriptRecord> ParseRecord(std::string_view line);

}  // namespace gi::standin
