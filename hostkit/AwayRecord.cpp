#include "hostkit/AwayRecord.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "hostkit/Crc32.h"

namespace gi::hostkit {
namespace {

constexpr std::string_view kMarker = "GJ1 ";
constexpr std::size_t kFields = 6;
// No record is longer: a longer length field is damage, not a record to wait for.
constexpr std::size_t kLongestPayload = 64u << 20;
// The text of an "open"/"auto-reply" record that means the reply was our own (see the encoder).
constexpr std::string_view kOwnReplyText = "own-reply";

struct KindName {
    AwayKind kind;
    std::string_view name;
};
constexpr KindName kKinds[] = {
    {AwayKind::kStartedByHand, "hand"},         {AwayKind::kStartedByItself, "auto"},
    {AwayKind::kStopped, "stop"},               {AwayKind::kMessageCollected, "msg"},
    {AwayKind::kConversationAnswered, "answered"}, {AwayKind::kConversationLeftOpen, "open"},
    {AwayKind::kIdleLineDropped, "dropped"},
};

void Escape(std::string& out, std::string_view field) {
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

std::optional<std::string> Unescape(std::string_view field) {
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

template <typename T>
std::optional<T> Number(std::string_view text, int base = 10) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<AwayRow> ParsePayload(std::string_view payload) {
    std::string_view fields[kFields];
    std::size_t n = 0, start = 0;
    for (std::size_t i = 0; i <= payload.size(); ++i) {
        if (i == payload.size() || payload[i] == '\t') {
            if (n == kFields) return std::nullopt;
            fields[n++] = payload.substr(start, i - start);
            start = i + 1;
        }
    }
    if (n != kFields) return std::nullopt;
    AwayRow row;
    bool known = false;
    for (const auto& k : kKinds)
        if (k.name == fields[0]) row.kind = k.kind, known = true;
    if (!known) return std::nullopt;
    const auto utc = Number<std::int64_t>(fields[1]);
    const auto offset = Number<std::int32_t>(fields[2]);
    auto who = Unescape(fields[3]);
    auto text = Unescape(fields[4]);
    if (!utc || !offset || !who || !text) return std::nullopt;
    row.when = {*utc, *offset};
    row.who = std::move(*who);
    row.text = std::move(*text);
    if (row.kind == AwayKind::kStartedByItself) {
        const auto minutes = Number<int>(fields[5]);
        if (!minutes) return std::nullopt;
        row.minutes = *minutes;
    } else if (row.kind == AwayKind::kConversationLeftOpen) {
        if (fields[5] == "period") row.why = LeftOpenWhy::kWithinPeriod;
        else if (fields[5] == "auto-reply") row.why = LeftOpenWhy::kAutomaticReply;
        else return std::nullopt;
        if (row.why == LeftOpenWhy::kAutomaticReply && row.text == kOwnReplyText) {
            row.why = LeftOpenWhy::kOwnReplySeen;
            row.text.clear();
        }
    } else if (!fields[5].empty()) {
        return std::nullopt;
    }
    return row;
}

// The record that starts `line` (its line break not included), if it is whole.
std::optional<AwayRow> ParseLine(std::string_view line) {
    if (line.substr(0, kMarker.size()) != kMarker) return std::nullopt;
    line.remove_prefix(kMarker.size());
    const auto blank = line.find(' ');
    if (blank == std::string_view::npos || blank > 9) return std::nullopt;
    const auto length = Number<std::size_t>(line.substr(0, blank));
    if (!length || *length > kLongestPayload) return std::nullopt;
    line.remove_prefix(blank + 1);
    if (line.size() < 9 || line[8] != ' ') return std::nullopt;
    const auto crc = Number<std::uint32_t>(line.substr(0, 8), 16);
    if (!crc) return std::nullopt;
    line.remove_prefix(9);
    if (line.size() != *length || Crc32(line) != *crc) return std::nullopt;
    return ParsePayload(line);
}

}  // namespace

std::string EncodeAwayRecord(const AwayRow& row) {
    std::string payload;
    for (const auto& k : kKinds)
        if (k.kind == row.kind) payload = k.name;
    payload += '\t' + std::to_string(row.when.utcSeconds) + '\t' + std::to_string(row.when.utcOffsetMinutes) + '\t';
    Escape(payload, row.who);
    payload += '\t';
    // A conversation's own reply seen as theirs is written as an automatic reply with a text:
    // a copy that knows no such row still reads the record (an unknown reason would be damage
    // to it) and shows "their message was an automatic reply"; open rows carry no other text.
    const bool ownReply = row.kind == AwayKind::kConversationLeftOpen && row.why == LeftOpenWhy::kOwnReplySeen;
    Escape(payload, ownReply ? kOwnReplyText : std::string_view(row.text));
    payload += '\t';
    if (row.kind == AwayKind::kStartedByItself) payload += std::to_string(row.minutes);
    if (row.kind == AwayKind::kConversationLeftOpen)
        payload += row.why == LeftOpenWhy::kWithinPeriod ? "period" : "auto-reply";
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(Crc32(payload)));
    return std::string(kMarker) + std::to_string(payload.size()) + ' ' + crc + ' ' + payload + '\n';
}

DecodedRecords DecodeAwayRecords(std::string_view bytes) {
    DecodedRecords decoded;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const auto eol = bytes.find('\n', pos);
        const auto end = eol == std::string_view::npos ? bytes.size() : eol;
        const std::string_view line = bytes.substr(pos, end - pos);
        // An empty line is no damage: a writer that found a torn end starts on a line of its own.
        if (!line.empty()) {
            if (auto row = ParseLine(line)) decoded.rows.push_back(std::move(*row));
            else ++decoded.damaged;
        }
        pos = end + 1;
    }
    return decoded;
}

}  // namespace gi::hostkit
