#include "away/AwaySummary.h"

namespace gi::away {

namespace {

std::string Counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string AwaySummary(const std::deque<AwayRow>& rows, bool namedLinesKept) {
    std::size_t messages = 0, answered = 0, named = 0;
    for (auto row = rows.rbegin(); row != rows.rend() && row->kind != AwayKind::kStartedByItself; ++row) {
        if (row->kind == AwayKind::kMessageCollected) ++messages;
        if (row->kind == AwayKind::kConversationAnswered) ++answered;
        if (row->kind == AwayKind::kNamedYou) ++named;
    }
    // Short enough for one line of the box in the system's substitute fonts too.
    std::string summary = "Away: " + Counted(messages, "message", "messages") + ", " +
                          Counted(answered, "IM", "IMs") + " answered";
    if (namedLinesKept) summary += ", " + Counted(named, "line", "lines") + " named you";
    return summary;
}

std::string StartedByItselfSummary(int minutes) {
    return "Started by itself after " + Counted(static_cast<std::size_t>(minutes), "minute", "minutes") + " away";
}

}  // namespace gi::away
