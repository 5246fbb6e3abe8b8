#include "fault/JournalBytes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace gi::testing::fault {

namespace {

// Standard reflected CRC-32, one bit at a time. Subtracting the low bit from zero gives a mask of
// all ones or all zeros, which applies the polynomial without a branch. No bytes give 0.
std::uint32_t Crc(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    // Read as unsigned, since a byte from 0x80 up would otherwise be sign-extended and disturb the
    // upper bits.
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The whole text must be a number that fits T: "12x", an empty text and an overflow all give
// nothing.
template <typename T>
std::optional<T> Number(std::string_view text, int base = 10) {
    T value{};
    if (text.empty()) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::string> Unescaped(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        // A backslash at the very end has nothing to escape, so the field is refused.
        if (++i == field.size()) return std::nullopt;
        // The two strings pair up by position: 'n' at 2 gives the line feed at 2. kTo needs its
        // length spelled out because it ends in a NUL.
        static constexpr std::string_view kFrom = "\\tnr0", kTo{"\\\t\n\r\0", 5};
        const auto at = kFrom.find(field[i]);
        if (at == std::string_view::npos) return std::nullopt;
        out += kTo[at];
    }
    return out;
}

std::optional<JournalEntry> Entry(std::string_view line) {
    constexpr std::string_view kMarker = "GJ1 ";
    if (line.substr(0, kMarker.size()) != kMarker) return std::nullopt;
    line.remove_prefix(kMarker.size());
    const auto blank = line.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const auto length = Number<std::size_t>(line.substr(0, blank));
    line.remove_prefix(blank + 1);
    // The size is tested before line[8] is read: eight hex digits and a blank must come before the
    // payload.
    if (!length || line.size() < 9 || line[8] != ' ') return std::nullopt;
    const auto crc = Number<std::uint32_t>(line.substr(0, 8), 16);
    const std::string_view payload = line.substr(9);
    if (!crc || payload.size() != *length || Crc(payload) != *crc) return std::nullopt;
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    // Runs one past the end so that the last field is closed too, even when it is empty.
    for (std::size_t i = 0; i <= payload.size(); ++i)
        if (i == payload.size() || payload[i] == '\t') {
            fields.push_back(payload.substr(start, i - start));
            start = i + 1;
        }
    if (fields.size() != 6) return std::nullopt;
    const auto utc = Number<std::int64_t>(fields[1]);
    const auto offset = Number<std::int32_t>(fields[2]);
    auto who = Unescaped(fields[3]);
    auto text = Unescaped(fields[4]);
    if (!utc || !offset || !who || !text) return std::nullopt;
    return JournalEntry{std::string(fields[0]), *utc, *offset, std::move(*who), std::move(*text), std::string(fields[5])};
}

}  // namespace

std::vector<JournalEntry> ReadJournal(std::string_view bytes) {
    std::vector<JournalEntry> entries;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        auto eol = bytes.find('\n', pos);
        // A last line without its break is still tried; pos then passes the end and the loop
        // stops.
        if (eol == std::string_view::npos) eol = bytes.size();
        if (auto entry = Entry(bytes.substr(pos, eol - pos))) entries.push_back(std::move(*entry));
        pos = eol + 1;
    }
    return entries;
}

std::size_t DamagedLines(std::string_view bytes) {
    std::size_t damaged = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        auto eol = bytes.find('\n', pos);
        if (eol == std::string_view::npos) eol = bytes.size();
        const std::string_view line = bytes.substr(pos, eol - pos);
        if (!line.empty() && !Entry(line)) ++damaged;
        pos = eol + 1;
    }
    return damaged;
}

std::vector<JournalEntry> AccountRows(const std::vector<JournalEntry>& entries, std::size_t kept) {
    const std::size_t first = entries.size() > kept ? entries.size() - kept : 0;
    const std::vector<JournalEntry> newest(entries.begin() + static_cast<std::ptrdiff_t>(first), entries.end());
    std::vector<bool> taken(newest.size(), false);
    for (std::size_t i = 0; i < newest.size(); ++i) {
        if (newest[i].kind != "done") continue;
        taken[i] = true;
        for (std::size_t j = i; j-- > 0;)
            if (!taken[j] && newest[j].kind == "waits" && newest[j].who == newest[i].who) {
                taken[j] = true;
                break;
            }
    }
    std::vector<JournalEntry> rows;
    for (std::size_t i = 0; i < newest.size(); ++i)
        if (!taken[i]) rows.push_back(newest[i]);
    return rows;
}

std::size_t CountKind(const std::vector<JournalEntry>& entries, std::string_view kind) {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [kind](const JournalEntry& e) { return e.kind == kind; }));
}

}  // namespace gi::testing::fault
