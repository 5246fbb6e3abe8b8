#include "away/AwayRow.h"

#include <algorithm>
#include <cstdio>

#include "platform/CivilDate.h"

namespace gi::away {
namespace {

std::string OneLine(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;  // a CR LF is one break
        out += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    }
    return out;
}

// A time read back from a file may be anything its checksum let through: it is held to the
// years 1 to 9999 and an offset of at most a day, so the arithmetic below stays defined and
// the text a date (an impossible one shows as the nearest bound).
constexpr std::int64_t kFirstSecond = -62'135'596'800;  // 0001-01-01 00:00:00 UTC
constexpr std::int64_t kLastSecond = 253'402'300'799;   // 9999-12-31 23:59:59 UTC

std::int64_t LocalSeconds(platform::WallTime t) {
    return std::clamp(t.utcSeconds, kFirstSecond, kLastSecond) +
           std::clamp<std::int64_t>(t.utcOffsetMinutes, -1440, 1440) * 60;
}

}  // namespace

std::string AwayRowText(const AwayRow& row) {
    switch (row.kind) {
        case AwayKind::kStartedByHand: return "Started";
        case AwayKind::kStartedByItself:
            return "Started by itself after " + std::to_string(row.minutes) + (row.minutes == 1 ? " minute" : " minutes") +
                   " away";
        case AwayKind::kStopped: return "Stopped";
        case AwayKind::kMessageCollected: return "Message from " + OneLine(row.who) + ": " + OneLine(row.text);
        case AwayKind::kConversationAnswered: return "Answered " + OneLine(row.who) + ": " + OneLine(row.text);
        case AwayKind::kConversationLeftOpen:
            switch (row.why) {
                case LeftOpenWhy::kWithinPeriod:
                    return "Not answered " + OneLine(row.who) + ": answered a short while ago already";
                case LeftOpenWhy::kAutomaticReply:
                    return "Not answered " + OneLine(row.who) + ": their message was an automatic reply";
                case LeftOpenWhy::kReplyBegun:
                    return "Left open for you " + OneLine(row.who) + ": you were writing a reply";
                case LeftOpenWhy::kOwnReplySeen:
                    return "Left open " + OneLine(row.who) + ": the reply was seen as theirs (your handle may be wrong)";
            }
            return {};
        case AwayKind::kIdleLineDropped: return "Idle line not sent (" + OneLine(row.who) + "): the host did not answer";
        case AwayKind::kTypedTextMayBeLost:
            return (row.who.empty() ? std::string("A line you were typing may have been replaced: ")
                                    : "A reply you were typing to " + OneLine(row.who) + " may have been replaced: ") +
                   OneLine(row.text);
        case AwayKind::kNamedYou: return "Named you " + OneLine(row.who) + ": " + OneLine(row.text);
        case AwayKind::kFlood: return OneLine(row.who) + " " + OneLine(row.text);
        case AwayKind::kAnswersNotSent:
            return (row.minutes == 1 ? std::string("1 answer") : std::to_string(row.minutes) + " answers") +
                   " not sent in the room (" + OneLine(row.who) + "): " + OneLine(row.text);
        case AwayKind::kAnswerWaits:
            return "Not confirmed in the room (" + OneLine(row.who) +
                   "): the program ended while the confirmation waited to go out";
        case AwayKind::kAnswerDone: return {};
        case AwayKind::kNewerVersion: return "(a newer version's row)";
        case AwayKind::kNotKept: return "Not kept on disk: " + OneLine(row.text);
        case AwayKind::kDamagedSkipped:
            return row.minutes == 1 ? std::string("1 damaged record was skipped")
                                    : std::to_string(row.minutes) + " damaged records were skipped";
    }
    return {};
}

std::string AwayTimeText(platform::WallTime when, platform::WallTime now) {
    const std::int64_t local = LocalSeconds(when);
    const std::int64_t day = platform::FloorDiv(local, 86400);
    const std::int64_t second = local - day * 86400;
    char text[48];
    const int hour = static_cast<int>(second / 3600), minute = static_cast<int>(second / 60 % 60);
    if (day == platform::FloorDiv(LocalSeconds(now), 86400)) {
        std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
    } else {
        const platform::CivilDate date = platform::CivilFromDays(day);
        std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d", static_cast<int>(date.year), date.month, date.day,
                      hour, minute);
    }
    return text;
}

}  // namespace gi::away
