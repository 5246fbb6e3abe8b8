#include "standin/TranscriptLog.h"

#include "platform/win32/Wide.h"
#include "standin/protocol/TranscriptRecord.h"

namespace gi::standin {
namespace {
std::int64_t UnixMillisNow() {
    FILETIME ft;
    ::GetSystemTimeAsFileTime(&ft);
    ULARGE_INTEGER t;
    t.LowPart = ft.dwLowDateTime;
    t.HighPart = ft.dwHighDateTime;
    constexpr std::uint64_t kEpochDelta = 116444736000000000ULL;  // 1601 to 1970, in 100 ns
    // FILETIME counts 100 ns steps, so 10,000 of them make a millisecond: 15,000,000 steps past
    // 1970 give 1500.
    return static_cast<std::int64_t>((t.QuadPart - kEpochDelta) / 10000);
}
}  // namespace

bool TranscriptLog::Open(const std::string& pathUtf8) {
    // CREATE_ALWAYS empties an existing file; append-only access then puts each write at the end.
    file_.reset(::CreateFileW(platform::win32::Widen(pathUtf8).c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file_);
}

void TranscriptLog::Write(std::string_view kind, std::string_view caption, std::string_view data) {
    if (!file_) return;
    TranscriptRecord record;
    record.unixMs = UnixMillisNow();
    record.kind = std::string(kind);
    record.caption = std::string(caption);
    record.data = std::string(data);
    const std::string line = FormatRecord(record) + "\n";
    DWORD written = 0;
    ::WriteFile(file_.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace gi::standin
