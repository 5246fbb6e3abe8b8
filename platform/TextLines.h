#pragma once
#include <string>
#include <vector>

namespace gi::platform {

// The end of a rich-text box's text as ReadWindowTextLines reads it: whole display lines (as the
// box breaks them, wrapped or ended), in UTF-8 as ReadWindowText gives the same part of the text,
// each with its length as WindowTextLength counts it (a line end CR LF is two).
struct TextLine {
    std::string text;
    int length = 0;
    bool operator==(const TextLine&) const = default;
};
struct TextLines {
    int first = 0;  // the box's display line that `lines` begin with
    int count = 0;  // the box's display lines in all
    std::vector<TextLine> lines;
    // False when a line could not be read so (as long as the box's line call carries, or
    // longer): the text is then to be read whole.
    bool read = true;
};

}  // namespace gi::platform
