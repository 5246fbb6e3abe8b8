#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "away/AwayRow.h"

namespace gi::away {

// How one row of the account is written in the journal: the payload of one record of the record
// log (files/RecordLog.h), marker "GJ1 ", six fields: kind, UTC seconds, offset minutes, who,
// text, extra (docs/record-log.md).
// A shown-only row (away/AwayRow.h ShownOnly) has no record: the caller never writes one.
inline constexpr std::string_view kAwayRecordMarker = "GJ1 ";
// The payload of the row's record.
std::string AwayRecordPayload(const AwayRow& row);
// The whole record, its frame and line break included.
std::string EncodeAwayRecord(const AwayRow& row);

struct DecodedRecords {
    std::vector<AwayRow> rows;  // in file order
    std::size_t damaged = 0;    // lines that were no whole record, skipped
};

// The row a whole record's payload holds: a payload of a kind this program does not know is a
// kNewerVersion row, written back as it was; nothing for a payload of a known kind that does not
// read as one (damage the checksum did not see: the caller counts it as damage).
std::optional<AwayRow> ParseAwayPayload(std::string_view payload);

// Reads every whole record of `bytes` (files/RecordLog.h RecordReader): the damaged lines are
// skipped and counted, and reading goes on at the next.
DecodedRecords DecodeAwayRecords(std::string_view bytes);

}  // namespace gi::away
