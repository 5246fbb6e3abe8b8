#include "hostkit/AwayJournal.h"

#include "hostkit/AwayRecord.h"

namespace gi::hostkit {

AwayJournal::AwayJournal(platform::FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}

platform::FolderResult AwayJournal::PathIn(platform::FileSystem& files) {
    auto folder = files.UserDataFolder();
    if (folder.ok) folder.path += std::string("\\") + kFileName;
    return folder;
}

AwayJournal::Loaded AwayJournal::Load() {
    loaded_ = true;
    newest_.clear();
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
    newest_.assign(loaded.rows.begin(), loaded.rows.end());
    return loaded;
}

platform::FileResult AwayJournal::Append(const AwayRow& row) {
    if (row.kind == AwayKind::kNotKept) return {false, "A note of the account itself is not kept."};
    if (path_.empty()) return {false, "There is no folder to keep the account in."};
    if (!loaded_) Load();
    if (mayRewrite_ && recordsInFile_ + 1 > kMaxRows + kSlack) Compact();
    std::string record = EncodeAwayRecord(row);
    const auto appended = files_.AppendDurably(path_, startNewLine_ ? "\n" + record : record);
    // A failed append may have left any first part of the record: the next one starts afresh.
    startNewLine_ = !appended.ok;
    ++recordsInFile_;
    if (appended.ok) {
        newest_.push_back(row);
        if (newest_.size() > kMaxRows) newest_.pop_front();
    }
    return appended;
}

platform::FileResult AwayJournal::Compact() {
    std::string bytes;
    for (const AwayRow& row : newest_) bytes += EncodeAwayRecord(row);
    const auto replaced = files_.ReplaceFileContents(path_, bytes);
    if (replaced.ok) {
        recordsInFile_ = newest_.size();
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
        newest_.clear();
        recordsInFile_ = 0;
    }
    return cleared;
}

}  // namespace gi::hostkit
