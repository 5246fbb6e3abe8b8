// A chat line's markup as the stand-in shows it: styled stretches of visible text.
#include <string>

#include "fuzz/Require.h"
#include "standin/ChatMarkup.h"

using gi::fuzz::Require;
using gi::standin::ParseChatMarkup;
using gi::standin::TextStyle;
using gi::standin::VisibleChatText;

namespace {

// The text written so that every character shows as it is.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);

    const auto parts = ParseChatMarkup(line);
    std::string visible;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Require(!parts[i].text.empty(), "no stretch is empty");
        if (i > 0) Require(!(parts[i].style == parts[i - 1].style), "neighbouring stretches differ in style");
        visible += parts[i].text;
    }
    Require(visible == VisibleChatText(line), "the visible text is the stretches' text");
    Require(visible.size() <= line.size(), "markup shows at most one character for its bytes");

    // Escaped, any text shows as it is, in one stretch; wrapped in bold, it is all bold.
    const auto plain = ParseChatMarkup(Escaped(line));
    Require(VisibleChatText(Escaped(line)) == line, "escaped text shows as it is");
    Require(line.empty() ? plain.empty() : plain.size() == 1 && plain[0].style == TextStyle{}, "in the box's own style");
    const auto bold = ParseChatMarkup("<b>" + Escaped(line) + "</b>");
    Require(line.empty() ? bold.empty() : bold.size() == 1 && bold[0].style.bold, "all of it bold");
    return 0;
}
