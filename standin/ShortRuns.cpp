#include "standin/ShortRuns.h"

#include <algorithm>

namespace gi::standin {
namespace {

// A face name as the font table may hold it: the characters that end or nest an entry left out.
std::string TableName(std::string_view face) {
    std::string out;
    for (char c : face)
        if (c != ';' && c != '{' && c != '}' && c != '\\') out += c;
    return out;
}

void AppendEscaped(std::string& rtf, std::string_view ansi, std::size_t& i) {
    static constexpr char kHex[] = "0123456789abcdef";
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

}  // namespace

std::string RichTextInShortRuns(const std::vector<StyledText>& parts, unsigned codePage, std::string_view boxFace,
                                std::size_t runLength) {
    // Font 0 is the box's own; the faces the line names follow, each once. With no face named
    // there is no font table at all, so the box's font is left alone.
    std::vector<std::string> faces;
    for (const auto& part : parts)
        if (!part.style.face.empty() && std::find(faces.begin(), faces.end(), part.style.face) == faces.end())
            faces.push_back(part.style.face);

    std::string rtf = "{\\rtf1\\ansi\\ansicpg" + std::to_string(codePage);
    if (!faces.empty()) {
        rtf += "\\deff0{\\fonttbl{\\f0\\fnil " + TableName(boxFace) + ";}";
        for (std::size_t f = 0; f < faces.size(); ++f)
            rtf += "{\\f" + std::to_string(f + 1) + "\\fnil " + TableName(faces[f]) + ";}";
        rtf += "}";
    }
    // Colour 0 is "automatic" (the window's text colour); colour 1 is black; 2 and 3 are the
    // link's blue and a blue one step from it. The two of each pair look the same and keep
    // neighbouring runs from being joined.
    rtf += "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green0\\blue254;}";
    std::size_t total = 0;
    for (const auto& part : parts) total += part.text.size();
    rtf.reserve(rtf.size() + total * 2 + total / (runLength ? runLength : 1) * 24 + parts.size() * 24);

    bool second = false;  // which of the pair of colours the run has
    const auto open = [&](const TextStyle& style) {
        rtf += '{';
        if (!faces.empty()) {
            const auto f = style.face.empty() ? 0 : std::find(faces.begin(), faces.end(), style.face) - faces.begin() + 1;
            rtf += "\\f" + std::to_string(f);
        }
        // Every switch given, on or off: Wine's rich edit keeps bold past the end of a group.
        rtf += style.bold ? "\\b" : "\\b0";
        rtf += style.italic ? "\\i" : "\\i0";
        rtf += style.underline || style.link ? "\\ul" : "\\ulnone";
        rtf += style.link ? (second ? "\\cf3 " : "\\cf2 ") : (second ? "\\cf1 " : "\\cf0 ");
    };
    for (const auto& part : parts) {
        if (part.text.empty()) continue;
        open(part.style);
        std::size_t inRun = 0;
        const std::string_view text = part.text;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (runLength && inRun == runLength) {
                second = !second;
                rtf += '}';
                open(part.style);
                inRun = 0;
            }
            ++inRun;
            AppendEscaped(rtf, text, i);
        }
        rtf += '}';
        second = !second;
    }
    rtf += "}";
    return rtf;
}

std::string RichTextInShortRuns(std::string_view ansi, unsigned codePage, std::size_t runLength) {
    return RichTextInShortRuns({StyledText{{}, std::string(ansi)}}, codePage, {}, runLength);
}

}  // namespace gi::standin
