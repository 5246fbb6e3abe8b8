#pragma once
#include <string>
#include <string_view>

namespace gi::platform {

// Conversion between the program's UTF-8 and the system's ANSI code page, done at the
// boundary to the host (window texts) and to files (the chat log).
class AnsiCodec {
public:
    virtual ~AnsiCodec() = default;
    virtual std::string ToAnsi(std::string_view utf8) const = 0;
    virtual std::string FromAnsi(std::string_view ansi) const = 0;
};

}  // namespace gi::platform
