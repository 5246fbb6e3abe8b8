#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace gi::standin {

// How a stretch of a chat line looks. An empty face is the box's own font.
struct TextStyle {
    std::string face;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool link = false;
    bool operator==(const TextStyle&) const = default;
};

struct StyledText {
    TextStyle style;
    std::string text;  // visible characters, in the code page of the line
};

// A chat line as the host shows it: the markup people put in their lines read into styled
// stretches of visible text. A tag is "<" then a letter or "/" up to the next ">"; it never
// shows. <font face=...> sets the face until its </font>, <b> <i> <u> set bold, italic and
// underline, <a ...> a link; other tags are taken out and change nothing, and closing a tag
// that is not open changes nothing. A "<" that starts no tag shows as it is. The entities
// &amp; &lt; &gt; &quot; &apos; &nbsp; and &#N; / &#xH; with N from 1 to 255 (a byte of the
// line's code page) show as their character; anything else after "&" shows as it is.
// Neighbouring stretches always differ in style; an empty line gives none.
std::vector<StyledText> ParseChatMarkup(std::string_view ansi);

// The visible text alone: what the host's transcript holds for the line.
std::string VisibleChatText(std::string_view ansi);

}  // namespace gi::standin
