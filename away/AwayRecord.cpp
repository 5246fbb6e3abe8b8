#include "away/AwayRecord.h"

#include "files/RecordFields.h"
#include "files/RecordLog.h"

namespace gi::away {
namespace {

constexpr std::size_t kFields = 6;
// The text of an "open"/"auto-reply" record that means the reply was our own (see the encoder).
constexpr std::string_view kOwnReplyText = "own-reply";

struct KindName {
    AwayKind kind;
    std::string_view name;
};
constexpr KindName kKinds[] = {
    {AwayKind::kStartedByHand, "hand"},         {AwayKind::kStartedByItself, "auto"},
    {AwayKind::kStopped, "stop"},               {AwayKind::kMessageCollected, "msg"},
    {AwayKind::kConversationAnswered, "answered"}, {AwayKind::kConversationLeftOpen, "open"},
    {AwayKind::kIdleLineDropped, "dropped"},    {AwayKind::kTypedTextMayBeLost, "typed"},
    {AwayKind::kNamedYou, "named"},             {AwayKind::kFlood, "flood"},
    {AwayKind::kAnswersNotSent, "unsent"},      {AwayKind::kAnswerWaits, "waits"},
    {AwayKind::kAnswerDone, "done"},
};

// A whole record of a kind this version does not know: a newer version's. Its time is read when
// it is where this version puts it, for the account's order and its day; the rest is kept as
// stored.
AwayRow NewerVersionRow(std::string_view payload) {
    AwayRow row;
    row.kind = AwayKind::kNewerVersion;
    row.text = std::string(payload);
    const auto tab1 = payload.find('\t');
    const auto tab2 = tab1 == std::string_view::npos ? tab1 : payload.find('\t', tab1 + 1);
    const auto tab3 = tab2 == std::string_view::npos ? tab2 : payload.find('\t', tab2 + 1);
    if (tab2 != std::string_view::npos) {
        const auto utc = files::FieldNumber<std::int64_t>(payload.substr(tab1 + 1, tab2 - tab1 - 1));
        const auto offset = files::FieldNumber<std::int32_t>(payload.substr(tab2 + 1, tab3 - tab2 - 1));
        if (utc && offset) row.when = {*utc, *offset};
    }
    return row;
}

}  // namespace

std::optional<AwayRow> ParseAwayPayload(std::string_view payload) {
    const std::string_view name = payload.substr(0, payload.find('\t'));
    bool known = false;
    AwayRow row;
    for (const auto& k : kKinds)
        if (k.name == name) row.kind = k.kind, known = true;
    // Its frame and checksum are whole, so it is no damage: a newer version wrote it.
    if (!known) return NewerVersionRow(payload);
    const auto split = files::SplitFields(payload, kFields);
    if (!split) return std::nullopt;
    const std::vector<std::string_view>& fields = *split;
    const auto utc = files::FieldNumber<std::int64_t>(fields[1]);
    const auto offset = files::FieldNumber<std::int32_t>(fields[2]);
    auto who = files::UnescapeField(fields[3]);
    auto text = files::UnescapeField(fields[4]);
    if (!utc || !offset || !who || !text) return std::nullopt;
    row.when = {*utc, *offset};
    row.who = std::move(*who);
    row.text = std::move(*text);
    if (row.kind == AwayKind::kStartedByItself || row.kind == AwayKind::kAnswersNotSent) {
        const auto minutes = files::FieldNumber<int>(fields[5]);
        if (!minutes) return std::nullopt;
        row.minutes = *minutes;
    } else if (row.kind == AwayKind::kConversationLeftOpen) {
        if (fields[5] == "period") row.why = LeftOpenWhy::kWithinPeriod;
        else if (fields[5] == "auto-reply") row.why = LeftOpenWhy::kAutomaticReply;
        else if (fields[5] == "begun") row.why = LeftOpenWhy::kReplyBegun;
        else return std::nullopt;
        if (row.why == LeftOpenWhy::kAutomaticReply && row.text == kOwnReplyText) {
            row.why = LeftOpenWhy::kOwnReplySeen;
            row.text.clear();
        }
    } else if (!fields[5].empty()) {
        return std::nullopt;
    }
    return row;
}

std::string AwayRecordPayload(const AwayRow& row) {
    if (row.kind == AwayKind::kNewerVersion) return row.text;
    std::string payload;
    for (const auto& k : kKinds)
        if (k.kind == row.kind) payload = k.name;
    payload += '\t' + std::to_string(row.when.utcSeconds) + '\t' + std::to_string(row.when.utcOffsetMinutes) + '\t';
    files::EscapeField(payload, row.who);
    payload += '\t';
    // A conversation's own reply seen as theirs is written as an automatic reply with a text:
    // a copy that knows no such row still reads the record (an unknown reason would be damage
    // to it) and shows "their message was an automatic reply"; open rows carry no other text.
    const bool ownReply = row.kind == AwayKind::kConversationLeftOpen && row.why == LeftOpenWhy::kOwnReplySeen;
    files::EscapeField(payload, ownReply ? kOwnReplyText : std::string_view(row.text));
    payload += '\t';
    if (row.kind == AwayKind::kStartedByItself || row.kind == AwayKind::kAnswersNotSent)
        payload += std::to_string(row.minutes);
    if (row.kind == AwayKind::kConversationLeftOpen)
        payload += row.why == LeftOpenWhy::kWithinPeriod ? "period"
                   : row.why == LeftOpenWhy::kReplyBegun  ? "begun"
                                                          : "auto-reply";  // kOwnReplySeen too, see above
    return payload;
}

std::string EncodeAwayRecord(const AwayRow& row) { return files::FrameRecord(kAwayRecordMarker, AwayRecordPayload(row)); }

DecodedRecords DecodeAwayRecords(std::string_view bytes) {
    DecodedRecords decoded;
    files::DamageCount damage;
    files::RecordReader reader(bytes, kAwayRecordMarker, &damage);
    while (const auto payload = reader.ReadRecord()) {
        if (auto row = ParseAwayPayload(*payload)) decoded.rows.push_back(std::move(*row));
        else damage.Corruption(payload->size(), "not a row of the account");
    }
    decoded.damaged = damage.lines;
    return decoded;
}

}  // namespace gi::away
