#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "away/AwayRow.h"
#include "files/RecordLog.h"
#include "platform/FileSystem.h"

namespace gi::away {

// The account of the time away, kept on disk so that nothing the room or a conversation was
// told is lost to a crash, a kill or a power cut: each row is appended as one framed record
// (away/AwayRecord.h) and the append returns only once the platform has it on the disk.
//
// Reading back gives the whole records in order. A record torn by a crash in the middle of its
// append is dropped; damage in the middle costs only the damaged lines; an empty or missing
// file is no rows; a file that cannot be read is no rows, with the platform's reason, and is
// then never rewritten (what could not be read is not thrown away). A torn end is not
// continued: the next append starts on a line of its own.
//
// The bound: the newest kMaxRows rows are kept. Reading back gives at most that many, the
// newest. The file may hold up to kSlack older records beyond them, which nobody reads; the
// append that would go past kMaxRows + kSlack records first rewrites the file as the newest
// kMaxRows (atomically, with ReplaceFileContents: a crash leaves the old file or the new one),
// so the file stays bounded and the rewrite of a full journal costs once per kSlack rows, not
// on every row. The journal holds no rows of its own: the one copy in memory is the account's
// (away/AwayAccount.h), which hands its rows to Rewrite when NeedsRewrite says so. A rewrite
// that fails leaves the old file whole and is tried again at the next append.
//
// An append that fails (a full disk, a file that cannot be written) says so with the platform's
// reason; the caller tells the person once and goes on.
class AwayJournal {
public:
    static constexpr std::size_t kMaxRows = 10'000;
    static constexpr std::size_t kSlack = 1'000;
    static constexpr const char* kFileName = "away.journal";

    // `path`: the journal's file; empty when there is nowhere to keep it (every append fails).
    AwayJournal(platform::FileSystem& files, std::string path);

    // Where the journal lives: the user's own folder; empty (with the reason) when that cannot
    // be had.
    static platform::FolderResult PathIn(platform::FileSystem& files);

    struct Loaded {
        std::vector<AwayRow> rows;  // oldest first, the newest kMaxRows
        std::size_t damaged = 0;    // lines skipped as no whole record
        platform::FileRead::Status status = platform::FileRead::Status::kMissing;
        std::string reason;         // why it could not be read
    };
    // Reads the file afresh; the appends that follow go on from what it holds.
    Loaded Load();

    // Appends one row (never a shown-only row: that one is refused). Loads first if not yet done.
    platform::FileResult Append(const AwayRow& row);
    // The next append would take the file past its bound, and the file may be rewritten.
    bool NeedsRewrite() const { return mayRewrite_ && recordsInFile_ + 1 > kMaxRows + kSlack; }
    // Replaces the file with `rows` (their newest kMaxRows, shown-only rows left out), atomically.
    platform::FileResult Rewrite(const std::deque<AwayRow>& rows);
    // Empties the journal: no rows afterwards, on disk too.
    platform::FileResult Clear();

    const std::string& Path() const { return writer_.Path(); }
    // Records in the file, whole or not, as far as this journal knows.
    std::size_t RecordsInFile() const { return recordsInFile_; }

private:
    platform::FileSystem& files_;
    files::RecordWriter writer_;
    bool loaded_ = false;
    bool mayRewrite_ = true;  // false once the file could not be read
    std::size_t recordsInFile_ = 0;
};

}  // namespace gi::away
