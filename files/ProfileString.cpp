#include "files/ProfileString.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gi::files {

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
                                                            buffer.data(), kBufferSize, fileName);
    return codec.FromAnsi(std::string(buffer.data(), std::min(n, kBufferSize - 1)));
}

platform::FileResult StoreProfileString(platform::Profile& profile, const platform::AnsiCodec& codec,
                                        const std::string& section, const std::string& key,
                                        const std::string& value, const std::string& fileName) {
    return profile.WritePrivateProfileStringA(codec.ToAnsi(section), codec.ToAnsi(key), codec.ToAnsi(value), fileName);
}

std::string ReadUserHandle(platform::Profile& profile, const platform::AnsiCodec& codec) {
    return ReadProfileString(profile, codec, kHandleSection, kHandleKey, kProfileFile);
}

platform::FileResult WriteUserHandle(platform::Profile& profile, const platform::AnsiCodec& codec,
                                     const std::string& handle) {
    // Every reader takes the handle from the file, so a handle is stored only where it reads
    // back exactly as given; otherwise the person is told why, and the stored one stays.
    if (handle.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        return {false, "A handle is one line: it cannot hold a line break."};
    const std::string ansi = codec.ToAnsi(handle);
    if (codec.FromAnsi(ansi) != handle)
        return {false, "A handle can hold only the letters and signs the chat room shows (Western European ones)."};
    // The reader drops blanks at both ends of a value and one pair of quotes around it; inside
    // a pair of quotes of its own, such a handle keeps both.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; };
    const bool quoted = ansi.size() >= 2 && (ansi.front() == '"' || ansi.front() == '\'') && ansi.back() == ansi.front();
    const std::string stored = !ansi.empty() && (blank(ansi.front()) || blank(ansi.back()) || quoted) ? "\"" + ansi + "\"" : ansi;
    if (stored.size() > kBufferSize - 1)
        return {false, "A handle can be at most " + std::to_string(kBufferSize - 1) +
                           " characters long (two fewer with blanks or quotes at its ends)."};
    return profile.WritePrivateProfileStringA(codec.ToAnsi(kHandleSection), codec.ToAnsi(kHandleKey), stored, kProfileFile);
}

}  // namespace gi::files
