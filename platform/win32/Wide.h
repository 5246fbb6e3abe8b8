#pragma once
#include <string>
#include <string_view>

namespace gi::platform::win32 {

// UTF-8 inside the program, UTF-16 or the ANSI code page only at the call.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);
std::string ToAnsiCodePage(std::string_view utf8);
std::string FromAnsiCodePage(std::string_view ansi);
// The platform's words for an error code.
std::string ErrorText(unsigned long code);

}  // namespace gi::platform::win32
