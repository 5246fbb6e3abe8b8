#include "platform/Utf8.h"

namespace gi::platform {

char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    // How many continuation bytes the lead byte announces; 0 for a byte that leads nothing.
    const int length = b0 >= 0xF5 ? 0 : b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC2 ? 1 : 0;
    if (length == 0) return kReplacementCharacter;
    // A sequence that would run past the end takes the rest of the text with it, whatever
    // those bytes are: the platform reads them as one malformed piece.
    if (s.size() - i < static_cast<std::size_t>(length)) {
        i = s.size();
        return kReplacementCharacter;
    }
    char32_t cp = b0 & (0x3Fu >> length);
    for (int k = 0; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return kReplacementCharacter;  // not consumed: it starts the next piece
        cp = (cp << 6) | (b & 0x3Fu);
        ++i;
        // The platform gives up as soon as the bytes so far can only spell an overlong form,
        // a surrogate or a code point beyond U+10FFFF, keeping what it read.
        if (k == 0 && length == 3 && (cp < 0x10 || cp > 0x10F)) return kReplacementCharacter;
        if (k == 0 && length == 2 && (cp < 0x20 || (cp >= 0x360 && cp < 0x380))) return kReplacementCharacter;
    }
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf8ThroughUtf16(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    // A well-formed code point encodes back to the very bytes it was read from.
    for (std::size_t i = 0; i < utf8.size();) AppendUtf8(out, NextCodePoint(utf8, i));
    return out;
}

}  // namespace gi::platform
