#pragma once
#include <string>

namespace gi::shell {

// The welcome window's help texts, built around the user's handle.
std::string WelcomeText(const std::string& handle);
std::string TitleBarHelp(const std::string& handle);
std::string IdleOptionsHelp(const std::string& handle);
std::string MiscOptionsHelp(const std::string& handle);

inline constexpr const char* kHandlePrompt = "Type in your handle";
inline constexpr const char* kHandleTitle = "Gryvel Idle user name";

}  // namespace gi::shell
