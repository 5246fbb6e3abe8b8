// The conversions at the boundary to the host and to files: the host's code page (Windows-1252)
// and UTF-8 through UTF-16, as the platform converts.
#include <string>

#include "fuzz/Require.h"
#include "platform/Cp1252.h"
#include "platform/Utf8.h"

using gi::fuzz::Require;
using gi::platform::Cp1252ToUtf8;
using gi::platform::NextCodePoint;
using gi::platform::Utf8ThroughUtf16;
using gi::platform::Utf8ToCp1252;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Every byte of the code page is a character: its trip to UTF-8 and back gives it back.
    const std::string fromAnsi = Cp1252ToUtf8(bytes);
    Require(Utf8ToCp1252(fromAnsi) == bytes, "code page to UTF-8 and back gives the bytes back");
    Require(Utf8ThroughUtf16(fromAnsi) == fromAnsi, "the code page's text is well-formed UTF-8");

    // Read as UTF-8, each piece is one to four bytes, and the trip through UTF-16 gives
    // well-formed text that a second trip keeps as it is.
    std::size_t pieces = 0;
    for (std::size_t i = 0; i < bytes.size(); ++pieces) {
        const std::size_t at = i;
        const char32_t c = NextCodePoint(bytes, i);
        Require(i > at && i - at <= 4 && i <= bytes.size(), "a piece is one to four bytes");
        Require(c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF), "a piece reads as a character");
    }
    const std::string wide = Utf8ThroughUtf16(bytes);
    Require(Utf8ThroughUtf16(wide) == wide, "a second trip through UTF-16 changes nothing");
    Require(wide.size() <= 3 * bytes.size(), "a malformed piece becomes one replacement character");

    // To the code page: one byte a character, two '?' beyond 16 bits; the same whether the text
    // went through UTF-16 first or not, and a second trip changes nothing.
    const std::string ansi = Utf8ToCp1252(bytes);
    Require(ansi.size() <= bytes.size() && ansi.size() >= pieces, "one byte a character at most two");
    Require(Utf8ToCp1252(wide) == ansi, "through UTF-16 or not, the same bytes");
    Require(Utf8ToCp1252(Cp1252ToUtf8(ansi)) == ansi, "what the host holds converts back to itself");
    bool ascii = true;
    for (const char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) Require(ansi == bytes && wide == bytes && fromAnsi == bytes, "ASCII is the same in every form");
    return 0;
}
