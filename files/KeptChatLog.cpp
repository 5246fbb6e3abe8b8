#include "files/KeptChatLog.h"

#include "files/RecordFields.h"
#include "files/UserFolder.h"

namespace gi::files {
namespace {

constexpr std::string_view kMarker = "GR1 ";
constexpr std::size_t kFields = 5;  // kind ("line" or "saved"), UTC seconds, offset minutes, name, said
constexpr const char* kNoPlace = "There is no folder to keep the chat log in.";

std::string Payload(std::string_view kind, platform::WallTime when, std::string_view name, std::string_view said) {
    std::string payload(kind);
    payload += '\t' + std::to_string(when.utcSeconds) + '\t' + std::to_string(when.utcOffsetMinutes) + '\t';
    EscapeField(payload, name);
    payload += '\t';
    EscapeField(payload, said);
    return payload;
}

std::string LinePayload(const RecordedLine& line) { return Payload("line", line.when, line.name, line.said); }

}  // namespace

std::string EncodeRecordedLine(const RecordedLine& line) { return FrameRecord(kMarker, LinePayload(line)); }

std::vector<RecordedLine> DecodeUnsavedLines(std::string_view bytes, std::size_t* damaged) {
    std::vector<RecordedLine> lines;
    DamageCount damage;
    RecordReader reader(bytes, kMarker, &damage);
    while (const auto payload = reader.ReadRecord()) {
        const auto fields = SplitFields(*payload, kFields);
        const auto utc = fields ? FieldNumber<std::int64_t>((*fields)[1]) : std::nullopt;
        const auto offset = fields ? FieldNumber<std::int32_t>((*fields)[2]) : std::nullopt;
        auto name = fields ? UnescapeField((*fields)[3]) : std::nullopt;
        auto said = fields ? UnescapeField((*fields)[4]) : std::nullopt;
        const std::string_view kind = fields ? (*fields)[0] : std::string_view();
        if (!utc || !offset || !name || !said || (kind != "saved" && kind != "line")) {
            damage.Corruption(payload->size(), "not a line of the chat log");
            continue;
        }
        if (kind == "saved") lines.clear();
        else lines.push_back({{*utc, *offset}, std::move(*name), std::move(*said)});
    }
    if (damaged) *damaged = damage.lines;
    return lines;
}

KeptChatLog::KeptChatLog(platform::FileSystem& files, std::string path)
    : files_(files), writer_(files, std::move(path), kMarker, kNoPlace) {}

platform::FolderResult KeptChatLog::PathIn(platform::FileSystem& files) { return UserFilePath(files, kFileName); }

void KeptChatLog::ReadOnce() {
    if (read_) return;
    read_ = true;
    if (Path().empty()) return;
    const auto read = files_.ReadWholeFile(Path());
    // A file that cannot be read is not started afresh: what it holds is not thrown away.
    if (read.status != platform::FileRead::Status::kRead) return;
    leftover_ = DecodeUnsavedLines(read.bytes, &damaged_);
    startAfresh_ = leftover_.empty();
    writer_.ContinueAfter(read.bytes);
}

const std::vector<RecordedLine>& KeptChatLog::Leftover() {
    ReadOnce();
    return leftover_;
}

platform::FileResult KeptChatLog::Append(const RecordedLine& line) {
    if (Path().empty()) return {false, kNoPlace};
    ReadOnce();
    if (startAfresh_ && writer_.ReplaceWith("").ok) startAfresh_ = false;
    return writer_.AddRecord(LinePayload(line));
}

platform::FileResult KeptChatLog::MarkSaved(platform::WallTime when) {
    if (Path().empty()) return {false, kNoPlace};
    ReadOnce();
    const auto appended = writer_.AddRecord(Payload("saved", when, {}, {}));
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
    const auto read = files_.ReadWholeFile(Path());
    if (read.status == platform::FileRead::Status::kUnreadable) return {false, read.reason};
    const auto all = DecodeUnsavedLines(read.bytes, nullptr);
    std::string bytes;
    for (std::size_t i = leftover_.size(); i < all.size(); ++i) bytes += EncodeRecordedLine(all[i]);
    const auto replaced = writer_.ReplaceWith(bytes);
    if (replaced.ok) leftover_.clear();
    return replaced;
}

}  // namespace gi::files
