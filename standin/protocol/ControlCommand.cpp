/*
 * Converts between a tab-separated control line and a verb with arguments. Parsing splits on raw
 * tabs before unescaping, so an escaped tab stays inside its field, and formatting escapes each
 * field before joining.
 */
#include "standin/protocol/ControlCommand.h"

#include "standin/protocol/Escape.h"

namespace gi::standin {

std::optional<ControlCommand> ParseControlLine(std::string_view line, std::string& error) {
    // Cleared first so that no value with an empty `error` means a blank or comment line, not a
    // malformed one.
    error.clear();
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return std::nullopt;
    ControlCommand command;
    std::size_t start = 0;
    bool first = true;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        const std::string_view field =
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        auto text = UnescapeBytes(field);
        if (!text) {
            error = "bad escape in field: " + std::string(field);
            return std::nullopt;
        }
        if (first) command.verb = std::move(*text);
        else command.args.push_back(std::move(*text));
        first = false;
        // A trailing tab adds an empty argument: the last field is taken before the loop ends.
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    if (command.verb.empty()) {
        error = "empty command";
        return std::nullopt;
    }
    return command;
}

std::string FormatControlLine(const ControlCommand& command) {
    std::string line = EscapeBytes(command.verb);
    for (const auto& a : command.args) line += "\t" + EscapeBytes(a);
    return line;
}

}  // namespace gi::standin
