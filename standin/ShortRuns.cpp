#include "standin/ShortRuns.h"

namespace gi::standin {

std::string RichTextInShortRuns(std::string_view ansi, unsigned codePage, std::size_t runLength) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Colour 0 is "automatic" (the window's text colour); colour 1 is black. The two formats
    // look the same on the usual black text and keep neighbouring runs from being joined.
    std::string rtf = "{\\rtf1\\ansi\\ansicpg" + std::to_string(codePage) + "{\\colortbl;\\red0\\green0\\blue0;}{\\cf0 ";
    rtf.reserve(rtf.size() + ansi.size() * 2 + ansi.size() / (runLength ? runLength : 1) * 8);
    std::size_t inRun = 0;
    bool black = false;
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        if (runLength && inRun == runLength) {
            black = !black;
            rtf += black ? "}{\\cf1 " : "}{\\cf0 ";
            inRun = 0;
        }
        ++inRun;
        const auto b = static_cast<unsigned char>(ansi[i]);
        switch (b) {
            case '\\':
            case '{':
            case '}':
                rtf += '\\';
                rtf += static_cast<char>(b);
                break;
            case '\t': rtf += "\\tab "; break;
            case '\r':
                if (i + 1 < ansi.size() && ansi[i + 1] == '\n') ++i;
                rtf += "\\par ";
                break;
            case '\n': rtf += "\\par "; break;
            default:
                if (b >= 0x20 && b < 0x7F) {
                    rtf += static_cast<char>(b);
                } else {
                    rtf += "\\'";
                    rtf += kHex[b >> 4];
                    rtf += kHex[b & 0xF];
                }
        }
    }
    rtf += "}}";
    return rtf;
}

}  // namespace gi::standin
