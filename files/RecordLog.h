#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace gi::files {

// The one record log of the program's own append-only files (the away journal, the chat log kept
// until it is saved): one record a line, framed and checksummed, one writer that appends and one
// reader that tells of every damaged line. The format, its constants and what each file puts in
// a record are written down once, in docs/record-log.md.
namespace record_log {

// No record is longer: a longer length field is damage, not a record to wait for.
inline constexpr std::size_t kLongestPayload = 64u << 20;
// The length field's digits at most, and the checksum's hex digits exactly.
inline constexpr std::size_t kLengthDigits = 9;
inline constexpr std::size_t kCrcDigits = 8;

}  // namespace record_log

// `<marker><length> <crc> <payload>\n`: `marker` names the file's kind and version ("GJ1 ").
std::string FrameRecord(std::string_view marker, std::string_view payload);
// The payload of a whole record of this marker (its line break not included), or nothing.
std::optional<std::string_view> UnframeRecord(std::string_view marker, std::string_view line);

// Reads the records of a file's bytes in order, as LevelDB's log reader does: each line that is
// no whole record of the marker (cut short by a crash, its bytes changed, another file's) is
// skipped, reported, and reading goes on at the next line, so one damaged record never costs the
// others. An empty line is no damage: a writer that found a torn end starts on a line of its own.
// A last record that is whole but lacks its line break is read: only its terminator was lost.
class RecordReader {
public:
    // Told of each line skipped; a caller that finds a whole record's payload foreign to it tells
    // its own reporter the same way (Payload below).
    struct Reporter {
        virtual void Corruption(std::size_t bytes, std::string_view reason) = 0;

    protected:
        ~Reporter() = default;
    };

    RecordReader(std::string_view bytes, std::string_view marker, Reporter* reporter);

    // The next whole record's payload, or nothing at the end of the bytes.
    std::optional<std::string_view> ReadRecord();

private:
    std::string_view bytes_;
    std::string_view marker_;
    Reporter* reporter_;
    std::size_t pos_ = 0;
};

// A reporter that counts.
struct DamageCount final : RecordReader::Reporter {
    std::size_t lines = 0;
    void Corruption(std::size_t, std::string_view) override { ++lines; }
};

// Appends records to one file, each durably (the append returns once the platform has it on the
// disk). A torn end (a crash in the middle of an append, or an append that failed part way) is
// not continued: the next record starts on a line of its own.
class RecordWriter {
public:
    // `path`: the file; empty when there is nowhere to keep it (every write fails with `noPlace`).
    RecordWriter(platform::FileSystem& files, std::string path, std::string_view marker, std::string noPlace);

    // What the file holds now, as read: the next append continues after it.
    void ContinueAfter(std::string_view bytes);
    platform::FileResult AddRecord(std::string_view payload);
    // Replaces the whole file with `records` (FrameRecord's lines), atomically: a crash leaves
    // the old file or the new one.
    platform::FileResult ReplaceWith(std::string_view records);

    const std::string& Path() const { return path_; }
    std::string_view Marker() const { return marker_; }

private:
    platform::FileSystem& files_;
    std::string path_;
    std::string_view marker_;
    std::string noPlace_;
    bool startNewLine_ = false;
};

}  // namespace gi::files
