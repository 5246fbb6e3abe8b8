#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "files/RecordLog.h"
#include "platform/EventLoop.h"
#include "platform/FileSystem.h"

namespace gi::files {

// One line of the room as the chat recorder took it, with when.
struct RecordedLine {
    platform::WallTime when;
    std::string name;
    std::string said;

    bool operator==(const RecordedLine& o) const {
        return when.utcSeconds == o.when.utcSeconds && when.utcOffsetMinutes == o.when.utcOffsetMinutes &&
               name == o.name && said == o.said;
    }
};

// The chat recorder's record, kept on disk as it is recorded until the person saves it, so that
// no end of the program (Exit, a close request, a log-off, a kill, a power cut) loses a record
// that was never saved; the next run offers it back. Each line is appended durably as one
// record of the record log (files/RecordLog.h, marker "GR1 ", docs/record-log.md), as the away
// journal's rows are; a save appends a mark, and only the lines after the last mark are "not
// saved".
//
// A run begins by reading what an earlier run left (Leftover) and ends that question with
// Keep (the leftover lines stay, and this run's lines follow them) or Drop (they go). Lines
// recorded before the question is answered are appended after the leftover either way, so a
// run that ends before the answer loses nothing. A run whose file held nothing unsaved starts
// the file afresh at its first line. A write that fails says so; the recording goes on.
class KeptChatLog {
public:
    static constexpr const char* kFileName = "unsaved chat log.journal";

    // `path`: the file; empty when there is nowhere to keep it (every write fails).
    KeptChatLog(platform::FileSystem& files, std::string path);
    static platform::FolderResult PathIn(platform::FileSystem& files);

    // The lines an earlier run recorded and never saved, oldest first; read once, at the first
    // call. Damaged records are skipped (`damaged` counts them).
    const std::vector<RecordedLine>& Leftover();
    std::size_t Damaged() const { return damaged_; }

    platform::FileResult Append(const RecordedLine& line);
    // The whole record as shown was saved to a file of the person's.
    platform::FileResult MarkSaved(platform::WallTime when);
    // The answer to the leftover: kept (nothing to write), or dropped from the file.
    void Keep();
    platform::FileResult Drop();

    const std::string& Path() const { return writer_.Path(); }

private:
    void ReadOnce();

    platform::FileSystem& files_;
    RecordWriter writer_;
    bool read_ = false;
    bool startAfresh_ = false;  // nothing unsaved in the file: the first line replaces it
    std::vector<RecordedLine> leftover_;
    std::size_t damaged_ = 0;
};

std::string EncodeRecordedLine(const RecordedLine& line);
// Every whole line record after the last saved mark; `damaged` counts the lines skipped.
std::vector<RecordedLine> DecodeUnsavedLines(std::string_view bytes, std::size_t* damaged);

}  // namespace gi::files
