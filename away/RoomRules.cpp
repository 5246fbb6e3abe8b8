#include "away/RoomRules.h"

#include <string>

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

}  // namespace gi::away
