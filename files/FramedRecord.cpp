#include "files/FramedRecord.h"

#include <cstdio>

#include "files/Crc32.h"

namespace gi::files {
namespace {

// No record is longer: a longer length field is damage, not a record to wait for.
constexpr std::size_t kLongestPayload = 64u << 20;

}  // namespace

std::string FrameRecord(std::string_view marker, std::string_view payload) {
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(Crc32(payload)));
    std::string line;
    line.reserve(marker.size() + payload.size() + 24);
    line += marker;
    line += std::to_string(payload.size());
    line += ' ';
    line += crc;
    line += ' ';
    line += payload;
    line += '\n';
    return line;
}

std::optional<std::string_view> UnframeRecord(std::string_view marker, std::string_view line) {
    if (line.substr(0, marker.size()) != marker) return std::nullopt;
    line.remove_prefix(marker.size());
    const auto blank = line.find(' ');
    if (blank == std::string_view::npos || blank > 9) return std::nullopt;
    const auto length = FieldNumber<std::size_t>(line.substr(0, blank));
    if (!length || *length > kLongestPayload) return std::nullopt;
    line.remove_prefix(blank + 1);
    if (line.size() < 9 || line[8] != ' ') return std::nullopt;
    const auto crc = FieldNumber<std::uint32_t>(line.substr(0, 8), 16);
    if (!crc) return std::nullopt;
    line.remove_prefix(9);
    if (line.size() != *length || Crc32(line) != *crc) return std::nullopt;
    return line;
}

void EscapeField(std::string& out, std::string_view field) {
    for (const char c : field) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\0': out += "\\0"; break;
            default: out += c;
        }
    }
}

std::optional<std::string> UnescapeField(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        if (++i == field.size()) return std::nullopt;
        switch (field[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case '0': out += '\0'; break;
            default: return std::nullopt;
        }
    }
    return out;
}

std::optional<std::vector<std::string_view>> SplitFields(std::string_view payload, std::size_t count) {
    std::vector<std::string_view> fields;
    fields.reserve(count);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= payload.size(); ++i) {
        if (i == payload.size() || payload[i] == '\t') {
            if (fields.size() == count) return std::nullopt;
            fields.push_back(payload.substr(start, i - start));
            start = i + 1;
        }
    }
    if (fields.size() != count) return std::nullopt;
    return fields;
}

}  // namespace gi::files
