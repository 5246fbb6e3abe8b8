#include "hostkit/ProfileString.h"

#include <algorithm>
#include <vector>

namespace gi::hostkit {

namespace {
constexpr std::uint32_t kBufferSize = 750;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return s;
}
}  // namespace

std::string ReadProfileString(platform::Profile& profile, const platform::AnsiCodec& codec,
                              const std::string& section, const std::string& key,
                              const std::string& fileName) {
    std::vector<char> buffer(kBufferSize, '\0');
    const std::uint32_t n = profile.GetPrivateProfileStringA(codec.ToAnsi(section), codec.ToAnsi(Lower(key)), "",
                                                            buffer.data(), kBufferSize, codec.ToAnsi(fileName));
    return codec.FromAnsi(std::string(buffer.data(), std::min(n, kBufferSize - 1)));
}

platform::FileResult StoreProfileString(platform::Profile& profile, const platform::AnsiCodec& codec,
                                        const std::string& section, const std::string& key,
                                        const std::string& value, const std::string& fileName) {
    return profile.WritePrivateProfileStringA(codec.ToAnsi(section), codec.ToAnsi(key), codec.ToAnsi(value),
                                             codec.ToAnsi(fileName));
}

std::string ReadUserHandle(platform::Profile& profile, const platform::AnsiCodec& codec) {
    return ReadProfileString(profile, codec, kHandleSection, kHandleKey, kProfileFile);
}

platform::FileResult WriteUserHandle(platform::Profile& profile, const platform::AnsiCodec& codec,
                                     const std::string& handle) {
    return StoreProfileString(profile, codec, kHandleSection, kHandleKey, handle, kProfileFile);
}

}  // namespace gi::hostkit
