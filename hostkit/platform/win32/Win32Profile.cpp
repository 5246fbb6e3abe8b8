#include "hostkit/platform/win32/Win32Profile.h"

#include <windows.h>

#include "hostkit/platform/win32/Wide.h"

namespace gi::platform::win32 {

std::uint32_t Win32Profile::GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                                    const std::string& defaultValue, char* buffer,
                                                    std::uint32_t size, const std::string& fileName) {
    return ::GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), buffer, size,
                                      fileName.c_str());
}

FileResult Win32Profile::WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                                   const std::string& value, const std::string& fileName) {
    ::SetLastError(ERROR_SUCCESS);
    if (::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), fileName.c_str())) return {};
    const DWORD error = ::GetLastError();
    // A refusal that names no error still is one: say the write failed rather than "success".
    return {false, ErrorText(error == ERROR_SUCCESS ? ERROR_WRITE_FAULT : error)};
}

FileResult Win32Profile::DeletePrivateProfileKeyA(const std::string& section, const std::string& key,
                                                 const std::string& fileName) {
    ::SetLastError(ERROR_SUCCESS);
    if (::WritePrivateProfileStringA(section.c_str(), key.c_str(), nullptr, fileName.c_str())) return {};
    const DWORD error = ::GetLastError();
    return {false, ErrorText(error == ERROR_SUCCESS ? ERROR_WRITE_FAULT : error)};
}

}  // namespace gi::platform::win32
