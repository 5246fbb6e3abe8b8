#include "files/KeptChatLog.h"

#include "files/FramedRecord.h"

namespace gi::files {
namespace {

constexpr std::string_view kMarker = "GR1 ";
constexpr std::size_t kFields = 5;  // kind ("line" or "saved"), UTC seconds, offset minutes, name, said

std::string Encode(std::string_view kind, platform::WallTime when, std::string_view name, std::string_view said) {
    std::string payload(kind);
    payload += '\t' + std::to_string(when.utcSeconds) + '\t' + std::to_string(when.utcOffsetMinutes) + '\t';
    EscapeField(payload, name);
    payload += '\t';
    EscapeField(payload, said);
    return FrameRecord(kMarker, payload);
}

}  // namespace

std::string EncodeRecordedLine(const RecordedLine& line) { return Encode("line", line.when, line.name, line.said); }

std::vector<RecordedLine> DecodeUnsavedLines(std::string_view bytes, std::size_t* damaged) {
    std::vector<RecordedLine> lines;
    std::size_t bad = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const auto eol = bytes.find('\n', pos);
        const auto end = eol == std::string_view::npos ? bytes.size() : eol;
        const std::string_view text = bytes.substr(pos, end - pos);
        pos = end + 1;
        if (text.empty()) continue;
        const auto payload = UnframeRecord(kMarker, text);
        const auto fields = payload ? SplitFields(*payload, kFields) : std::nullopt;
        const auto utc = fields ? FieldNumber<std::int64_t>((*fields)[1]) : std::nullopt;
        const auto offset = fields ? FieldNumber<std::int32_t>((*fields)[2]) : std::nullopt;
        auto name = fields ? UnescapeField((*fields)[3]) : std::nullopt;
        auto said = fields ? UnescapeField((*fields)[4]) : std::nullopt;
        if (!utc || !offset || !name || !said) {
            ++bad;
            continue;
        }
        const std::string_view kind = (*fields)[0];
        if (kind == "saved") lines.clear();
        else if (kind == "line") lines.push_back({{*utc, *offset}, std::move(*name), std::move(*said)});
        else ++bad;
    }
    if (damaged) *damaged = bad;
    return lines;
}

KeptChatLog::KeptChatLog(platform::FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}

platform::FolderResult KeptChatLog::PathIn(platform::FileSystem& files) {
    auto folder = files.UserDataFolder();
    if (folder.ok) folder.path += std::string("\\") + kFileName;
    return folder;
}

void KeptChatLog::ReadOnce() {
    if (read_) return;
    read_ = true;
    if (path_.empty()) return;
    const auto read = files_.ReadWholeFile(path_);
    // A file that cannot be read is not started afresh: what it holds is not thrown away.
    if (read.status != platform::FileRead::Status::kRead) return;
    leftover_ = DecodeUnsavedLines(read.bytes, &damaged_);
    startAfresh_ = leftover_.empty();
    startNewLine_ = !read.bytes.empty() && read.bytes.back() != '\n';
}

const std::vector<RecordedLine>& KeptChatLog::Leftover() {
    ReadOnce();
    return leftover_;
}

platform::FileResult KeptChatLog::Append(const RecordedLine& line) {
    if (path_.empty()) return {false, "There is no folder to keep the chat log in."};
    ReadOnce();
    if (startAfresh_) {
        const auto emptied = files_.ReplaceFileContents(path_, "");
        if (emptied.ok) startAfresh_ = startNewLine_ = false;
    }
    const std::string record = EncodeRecordedLine(line);
    const auto appended = files_.AppendDurably(path_, startNewLine_ ? "\n" + record : record);
    // A failed append may have left any first part of the record: the next one starts afresh.
    startNewLine_ = !appended.ok;
    return appended;
}

platform::FileResult KeptChatLog::MarkSaved(platform::WallTime when) {
    if (path_.empty()) return {false, "There is no folder to keep the chat log in."};
    ReadOnce();
    const std::string record = Encode("saved", when, {}, {});
    const auto appended = files_.AppendDurably(path_, startNewLine_ ? "\n" + record : record);
    startNewLine_ = !appended.ok;
    // Whatever was left over is in the saved file now too.
    if (appended.ok) leftover_.clear();
    return appended;
}

void KeptChatLog::Keep() {
    ReadOnce();
    leftover_.clear();
}

platform::FileResult KeptChatLog::Drop() {
    ReadOnce();
    if (leftover_.empty()) return {};
    // The file is the leftover, then this run's lines: only this run's stay.
    const auto read = files_.ReadWholeFile(path_);
    if (read.status == platform::FileRead::Status::kUnreadable) return {false, read.reason};
    const auto all = DecodeUnsavedLines(read.bytes, nullptr);
    std::string bytes;
    for (std::size_t i = leftover_.size(); i < all.size(); ++i) bytes += EncodeRecordedLine(all[i]);
    const auto replaced = files_.ReplaceFileContents(path_, bytes);
    if (replaced.ok) {
        leftover_.clear();
        startNewLine_ = false;
    }
    return replaced;
}

}  // namespace gi::files
