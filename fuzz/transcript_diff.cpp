// The room's transcript as the host changes it between two looks (lines appended at the bottom,
// old ones trimmed from the top, by whole lines or by characters), and the split of each new line
// into its sender and what was said. A second diff is given only the end of each text, from a
// point within what stayed the same (as the watcher reads the end of a long transcript), and
// must say the same as the one given the whole text.
#include <fuzzer/FuzzedDataProvider.h>

#include <optional>
#include <string>
#include <vector>

#include "fuzz/Require.h"
#include "host/TranscriptDiff.h"

using gi::fuzz::Require;
using gi::host::ParseChatLine;
using gi::host::TranscriptDiff;

namespace {

constexpr auto npos = std::string_view::npos;

// A line splits at its first ":" TAB with a name before it, and its pieces give the line back.
void CheckSplit(std::string_view line) {
    const auto message = ParseChatLine(line);
    const auto at = line.find(":\t");
    Require(message.has_value() == (at != npos && at != 0), "a chat line is one with a name before its first colon-tab");
    if (!message) return;
    Require(message->screenName + ":\t" + message->whatSaid == line, "the name and the text give the line back");
    Require(message->screenName.find(":\t") == npos, "the name ends at the first colon-tab");
}

struct Line {
    std::string text;
    std::string end;
};

std::string Join(const std::vector<Line>& lines) {
    std::string all;
    for (const auto& l : lines) all += l.text + l.end;
    return all;
}

// A line as the host writes it: no line break inside, ended by one of the three line ends. An
// empty line never ends in a lone LF, which would join a CR before it into one CR LF.
Line NewLine(FuzzedDataProvider& in) {
    Line line{in.ConsumeRandomLengthString(48), ""};
    std::erase_if(line.text, [](char c) { return c == '\r' || c == '\n'; });
    static constexpr const char* kEnds[] = {"\n", "\r\n", "\r"};
    line.end = kEnds[in.ConsumeIntegralInRange(0, 2)];
    if (line.text.empty() && line.end == "\n") line.end = "\r\n";
    return line;
}

// The second diff's look at `text`: only what follows a point up to which the text is as the
// last one was, and the same answer as the first diff's.
std::vector<std::string> Both(FuzzedDataProvider& in, TranscriptDiff& whole, TranscriptDiff& tail, const std::string& text) {
    const std::string& before = tail.Text();
    std::size_t same = 0;
    while (same < before.size() && same < text.size() && before[same] == text[same]) ++same;
    const auto keep = in.ConsumeIntegralInRange<std::size_t>(0, same);
    auto fresh = whole.Update(text);
    Require(tail.UpdateTail(keep, std::string_view(text).substr(keep)) == fresh,
            "the end read alone gives the same new lines as the whole text");
    Require(tail.Text() == text, "the end read alone makes the same text");
    return fresh;
}

void SettleBoth(TranscriptDiff& whole, TranscriptDiff& tail, std::optional<std::string>* settled = nullptr) {
    const auto a = whole.Settle();
    Require(tail.Settle() == a, "both settle the same unfinished line");
    if (settled) *settled = a;
}

bool IsSuffix(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
    return part.size() <= whole.size() && std::equal(part.rbegin(), part.rend(), whole.rbegin());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<Line> room;
    for (int n = in.ConsumeIntegralInRange(0, 4); n > 0; --n) room.push_back(NewLine(in));
    TranscriptDiff diff, tailDiff;
    diff.Reset(Join(room));
    tailDiff.Reset(Join(room));

    for (int step = 0; step < 12 && in.remaining_bytes() > 0; ++step) {
        const int what = in.ConsumeIntegralInRange(0, 3);
        std::size_t trimmed = 0;
        std::vector<std::string> appended;
        if (what == 1 || what == 3) {  // whole lines trimmed from the top
            trimmed = in.ConsumeIntegralInRange<std::size_t>(0, room.size());
            room.erase(room.begin(), room.begin() + static_cast<std::ptrdiff_t>(trimmed));
        }
        if (what == 0 || what == 3) {  // lines said
            for (int n = in.ConsumeIntegralInRange(1, 4); n > 0; --n) {
                room.push_back(NewLine(in));
                appended.push_back(room.back().text);
            }
        }
        const bool cutPartWay = what == 2 && !room.empty() && room.front().text.size() > 1;
        if (cutPartWay) {  // trimmed by characters: the end of the first line stays
            const auto cut = in.ConsumeIntegralInRange<std::size_t>(1, room.front().text.size() - 1);
            room.front().text.erase(0, cut);
        }

        const auto fresh = Both(in, diff, tailDiff, Join(room));
        for (const auto& line : fresh) CheckSplit(line);
        if (trimmed == 0 && !cutPartWay)
            Require(fresh == appended, "lines appended below the ones seen are exactly the new ones");
        else if (!cutPartWay)
            Require(IsSuffix(fresh, appended), "after a trim, the new lines are the last of those appended");
        std::optional<std::string> settled;
        SettleBoth(diff, tailDiff, &settled);
        Require(!settled.has_value(), "a transcript of finished lines has no unfinished line to settle");
        Require(Both(in, diff, tailDiff, Join(room)).empty(), "a look at an unchanged transcript finds nothing new");
    }

    // Whatever text comes next: every line it reports is one of the text's lines, and an
    // unfinished last line is reported once at most.
    // An unfinished line may be left in the middle of the input too, settled or not.
    const auto middle = in.ConsumeIntegralInRange<std::size_t>(0, in.remaining_bytes());
    const std::string first = Join(room) + in.ConsumeBytesAsString(middle);
    (void)Both(in, diff, tailDiff, first);
    if (in.ConsumeBool()) SettleBoth(diff, tailDiff);
    const std::string text = in.ConsumeRemainingBytesAsString();
    const auto fresh = Both(in, diff, tailDiff, text);
    for (const auto& line : fresh) {
        Require(line.find_first_of("\r\n") == npos, "a reported line holds no line break");
        Require(text.find(line) != npos, "a reported line is in the text");
        CheckSplit(line);
    }
    std::optional<std::string> settled;
    SettleBoth(diff, tailDiff, &settled);
    if (settled) Require(text.ends_with(*settled), "the settled line is the text's unfinished end");
    SettleBoth(diff, tailDiff, &settled);
    Require(!settled.has_value(), "an unfinished line is settled once");
    CheckSplit(text);
    return 0;
}
