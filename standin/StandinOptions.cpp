/*
 * Turns the argument list into settings in one pass from left to right, starting from the
 * defaults; the first unknown option or missing value fills `error` and ends parsing.
 */
#include "standin/StandinOptions.h"

namespace gi::standin {

std::optional<StandinOptions> ParseStandinOptions(const std::vector<std::string>& args, std::string& error) {
    StandinOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--no-room") {
            options.openRoom = false;
            continue;
        }
        std::string* target = a == "--screen-name"  ? &options.screenName
                              : a == "--transcript" ? &options.transcriptPath
                              : a == "--control"    ? &options.controlPath
                              : a == "--room"       ? &options.roomCaption
                                                    : nullptr;
        if (!target) {
            error = "unknown option: " + a;
            return std::nullopt;
        }
        // The next argument becomes the value whatever it looks like: "--room --no-room" names the
        // room "--no-room". A repeated option keeps its last value.
        if (i + 1 >= args.size()) {
            error = "missing value for " + a;
            return std::nullopt;
        }
        *target = args[++i];
    }
    // The default is "Me", so only an explicitly empty value gets here.
    if (options.screenName.empty()) {
        error = "the screen name must not be empty";
        return std::nullopt;
    }
    return options;
}

}  // namespace gi::standin
