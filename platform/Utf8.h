#pragma once
#include <string>
#include <string_view>

namespace gi::platform {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Reads the code point at `i` and moves `i` past it, as the platform's UTF-8 conversion reads
// it: a malformed piece (a stray or overlong byte, a surrogate, a sequence cut short) reads as
// U+FFFD and is consumed exactly as far as the platform consumes it, so the count of
// replacement characters matches too.
char32_t NextCodePoint(std::string_view utf8, std::size_t& i);

void AppendUtf8(std::string& out, char32_t cp);

// The text as it comes back from a trip through UTF-16 (the clipboard, the wide calls): valid
// UTF-8 unchanged, every malformed piece replaced by U+FFFD.
std::string Utf8ThroughUtf16(std::string_view utf8);

}  // namespace gi::platform
