#include "platform/win32/Win32Services.h"

#include <windows.h>
#include <shlobj.h>

#include <cstring>

#include "platform/win32/UniqueHandle.h"
#include "platform/win32/Wide.h"

namespace gi::platform::win32 {

std::string Win32Codec::ToAnsi(std::string_view utf8) const { return ToAnsiCodePage(utf8); }
std::string Win32Codec::FromAnsi(std::string_view ansi) const { return FromAnsiCodePage(ansi); }

bool Win32Clipboard::SetText(std::string_view text) {
    // The platform lets a program without a clipboard window put data there only after it has
    // emptied the clipboard, so the copy replaces every format with the plain text.
    const std::wstring wide = Widen(text);
    UniqueGlobal memory(::GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t)));
    if (!memory) return false;
    void* p = ::GlobalLock(memory.get());
    if (!p) return false;
    std::memcpy(p, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    ::GlobalUnlock(memory.get());
    ClipboardScope clipboard(nullptr);
    if (!clipboard || !::EmptyClipboard()) return false;
    if (!::SetClipboardData(CF_UNICODETEXT, memory.get())) return false;
    memory.release();  // the clipboard owns it now
    return true;
}

std::string Win32Clipboard::GetText() {
    ClipboardScope clipboard(nullptr);
    if (!clipboard) return {};
    HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    if (!data) return {};
    const auto* p = static_cast<const wchar_t*>(::GlobalLock(data));
    if (!p) return {};
    std::string text = Narrow(p);
    ::GlobalUnlock(data);
    return text;
}

FileResult Win32FileSystem::ReplaceFileContents(const std::string& path, std::string_view bytes) {
    if (path.empty()) return {false, "The file name is empty."};
    const std::wstring target = Widen(path);
    const std::wstring temp = target + L".saving~";
    // A rename replaces a read-only file on some systems; opening it for output never does, and
    // the user who protected the file expects the save to fail.
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return {false, ErrorText(ERROR_ACCESS_DENIED)};
    {
        UniqueFile file(::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return {false, ErrorText(::GetLastError())};
        std::size_t done = 0;
        while (done < bytes.size()) {
            DWORD wrote = 0;
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
            if (!::WriteFile(file.get(), bytes.data() + done, chunk, &wrote, nullptr) || wrote == 0) {
                const DWORD error = ::GetLastError();
                file.reset();
                ::DeleteFileW(temp.c_str());
                return {false, ErrorText(error)};
            }
            done += wrote;
        }
        if (!::FlushFileBuffers(file.get())) {
            const DWORD error = ::GetLastError();
            file.reset();
            ::DeleteFileW(temp.c_str());
            return {false, ErrorText(error)};
        }
    }
    if (!::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(temp.c_str());
        return {false, ErrorText(error)};
    }
    return {};
}

namespace {

// Writes all of `bytes` to an open file; false with the platform's error in `error` otherwise.
bool WriteAll(HANDLE file, std::string_view bytes, DWORD& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD wrote = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        if (!::WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr) || wrote == 0) {
            error = ::GetLastError();
            return false;
        }
        done += wrote;
    }
    return true;
}

}  // namespace

FileResult Win32FileSystem::AppendDurably(const std::string& path, std::string_view bytes) {
    const std::wstring target = Widen(path);
    // As for a replace: a file the user marked read-only is not written, even where the
    // platform would let this user do it.
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return {false, ErrorText(ERROR_ACCESS_DENIED)};
    // Others may read the file meanwhile, never write it: each record lands whole, in order.
    UniqueFile file(::CreateFileW(target.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return {false, ErrorText(::GetLastError())};
    DWORD error = ERROR_SUCCESS;
    if (!WriteAll(file.get(), bytes, error)) return {false, ErrorText(error)};
    if (!::FlushFileBuffers(file.get())) return {false, ErrorText(::GetLastError())};
    return {};
}

FileRead Win32FileSystem::ReadWholeFile(const std::string& path) {
    UniqueFile file(::CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {FileRead::Status::kMissing, {}, {}};
        return {FileRead::Status::kUnreadable, {}, ErrorText(error)};
    }
    FileRead read{FileRead::Status::kRead, {}, {}};
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(file.get(), &size) && size.QuadPart > 0)
        read.bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char chunk[64 * 1024];
    while (true) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr))
            return {FileRead::Status::kUnreadable, {}, ErrorText(::GetLastError())};
        if (got == 0) break;
        read.bytes.append(chunk, got);
    }
    return read;
}

FolderResult Win32FileSystem::UserDataFolder() {
    // The roaming application-data folder of the user running the program: the platform's
    // place for a user's own settings, never shared with other users.
    wchar_t base[MAX_PATH] = {};
    const HRESULT found = ::SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, base);
    if (FAILED(found)) return {false, {}, ErrorText(static_cast<unsigned long>(HRESULT_CODE(found)))};
    const std::wstring folder = std::wstring(base) + L"\\Gryvel Idle";
    if (!::CreateDirectoryW(folder.c_str(), nullptr)) {
        const DWORD error = ::GetLastError();
        const DWORD attributes = ::GetFileAttributesW(folder.c_str());
        if (error != ERROR_ALREADY_EXISTS || attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return {false, {}, ErrorText(error)};
    }
    return {true, Narrow(folder), {}};
}

std::optional<InputTimes> Win32UserInput::LastInput() {
    LASTINPUTINFO info{};
    info.cbSize = sizeof info;
    if (!::GetLastInputInfo(&info)) return std::nullopt;
    // Read after the last input, so an input in between cannot fall after "now".
    return InputTimes{info.dwTime, ::GetTickCount()};
}

}  // namespace gi::platform::win32
