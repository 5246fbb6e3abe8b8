#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gi::testing::fault {

// The away journal as its bytes on the simulated disk say, read by the checkers themselves and
// never by the program's reader: one line a record, "GJ1 <length> <crc32> <payload>", the
// payload six tab-joined fields (kind, UTC seconds, offset minutes, who, text, extra) with
// backslash escapes. A line that is not a whole record is not counted.
struct JournalEntry {
    std::string kind;  // "hand", "auto", "stop", "msg", "answered", "open", "dropped", "typed", "flood",
                       // "unsent", and the journal's own "waits" and "done" of a confirmation that waited
    std::int64_t utcSeconds = 0;
    std::int32_t offsetMinutes = 0;
    std::string who, text, extra;
};

std::vector<JournalEntry> ReadJournal(std::string_view bytes);
// Lines that hold something and are no whole record (torn by a crash or a power cut, changed):
// the program tells their number in one row at its start.
std::size_t DamagedLines(std::string_view bytes);
// The rows a start makes of the records: the newest `kept` records, in which a confirmation that
// waited ("waits") and was done with ("done", closing the newest "waits" before it for the same
// person) leaves neither.
std::vector<JournalEntry> AccountRows(const std::vector<JournalEntry>& entries, std::size_t kept);
// How many whole records of `kind` the bytes hold.
std::size_t CountKind(const std::vector<JournalEntry>& entries, std::string_view kind);

// Where the program keeps it: the user's roaming folder.
inline constexpr const char* kJournalPath = "C:\\Users\\Me\\AppData\\Roaming\\Gryvel Idle\\away.journal";

}  // namespace gi::testing::fault
