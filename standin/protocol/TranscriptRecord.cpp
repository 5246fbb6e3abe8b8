/*
 * Writes a transcript record as a line of four tab-separated fields and reads it back. Caption and
 * data are escaped on the way out and unescaped on the way in, while the kind passes through as it
 * is, so it must hold no tab or line end.
 */
#include "standin/protocol/TranscriptRecord.h"

#include <charconv>
#include <vector>

#include "standin/protocol/Escape.h"

namespace gi::standin {
namespace {
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        // The fields are views into `line`, not copies, so the line's text must outlive them.
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

std::optional<std::int64_t> ParseUnixTime(std::string_view text) {
    // "<seconds>.<three digits>"
    const std::size_t dot = text.find('.');
    // The length from the dot is four, the dot and three digits: 12.345 has 6 - 2 = 4.
    if (dot == std::string_view::npos || text.size() - dot != 4) return std::nullopt;
    std::int64_t seconds = 0;
    int millis = 0;
    const auto* end1 = text.data() + dot;
    if (std::from_chars(text.data(), end1, seconds).ptr != end1 || dot == 0) return std::nullopt;
    const auto* end2 = text.data() + text.size();
    // from_chars takes a minus sign, so 5.-12 gets past the length check and is refused here.
    if (std::from_chars(end1 + 1, end2, millis).ptr != end2 || millis < 0) return std::nullopt;
    return seconds * 1000 + millis;
}
}  // namespace

std::string FormatRecord(const TranscriptRecord& record) {
    const std::int64_t seconds = record.unixMs / 1000;
    const int millis = static_cast<int>(record.unixMs % 1000);
    std::string ms = std::to_string(millis);
    // Pads to three digits, as ParseUnixTime requires: 5007 ms becomes 5.007.
    ms.insert(0, 3 - ms.size(), '0');
    return std::to_string(seconds) + "." + ms + "\t" + record.kind + "\t" + EscapeBytes(record.caption) + "\t" +
           EscapeBytes(record.data);
}

std::optional<TranscriptRecord> ParseRecord(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    const auto fields = SplitTabs(line);
    if (fields.size() != 4 || fields[1].empty()) return std::nullopt;
    TranscriptRecord record;
    const auto time = ParseUnixTime(fields[0]);
    auto caption = UnescapeBytes(fields[2]);
    auto data = UnescapeBytes(fields[3]);
    if (!time || !caption || !data) return std::nullopt;
    record.unixMs = *time;
    record.kind = std::string(fields[1]);
    record.caption = std::move(*caption);
    record.data = std::move(*data);
    return record;
}

}  // namespace gi::standin
