#include "files/SettingText.h"

namespace gi::files {
namespace {

constexpr char kHex[] = "0123456789abcdef";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The first `limit` bytes, or fewer so as not to end inside a UTF-8 character.
std::string_view CutWhole(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    // A character is four bytes at most: a longer run of continuation bytes is no UTF-8, and
    // walking back over all of it could throw the whole text away.
    const std::size_t least = limit >= 3 ? limit - 3 : 0;
    while (end > least && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace

std::string EscapeSetting(std::string_view text) {
    text = CutWhole(text, kLongestSetting);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool atEnd = i == 0 || i + 1 == text.size();
        if (c == '\\') out += "\\\\";
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c > 0x7E || (atEnd && (c == ' ' || c == '"' || c == '\'')))
            out += {'\\', 'x', kHex[c >> 4], kHex[c & 0xF]};
        else out += static_cast<char>(c);
    }
    return out;
}

std::string UnescapeSetting(std::string_view stored) {
    std::string out;
    out.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const char c = stored[i];
        if (c != '\\' || i + 1 == stored.size()) {
            out += c;
            continue;
        }
        const char next = stored[i + 1];
        if (next == '\\') out += '\\', ++i;
        else if (next == 'r') out += '\r', ++i;
        else if (next == 'n') out += '\n', ++i;
        else if (next == 't') out += '\t', ++i;
        else if (next == 'x' && i + 3 < stored.size() && HexDigit(stored[i + 2]) >= 0 && HexDigit(stored[i + 3]) >= 0) {
            out += static_cast<char>(HexDigit(stored[i + 2]) * 16 + HexDigit(stored[i + 3]));
            i += 3;
        } else out += c;
    }
    return out;
}

}  // namespace gi::files
