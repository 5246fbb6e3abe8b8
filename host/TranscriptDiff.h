#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gi::host {

// One chat line split into its sender and what was said.
struct ChatMessage {
    std::string screenName;
    std::string whatSaid;
    bool operator==(const ChatMessage&) const = default;
};

// A transcript line is "<screen name>:" TAB "<text>", split at the first colon that a TAB
// follows, so the text may hold colons, tabs and anything else. A line without that form, or
// with nothing before the colon, is the host's own notice rather than someone's chat line, and
// gives nothing.
std::optional<ChatMessage> ParseChatLine(std::string_view line);

// Tells the new lines of a chat transcript from the ones already seen, given the whole text at
// each look. The host only appends lines at the bottom and trims old ones from the top, so the
// lines still there from the last look are the longest run at the end of the old lines that
// starts the new text; whatever follows that run is new. A first line cut part-way by the
// trimming is tolerated.
//
// "\r\n", "\r" and "\n" each end a line. Text after the last line end is an unfinished last
// line: it counts once a look finds it unchanged (Settle), or once its line end arrives, and is
// reported only once either way.
class TranscriptDiff {
public:
    // Takes `text` as the baseline: nothing in it is new.
    void Reset(std::string text);
    // The lines of `text` that were not in the last text, oldest first.
    std::vector<std::string> Update(std::string text);
    // The same as Update(Text().substr(0, keep) + tail) when the start of the text is known to
    // be as it was (only its end was read again), at the cost of what changed rather than of
    // the whole text. `keep` past the text's end keeps all of it.
    std::vector<std::string> UpdateTail(std::size_t keep, std::string_view tail);
    // The unfinished last line, when it has not been reported yet and has stayed as it was
    // since the last look; reported from now on.
    std::optional<std::string> Settle();

    const std::string& Text() const { return text_; }

private:
    struct Span {
        std::size_t begin = 0;
        std::size_t size = 0;
    };
    struct Split {
        std::vector<Span> lines;
        Span tail;
    };
    static Split SplitLines(std::string_view text);
    // The text now in text_ starts with the finished lines of the last one (split_.lines):
    // splits what follows them alone and returns the new lines.
    std::vector<std::string> Grow(std::string oldTail);
    std::vector<std::string> Fresh(std::vector<std::string> fresh, std::string_view oldTail);

    std::string text_;
    Split split_;
    bool tailReported_ = false;
};

}  // namespace gi::host
