#include "platform/win32/Win32Profile.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/win32/Wide.h"

namespace gi::platform::win32 {
namespace {

bool IsAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The section, key and value stay the ANSI bytes the A calls take, carried through the wide
// call unchanged in meaning.
std::wstring FromAnsi(const std::string& ansi) { return Widen(FromAnsiCodePage(ansi)); }

// No value: the key's line goes.
FileResult WriteKey(const std::string& section, const std::string& key, const std::string* value,
                    const std::string& fileName) {
    ::SetLastError(ERROR_SUCCESS);
    BOOL ok;
    if (IsAscii(fileName)) {
        ok = ::WritePrivateProfileStringA(section.c_str(), key.c_str(), value ? value->c_str() : nullptr,
                                          fileName.c_str());
    } else {
        const std::wstring wideValue = value ? FromAnsi(*value) : std::wstring();
        ok = ::WritePrivateProfileStringW(FromAnsi(section).c_str(), FromAnsi(key).c_str(),
                                          value ? wideValue.c_str() : nullptr, Widen(fileName).c_str());
    }
    if (ok) return {};
    const DWORD error = ::GetLastError();
    // A refusal that names no error still is one: say the write failed rather than "success".
    return {false, ErrorText(error == ERROR_SUCCESS ? ERROR_WRITE_FAULT : error)};
}

}  // namespace

// A path of only ASCII goes to the A calls as it always did. Any other path (a user folder named
// outside the code page) goes to the W calls: through the A calls it would turn into question
// marks, and the settings would be read from and written to no file at all.
std::uint32_t Win32Profile::GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                                    const std::string& defaultValue, char* buffer,
                                                    std::uint32_t size, const std::string& fileName) {
    if (IsAscii(fileName))
        return ::GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), buffer, size,
                                          fileName.c_str());
    if (size == 0) return 0;
    std::vector<wchar_t> wide(size, L'\0');
    const DWORD n = ::GetPrivateProfileStringW(FromAnsi(section).c_str(), FromAnsi(key).c_str(),
                                               FromAnsi(defaultValue).c_str(), wide.data(), size,
                                               Widen(fileName).c_str());
    const std::string ansi = ToAnsiCodePage(Narrow(std::wstring_view(wide.data(), std::min<DWORD>(n, size - 1))));
    const std::size_t copied = std::min<std::size_t>(ansi.size(), size - 1);
    std::copy_n(ansi.data(), copied, buffer);
    buffer[copied] = '\0';
    return static_cast<std::uint32_t>(copied);
}

FileResult Win32Profile::WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                                   const std::string& value, const std::string& fileName) {
    return WriteKey(section, key, &value, fileName);
}

FileResult Win32Profile::DeletePrivateProfileKeyA(const std::string& section, const std::string& key,
                                                 const std::string& fileName) {
    return WriteKey(section, key, nullptr, fileName);
}

}  // namespace gi::platform::win32
