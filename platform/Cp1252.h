#pragma once
#include <string>
#include <string_view>

#include "platform/AnsiCodec.h"

namespace gi::platform {

// Windows-1252, the ANSI code page of Western systems and of the simulated desktop, converted
// as the platform converts: a character outside the code page becomes its best-fit look-alike
// where the platform has one and '?' otherwise (two for a character beyond 16 bits), and every
// malformed piece of UTF-8 becomes one '?'. A NUL stays a NUL; no input is ever rejected.
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view ansi);

class Cp1252Codec final : public AnsiCodec {
public:
    std::string ToAnsi(std::string_view utf8) const override { return Utf8ToCp1252(utf8); }
    std::string FromAnsi(std::string_view ansi) const override { return Cp1252ToUtf8(ansi); }
};

}  // namespace gi::platform
