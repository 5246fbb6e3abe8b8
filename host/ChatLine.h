#pragma once
#include <string>
#include <string_view>

namespace gi::host {

// The pieces every chat line is made of, in UTF-8. On the wire (Windows-1252) the ornaments
// are B8 95 B0 AF B0 95 B8 and BA BB B8 5F B8 BB BA, and the "ë" is EB.
inline constexpr std::string_view kFontTag = "<font face=\"Arial Narrow\"";
inline constexpr std::string_view kHeadingOrnament = "¸•°¯°•¸";
inline constexpr std::string_view kFollowOrnament = "º»¸_¸»º";
inline constexpr std::string_view kCreditBanner = ">¸•°¯°•¸  Gryvël Idle By MoRV";

// A complete chat line: the font tag, then a body that begins with the ">" closing the tag.
inline std::string StyledChatLine(std::string_view body) {
    std::string line(kFontTag);
    line += body;
    return line;
}

// The two banner forms: the ornament after the closing ">", then two blanks and the text.
inline std::string HeadingBody(std::string_view text) {
    return ">" + std::string(kHeadingOrnament) + "  " + std::string(text);
}
inline std::string FollowBody(std::string_view text) {
    return ">" + std::string(kFollowOrnament) + "  " + std::string(text);
}

}  // namespace gi::host
