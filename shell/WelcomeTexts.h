#pragma once
#include <string>

namespace gi::shell {

// The welcome window's help texts, built around the user's handle.
std::string WelcomeText(const std::string& handle);
std::string TitleBarHelp(const std::string& handle);
std::string IdleOptionsHelp(const std::string& handle);
std::string MiscOptionsHelp(const std::string& handle);

// What the user reads when the handle could not be stored: the file and the platform's reason.
std::string HandleNotStoredText(const std::string& reason);

// What the start after a crash says, once: where the report is, and where it goes.
std::string CrashReportNotice(const std::string& reportPath);

inline constexpr const char* kHandlePrompt = "Type in your handle";
inline constexpr const char* kHandleTitle = "Gryvel Idle user name";

}  // namespace gi::shell
