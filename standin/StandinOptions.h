#pragma once
#include <optional>
#include <string>
#include <vector>

namespace gi::standin {

// The stand-in's start-up settings (command line, UTF-8).
struct StandinOptions {
    std::string screenName = "Me";  // the user's screen name: Enter sends under it
    std::string transcriptPath;     // --transcript: the record file; none when empty
    std::string controlPath;        // --control: the command file; none when empty
    std::string roomCaption = "Lobby";
    bool openRoom = true;           // --no-room starts with no chat room open
};

inline constexpr char kStandinUsage[] =
    "usage: gi-standin [--screen-name NAME] [--transcript FILE] [--control FILE] [--room CAPTION | --no-room]";

// No value (and the reason in `error`) for an unknown option or a missing value.
std::optional<StandinOptions> ParseStandinOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace gi::standin
