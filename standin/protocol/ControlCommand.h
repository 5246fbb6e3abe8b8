#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gi::standin {

// One line of the control file: a verb and its arguments, TAB-separated, each field escaped as
// in Escape.h (so an argument may hold a TAB or a line end). Arguments are UTF-8 text.
struct ControlCommand {
    std::string verb;
    std::vector<std::string> args;
};

// No value for a blank line or a comment ('#' first); `error` says why a line is malformed.
std::optional<ControlCommand> ParseControlLine(std::string_view line, std::string& error);
// The line for a command, without the line end: what a test appends to the control file.
std::string FormatControlLine(const ControlCommand& command);

}  // namespace gi::standin
