#include "tests/e2e/StandinLink.h"

#include <windows.h>

#include <cstdlib>
#include <thread>

#include "platform/win32/UniqueHandle.h"
#include "platform/win32/Wide.h"
#include "standin/protocol/ControlCommand.h"

namespace gi::e2e {
namespace {
using platform::win32::UniqueFile;
using platform::win32::Widen;

std::optional<std::string> Environment(const wchar_t* name) {
    wchar_t buffer[2048];
    const DWORD n = ::GetEnvironmentVariableW(name, buffer, 2048);
    // Zero means unset or empty. When the value does not fit, the call returns the size it needs,
    // so 2048 or more means the buffer holds no usable text.
    if (n == 0 || n >= 2048) return std::nullopt;
    return platform::win32::Narrow(std::wstring_view(buffer, n));
}

std::string ReadAll(const std::string& path) {
    // The share flags must allow the access a writer already has, or this open would fail while
    // the transcript is still being written.
    UniqueFile file(::CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string bytes;
    // A file that cannot be opened reads as empty, so a polling caller sees no records and tries
    // again.
    if (!file) return bytes;
    char buffer[65536];
    DWORD read = 0;
    while (::ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    return bytes;
}
}  // namespace

StandinLink::StandinLink(std::string controlPath, std::string transcriptPath)
    : controlPath_(std::move(controlPath)), transcriptPath_(std::move(transcriptPath)) {}

std::optional<StandinLink> StandinLink::FromEnvironment() {
    auto control = Environment(L"GI_STANDIN_CONTROL");
    auto transcript = Environment(L"GI_STANDIN_TRANSCRIPT");
    if (!control || !transcript) return std::nullopt;
    return StandinLink(std::move(*control), std::move(*transcript));
}

bool StandinLink::Command(const std::string& verb, const std::vector<std::string>& args) const {
    // Append access alone makes each write land at the end of the file, so no seek is needed.
    // OPEN_EXISTING makes a missing control file a failure instead of creating one.
    UniqueFile file(::CreateFileW(Widen(controlPath_).c_str(), FILE_APPEND_DATA,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    const std::string line = standin::FormatControlLine({verb, args}) + "\n";
    DWORD written = 0;
    return ::WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
           written == line.size();
}

std::vector<StandinLink::Record> StandinLink::Records() const {
    const std::string bytes = ReadAll(transcriptPath_);
    std::vector<Record> records;
    std::size_t start = 0;
    // Only text that ends in a newline is parsed, so a half-written last line is left for a later
    // read. Lines that ParseRecord refuses are dropped and take no index.
    for (std::size_t nl; (nl = bytes.find('\n', start)) != std::string::npos; start = nl + 1)
        if (auto r = standin::ParseRecord(std::string_view(bytes).substr(start, nl - start))) records.push_back(std::move(*r));
    return records;
}

std::optional<StandinLink::Record> StandinLink::WaitFor(const std::function<bool(const Record&)>& match, Millis timeout,
                                                        std::size_t from) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const auto records = Records();
        for (std::size_t i = from; i < records.size(); ++i)
            if (match(records[i])) return records[i];
        // Tested after the search, so even a zero timeout looks at the transcript once.
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(Millis(20));
    }
}

std::optional<std::size_t> StandinLink::Sync(Millis timeout) const {
    static int counter = 0;
    // The process id and the counter keep an echo left by an earlier call or process from
    // matching.
    const std::string token = "sync-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++counter);
    if (!Command("mark", {token})) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const auto records = Records();
        // A mark at index 4 returns 5, which is also the index of the first record after it.
        for (std::size_t i = 0; i < records.size(); ++i)
            if (records[i].kind == "mark" && records[i].data == token) return i + 1;
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(Millis(20));
    }
}

}  // namespace gi::e2e
