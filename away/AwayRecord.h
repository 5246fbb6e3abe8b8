#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "away/AwayRow.h"

namespace gi::away {

// How one row of the account is written in the journal: one line per record,
//
//     GJ1 <length> <crc> <payload>\n
//
// <length> the payload's bytes in decimal, <crc> its CRC-32 in eight lower-case hex digits,
// the payload six fields joined by tabs: kind, UTC seconds, offset minutes, who, text, extra
// (the minutes of a start by itself, the count of answers not sent, "period" or "auto-reply" of a
// conversation left open).
// In the fields a backslash, tab, line feed, carriage return and NUL are written \\ \t \n \r \0,
// so a record never holds a line break but its own last byte; every other byte (UTF-8 above
// all) is written as it is.
// A shown-only row (away/AwayRow.h ShownOnly) has no record: the caller never writes one.
std::string EncodeAwayRecord(const AwayRow& row);

struct DecodedRecords {
    std::vector<AwayRow> rows;  // in file order
    std::size_t damaged = 0;    // lines that were no whole record, skipped
};

// Reads every whole record of `bytes`. A whole record of a kind this program does not know is a
// kNewerVersion row, written back as it was. A line that is not one (cut short by a crash, its
// bytes changed, garbage) is skipped and reading goes on at the
// next line, so one damaged record never costs the others. A last record that is whole but
// lacks its line break is kept: only its terminator was lost.
DecodedRecords DecodeAwayRecords(std::string_view bytes);

}  // namespace gi::away
