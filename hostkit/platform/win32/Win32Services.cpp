#include "hostkit/platform/win32/Win32Services.h"

#include <windows.h>

#include <cstring>

#include "hostkit/platform/win32/UniqueHandle.h"
#include "hostkit/platform/win32/Wide.h"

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

std::optional<InputTimes> Win32UserInput::LastInput() {
    LASTINPUTINFO info{};
    info.cbSize = sizeof info;
    if (!::GetLastInputInfo(&info)) return std::nullopt;
    // Read after the last input, so an input in between cannot fall after "now".
    return InputTimes{info.dwTime, ::GetTickCount()};
}

}  // namespace gi::platform::win32
