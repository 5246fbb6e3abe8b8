#include "away/AwayJournal.h"

#include "away/AwayRecord.h"

namespace gi::away {

AwayJournal::AwayJournal(platform::FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}

platform::FolderResult AwayJournal::PathIn(platform::FileSystem& files) {
    auto folder = files.UserDataFolder();
    if (folder.ok) folder.path += std::string("\\") + kFileName;
    return folder;
}

AwayJournal::Loaded AwayJournal::Load() {
    loaded_ = true;
    recordsInFile_ = 0;
    startNewLine_ = false;
    Loaded loaded;
    if (path_.empty()) return loaded;
    const auto read = files_.ReadWholeFile(path_);
    loaded.status = read.status;
    if (read.status == platform::FileRead::Status::kUnreadable) {
        mayRewrite_ = false;
        loaded.reason = read.reason;
        return loaded;
    }
    mayRewrite_ = true;
    auto decoded = DecodeAwayRecords(read.bytes);
    loaded.damaged = decoded.damaged;
    recordsInFile_ = decoded.rows.size() + decoded.damaged;
    startNewLine_ = !read.bytes.empty() && read.bytes.back() != '\n';
    const std::size_t drop = decoded.rows.size() > kMaxRows ? decoded.rows.size() - kMaxRows : 0;
    loaded.rows.assign(std::make_move_iterator(decoded.rows.begin() + static_cast<std::ptrdiff_t>(drop)),
                       std::make_move_iterator(decoded.rows.end()));
    return loaded;
}

platform::FileResult AwayJournal::Append(const AwayRow& row) {
    if (ShownOnly(row.kind)) return {false, "A note of the account itself is not kept."};
    if (path_.empty()) return {false, "There is no folder to keep the account in."};
    if (!loaded_) Load();
    std::string record = EncodeAwayRecord(row);
    const auto appended = files_.AppendDurably(path_, startNewLine_ ? "\n" + record : record);
    // A failed append may have left any first part of the record: the next one starts afresh.
    startNewLine_ = !appended.ok;
    ++recordsInFile_;
    return appended;
}

platform::FileResult AwayJournal::Rewrite(const std::deque<AwayRow>& rows) {
    if (path_.empty()) return {false, "There is no folder to keep the account in."};
    if (!mayRewrite_) return {false, "The account's file could not be read, so it is not rewritten."};
    std::string bytes;
    std::size_t records = 0;
    const std::size_t first = rows.size() > kMaxRows ? rows.size() - kMaxRows : 0;
    for (std::size_t i = first; i < rows.size(); ++i) {
        if (ShownOnly(rows[i].kind)) continue;
        bytes += EncodeAwayRecord(rows[i]);
        ++records;
    }
    const auto replaced = files_.ReplaceFileContents(path_, bytes);
    if (replaced.ok) {
        loaded_ = true;
        recordsInFile_ = records;
        startNewLine_ = false;
    }
    return replaced;
}

platform::FileResult AwayJournal::Clear() {
    if (path_.empty()) return {false, "There is no folder to keep the account in."};
    const auto cleared = files_.ReplaceFileContents(path_, "");
    if (cleared.ok) {
        loaded_ = true;
        mayRewrite_ = true;
        startNewLine_ = false;
        recordsInFile_ = 0;
    }
    return cleared;
}

}  // namespace gi::away
