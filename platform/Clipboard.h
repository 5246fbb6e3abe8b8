#pragma once
#include <string>
#include <string_view>

namespace gi::platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Puts plain text on the clipboard (without emptying it of other formats first).
    virtual bool SetText(std::string_view text) = 0;
    virtual std::string GetText() = 0;
};

}  // namespace gi::platform
