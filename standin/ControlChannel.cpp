#include "standin/ControlChannel.h"

#include "platform/win32/Wide.h"

namespace gi::standin {

bool ControlChannel::Open(const std::string& pathUtf8) {
    // CREATE_ALWAYS discards earlier content, and the share flags let a writer open the file while
    // it is held here.
    file_.reset(::CreateFileW(platform::win32::Widen(pathUtf8).c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    offset_ = 0;
    partial_.clear();
    if (!file_) return false;
    // The folder the file is in, from its full name as the platform resolved it.
    std::wstring full(MAX_PATH, L'\0');
    DWORD n = ::GetFullPathNameW(platform::win32::Widen(pathUtf8).c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    // When the buffer is too small the call returns the size it needs, so a second call follows
    // with more room.
    if (n >= full.size()) {
        full.resize(n + 1);
        n = ::GetFullPathNameW(platform::win32::Widen(pathUtf8).c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    // If the name still could not be had, full becomes empty and no watch is set, yet Open
    // succeeds.
    full.resize(n < full.size() ? n : 0);
    const auto slash = full.find_last_of(L"\\/");
    if (slash != std::wstring::npos) {
        const std::wstring folder = full.substr(0, slash + 1);
        changes_.reset(::FindFirstChangeNotificationW(folder.c_str(), FALSE,
                                                      FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE));
    }
    return true;
}

void ControlChannel::Rearm() {
    // A notification must be armed again after each signal to report the next change.
    if (changes_) ::FindNextChangeNotification(changes_.get());
}

std::vector<std::string> ControlChannel::TakeNewLines() {
    std::vector<std::string> lines;
    if (!file_) return lines;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file_.get(), &size)) return lines;
    if (size.QuadPart < offset_) {  // emptied by its writer: start over
        offset_ = 0;
        partial_.clear();
    }
    while (size.QuadPart > offset_) {
        char buffer[4096];
        // The position comes from offset_, split into two 32-bit halves, not from the file
        // pointer.
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset_ & 0xFFFFFFFF);
        at.OffsetHigh = static_cast<DWORD>(offset_ >> 32);
        DWORD read = 0;
        if (!::ReadFile(file_.get(), buffer, sizeof buffer, &read, &at) || read == 0) break;
        offset_ += read;
        partial_.append(buffer, read);
    }
    std::size_t start = 0;
    // "ab\r\ncd" yields "ab" and keeps "cd" until its newline arrives.
    for (std::size_t nl; (nl = partial_.find('\n', start)) != std::string::npos; start = nl + 1) {
        std::string line = partial_.substr(start, nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    partial_.erase(0, start);
    return lines;
}

}  // namespace gi::standin
