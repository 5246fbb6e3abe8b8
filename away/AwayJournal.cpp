#include "away/AwayJournal.h"

#include "away/AwayRecord.h"
#include "files/UserFolder.h"

namespace gi::away {
namespace {

constexpr const char* kNoPlace = "There is no folder to keep the account in.";

}  // namespace

AwayJournal::AwayJournal(platform::FileSystem& files, std::string path)
    : files_(files), writer_(files, std::move(path), kAwayRecordMarker, kNoPlace) {}

platform::FolderResult AwayJournal::PathIn(platform::FileSystem& files) { return files::UserFilePath(files, kFileName); }

AwayJournal::Loaded AwayJournal::Load() {
    loaded_ = true;
    recordsInFile_ = 0;
    writer_.ContinueAfter({});
    Loaded loaded;
    if (Path().empty()) return loaded;
    const auto read = files_.ReadWholeFile(Path());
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
    writer_.ContinueAfter(read.bytes);
    const std::size_t drop = decoded.rows.size() > kMaxRows ? decoded.rows.size() - kMaxRows : 0;
    loaded.rows.assign(std::make_move_iterator(decoded.rows.begin() + static_cast<std::ptrdiff_t>(drop)),
                       std::make_move_iterator(decoded.rows.end()));
    return loaded;
}

platform::FileResult AwayJournal::Append(const AwayRow& row) {
    if (ShownOnly(row.kind)) return {false, "A note of the account itself is not kept."};
    if (Path().empty()) return {false, kNoPlace};
    if (!loaded_) Load();
    const auto appended = writer_.AddRecord(AwayRecordPayload(row));
    ++recordsInFile_;
    return appended;
}

platform::FileResult AwayJournal::Rewrite(const std::deque<AwayRow>& rows) {
    if (Path().empty()) return {false, kNoPlace};
    if (!mayRewrite_) return {false, "The account's file could not be read, so it is not rewritten."};
    std::string bytes;
    std::size_t records = 0;
    const std::size_t first = rows.size() > kMaxRows ? rows.size() - kMaxRows : 0;
    for (std::size_t i = first; i < rows.size(); ++i) {
        if (ShownOnly(rows[i].kind)) continue;
        bytes += EncodeAwayRecord(rows[i]);
        ++records;
    }
    const auto replaced = writer_.ReplaceWith(bytes);
    if (replaced.ok) {
        loaded_ = true;
        recordsInFile_ = records;
    }
    return replaced;
}

platform::FileResult AwayJournal::Clear() {
    const auto cleared = writer_.ReplaceWith("");
    if (cleared.ok) {
        loaded_ = true;
        mayRewrite_ = true;
        recordsInFile_ = 0;
    }
    return cleared;
}

}  // namespace gi::away
