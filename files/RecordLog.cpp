#include "files/RecordLog.h"

#include <cstdio>

#include "files/Crc32.h"
#include "files/RecordFields.h"

namespace gi::files {

std::string FrameRecord(std::string_view marker, std::string_view payload) {
    char crc[record_log::kCrcDigits + 1];
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(Crc32(payload)));
    std::string line;
    line.reserve(marker.size() + payload.size() + 24);
    line += marker;
    line += std::to_string(payload.size());
    line += ' ';
    line += crc;
    line += ' ';
    line += payload;
    line += '\n';
    return line;
}

std::optional<std::string_view> UnframeRecord(std::string_view marker, std::string_view line) {
    if (line.substr(0, marker.size()) != marker) return std::nullopt;
    line.remove_prefix(marker.size());
    const auto blank = line.find(' ');
    if (blank == std::string_view::npos || blank > record_log::kLengthDigits) return std::nullopt;
    const auto length = FieldNumber<std::size_t>(line.substr(0, blank));
    if (!length || *length > record_log::kLongestPayload) return std::nullopt;
    line.remove_prefix(blank + 1);
    if (line.size() < record_log::kCrcDigits + 1 || line[record_log::kCrcDigits] != ' ') return std::nullopt;
    const auto crc = FieldNumber<std::uint32_t>(line.substr(0, record_log::kCrcDigits), 16);
    if (!crc) return std::nullopt;
    line.remove_prefix(record_log::kCrcDigits + 1);
    if (line.size() != *length || Crc32(line) != *crc) return std::nullopt;
    return line;
}

RecordReader::RecordReader(std::string_view bytes, std::string_view marker, Reporter* reporter)
    : bytes_(bytes), marker_(marker), reporter_(reporter) {}

std::optional<std::string_view> RecordReader::ReadRecord() {
    while (pos_ < bytes_.size()) {
        const auto eol = bytes_.find('\n', pos_);
        const auto end = eol == std::string_view::npos ? bytes_.size() : eol;
        const std::string_view line = bytes_.substr(pos_, end - pos_);
        pos_ = end + 1;
        if (line.empty()) continue;
        if (const auto payload = UnframeRecord(marker_, line)) return payload;
        if (reporter_) reporter_->Corruption(line.size(), "not a whole record");
    }
    return std::nullopt;
}

RecordWriter::RecordWriter(platform::FileSystem& files, std::string path, std::string_view marker, std::string noPlace)
    : files_(files), path_(std::move(path)), marker_(marker), noPlace_(std::move(noPlace)) {}

void RecordWriter::ContinueAfter(std::string_view bytes) { startNewLine_ = !bytes.empty() && bytes.back() != '\n'; }

platform::FileResult RecordWriter::AddRecord(std::string_view payload) {
    if (path_.empty()) return {false, noPlace_};
    const std::string record = FrameRecord(marker_, payload);
    const auto appended = files_.AppendDurably(path_, startNewLine_ ? "\n" + record : record);
    // A failed append may have left any first part of the record: the next one starts afresh.
    startNewLine_ = !appended.ok;
    return appended;
}

platform::FileResult RecordWriter::ReplaceWith(std::string_view records) {
    if (path_.empty()) return {false, noPlace_};
    const auto replaced = files_.ReplaceFileContents(path_, records);
    if (replaced.ok) startNewLine_ = false;
    return replaced;
}

}  // namespace gi::files
