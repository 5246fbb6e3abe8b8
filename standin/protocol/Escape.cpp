/*
 * Makes arbitrary bytes fit in one printable ASCII field and restores them. Both directions walk
 * the input once, and decoding accepts lower-case hex although encoding writes upper case.
 */
#include "standin/protocol/Escape.h"

namespace gi::standin {
namespace {
constexpr char kHex[] = "0123456789ABCDEF";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

std::string EscapeBytes(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // Unsigned, so that bytes above 127 shift and index correctly where char is signed: 0xEB
        // gives digits 14 and 11, written \xEB.
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default:
                if (b >= 0x20 && b < 0x7F) {
                    out += c;
                } else {
                    out += "\\x";
                    out += kHex[b >> 4];
                    out += kHex[b & 0xF];
                }
        }
    }
    return out;
}

std::optional<std::string> UnescapeBytes(std::string_view escaped) {
    std::string out;
    out.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '\\') {
            out += escaped[i];
            continue;
        }
        // Steps onto the character after the backslash; running out here means a lone backslash at
        // the end.
        if (++i >= escaped.size()) return std::nullopt;
        switch (escaped[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            case 'x': {
                // `i` stands on the x, so both digits must lie inside the text: for \x4, `i` is 1
                // and 3 >= 3 rejects it.
                if (i + 2 >= escaped.size()) return std::nullopt;
                const int hi = HexValue(escaped[i + 1]);
                const int lo = HexValue(escaped[i + 2]);
                if (hi < 0 || lo < 0) return std::nullopt;
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default: return std::nullopt;
        }
    }
    return out;
}

}  // namespace gi::standin
