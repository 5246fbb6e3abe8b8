#pragma once
#include "platform/Profile.h"

namespace gi::platform::win32 {

class Win32Profile final : public Profile {
public:
    std::uint32_t GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                          const std::string& defaultValue, char* buffer,
                                          std::uint32_t size, const std::string& fileName) override;
    FileResult WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                          const std::string& value, const std::string& fileName) override;
    FileResult DeletePrivateProfileKeyA(const std::string& section, const std::string& key,
                                        const std::string& fileName) override;
};

}  // namespace gi::platform::win32
