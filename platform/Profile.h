#pragma once
#include <cstdint>
#include <string>

#include "platform/FileSystem.h"

namespace gi::platform {

// The two profile-file calls, with the platform's exact semantics (buffer size, truncation,
// returned count). Texts are the ANSI bytes of the file: callers convert with the AnsiCodec.
// The file name is the path in UTF-8, as every path in the program is (for a path of ASCII the
// same bytes the A call takes).
// A write the platform refuses says why, in the platform's words (its message for the error).
class Profile {
public:
    virtual ~Profile() = default;
    // GetPrivateProfileStringA: copies at most size-1 bytes and a NUL; returns the count copied.
    virtual std::uint32_t GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                                  const std::string& defaultValue, char* buffer,
                                                  std::uint32_t size, const std::string& fileName) = 0;
    virtual FileResult WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                                  const std::string& value, const std::string& fileName) = 0;
    // WritePrivateProfileStringA with no value: the key's line goes; a missing key or file is
    // no failure.
    virtual FileResult DeletePrivateProfileKeyA(const std::string& section, const std::string& key,
                                                const std::string& fileName) = 0;
};

}  // namespace gi::platform
