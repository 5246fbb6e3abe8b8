#include "away/RoomRules.h"

#include <algorithm>
#include <string>

#include "host/ChatLine.h"

#include "host/ImConversation.h"

namespace gi::away {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool WordByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80;
}

// Where the key matches `said` from `at` on, blanks in `said` passed over: the end of the
// match, or npos.
std::size_t MatchFrom(std::string_view said, std::size_t at, std::string_view key) {
    // Only `said` is folded and has its blanks skipped, so the key must already be in that form,
    // and not empty: key[0] is read before the size is checked.
    std::size_t k = 0;
    for (std::size_t i = at; i < said.size(); ++i) {
        if (said[i] == ' ') continue;
        if (Lower(said[i]) != key[k]) return std::string_view::npos;
        if (++k == key.size()) return i + 1;
    }
    return std::string_view::npos;
}

}  // namespace

bool IsAwayMessage(std::string_view said) {
    constexpr std::string_view kPrefix = "/msg ";
    if (said.size() < kPrefix.size()) return false;
    for (std::size_t i = 0; i < kPrefix.size(); ++i)
        if (Lower(said[i]) != kPrefix[i]) return false;
    return true;
}

bool NamesHandle(std::string_view said, std::string_view handle) {
    const std::string key = host::ScreenNameKey(handle);
    if (key.empty()) return false;
    for (std::size_t at = 0; at < said.size(); ++at) {
        if (said[at] == ' ' || (at > 0 && WordByte(said[at - 1]))) continue;
        const std::size_t end = MatchFrom(said, at, key);
        if (end != std::string_view::npos && (end == said.size() || !WordByte(said[end]))) return true;
    }
    return false;
}

std::string VisibleText(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '<') {
            const auto close = line.find('>', i + 1);
            if (close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
        }
        out += line[i++];
    }
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const auto first = std::find_if_not(out.begin(), out.end(), blank);
    const auto last = std::find_if_not(out.rbegin(), out.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}


bool IsAutomaticLine(std::string_view said) {
    const std::string visible = VisibleText(said);
    const auto begins = [&visible](std::string_view ornament) { return visible.compare(0, ornament.size(), ornament) == 0; };
    return begins(host::kHeadingOrnament) || begins(host::kFollowOrnament);
}

}  // namespace gi::away
