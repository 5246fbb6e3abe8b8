/*
 * Splits a chat line into stretches of visible text, each with one style. ParseChatMarkup walks
 * the line from left to right and hands tags to Reader::Tag, which changes only the state of open
 * tags, and characters to Reader::Add, which stamps them with the state of that moment. The order
 * of these calls therefore decides how each character looks. VisibleChatText runs the same parse
 * and drops the styles, so both agree on what shows.
 */
#include "standin/ChatMarkup.h"

#include <cctype>
#include <optional>
#include <utility>

namespace gi::standin {
namespace {

// The cast comes first because the ctype functions are undefined for negative values, which code
// page bytes above 127 become where char is signed.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The value of attribute `name` in a tag's inside ("font face=\"Arial\" size=2"), or nothing.
std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
    std::size_t i = 0;
    while (i < tag.size() && !IsBlank(tag[i])) ++i;  // past the tag's name
    while (i < tag.size()) {
        while (i < tag.size() && IsBlank(tag[i])) ++i;
        const std::size_t keyStart = i;
        while (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '=') ++i;
        const std::string_view key = tag.substr(keyStart, i - keyStart);
        while (i < tag.size() && IsBlank(tag[i])) ++i;
        std::string value;
        if (i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && IsBlank(tag[i])) ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const char quote = tag[i++];
                const std::size_t end = tag.find(quote, i);
                // An unclosed quote takes the rest of the tag as its value, and i then stops at
                // the end, not one past it.
                const std::size_t stop = end == std::string_view::npos ? tag.size() : end;
                value = std::string(tag.substr(i, stop - i));
                i = stop == tag.size() ? stop : stop + 1;
            } else {
                const std::size_t valueStart = i;
                while (i < tag.size() && !IsBlank(tag[i])) ++i;
                value = std::string(tag.substr(valueStart, i - valueStart));
            }
        }
        if (key.size() == name.size()) {
            bool same = true;
            // Only the key is folded to lower case, so `name` must be passed in lower case.
            for (std::size_t k = 0; k < key.size(); ++k) same = same && Lower(key[k]) == name[k];
            if (same) return value;
        }
        if (key.empty() && i < tag.size()) ++i;  // a stray character: step over it
    }
    return std::nullopt;
}

// The character an entity at `at` ("&...;") stands for, and its length; length 0 when none.
std::pair<char, std::size_t> Entity(std::string_view line, std::size_t at) {
    constexpr std::size_t kLongest = 8;  // "&#x000ff;" and "&nbsp;" fit
    const std::size_t semi = line.find(';', at + 1);
    // Up to 8 characters may stand between "&" and ";": in "&#x000ff;" semi - at is 8, and 9 is
    // the largest distance that passes. A semicolon farther off is taken as ordinary text.
    if (semi == std::string_view::npos || semi - at > kLongest + 1) return {0, 0};
    const std::string_view name = line.substr(at + 1, semi - at - 1);
    const std::size_t length = semi - at + 1;
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", '\xA0'}};
    // Names match exactly, case included: "&AMP;" is no entity here.
    for (const auto& [n, c] : kNamed)
        if (name == n) return {c, length};
    if (name.size() < 2 || name[0] != '#') return {0, 0};
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return {0, 0};
    unsigned value = 0;
    for (char d : digits) {
        const int v = std::isdigit(static_cast<unsigned char>(d)) ? d - '0'
                      : hex && std::isxdigit(static_cast<unsigned char>(d)) ? Lower(d) - 'a' + 10
                                                                              : -1;
        if (v < 0) return {0, 0};
        value = value * (hex ? 16 : 10) + static_cast<unsigned>(v);
        // Tested after every digit, so value is at most 255 before the next multiplication and
        // cannot overflow. "&#300;" goes 3, 30, 300 and is refused at the last digit.
        if (value > 255) return {0, 0};
    }
    if (value == 0) return {0, 0};
    return {static_cast<char>(value), length};
}

class Reader {
public:
    std::vector<StyledText> out;

    void Add(char c) {
        const TextStyle now = Current();
        // A new stretch starts only when a character arrives in another style, so tags with no
        // text between them leave no empty stretch: "a<b></b>b" gives the single stretch "ab".
        if (out.empty() || !(out.back().style == now)) out.push_back({now, {}});
        out.back().text += c;
    }

    void Tag(std::string_view inside) {
        const bool closing = !inside.empty() && inside[0] == '/';
        std::string name;
        for (std::size_t i = closing ? 1 : 0; i < inside.size() && IsLetter(inside[i]); ++i) name += Lower(inside[i]);
        // Counters rather than flags let tags nest, and synonyms share one. In
        // "<b><strong>x</b>y</strong>" bold_ goes 1, 2, 1, 0, so y is still bold.
        int* depth = name == "b" || name == "strong" ? &bold_
                     : name == "i" || name == "em"   ? &italic_
                     : name == "u"                   ? &underline_
                     : name == "a"                   ? &link_
                                                     : nullptr;
        if (depth) {
            if (!closing) ++*depth;
            else if (*depth > 0) --*depth;
        } else if (name == "font") {
            if (closing) {
                if (!faces_.empty()) faces_.pop_back();
            } else {
                const auto face = Attribute(inside, "face");
                // A font tag without a face repeats the current one, so that its closing tag
                // removes its own entry. In "<font face=Arial>a<font size=2>b</font>c" both b and
                // c stay Arial.
                faces_.push_back(face && !face->empty() ? *face : faces_.empty() ? std::string() : faces_.back());
            }
        }
    }

private:
    TextStyle Current() const {
        return {faces_.empty() ? std::string() : faces_.back(), bold_ > 0, italic_ > 0, underline_ > 0, link_ > 0};
    }
    std::vector<std::string> faces_;
    int bold_ = 0, italic_ = 0, underline_ = 0, link_ = 0;
};

}  // namespace

std::vector<StyledText> ParseChatMarkup(std::string_view ansi) {
    Reader reader;
    // Where the next ">" is: found once per tag, so a line full of "<" costs its length only.
    std::size_t nextClose = ansi.find('>');
    std::size_t i = 0;
    while (i < ansi.size()) {
        const char c = ansi[i];
        if (c == '<' && i + 1 < ansi.size() && (IsLetter(ansi[i + 1]) || ansi[i + 1] == '/')) {
            // The stored position is renewed only once it lies behind i, as with the first ">" in
            // "a > b <i>". When none was found it stays npos, since no later search could find
            // one, and each remaining "<" shows as text.
            if (nextClose != std::string_view::npos && nextClose < i) nextClose = ansi.find('>', i);
            if (nextClose != std::string_view::npos) {
                reader.Tag(ansi.substr(i + 1, nextClose - i - 1));
                i = nextClose + 1;
                continue;
            }
        } else if (c == '&') {
            const auto [character, length] = Entity(ansi, i);
            if (length) {
                // The decoded character goes straight to the reader and is not looked at again, so
                // "&lt;b&gt;" shows as "<b>" and opens no tag.
                reader.Add(character);
                i += length;
                continue;
            }
        }
        reader.Add(c);
        ++i;
    }
    // The move is spelled out because out is a member of a local object; returning it plainly
    // would copy the whole vector.
    return std::move(reader.out);
}

std::string VisibleChatText(std::string_view ansi) {
    std::string text;
    for (const auto& part : ParseChatMarkup(ansi)) text += part.text;
    return text;
}

}  // namespace gi::standin
