#include "hostkit/platform/sim/SimFileSystem.h"

namespace gi::platform::sim {
namespace {

// The platform writes the new contents beside the file under this suffix, then renames.
constexpr std::string_view kSavingSuffix = ".saving~";
// The longest name one folder entry can have.
constexpr std::size_t kLongestName = 255;

// Takes the byte unsigned, because a plain char above 0x7F can be negative and would then pass for
// a control character.
bool InvalidInName(unsigned char c) {
    return c < 0x20 || c == '*' || c == '?' || c == '<' || c == '>' || c == '|' || c == '"';
}

// A name the platform takes for a device, with or without an extension, and what a save to it
// answers there. What a serial port answers depends on the port; it fails all the same.
const char* DeviceRefusal(std::string_view name) {
    // Only what stands before the first dot counts, less trailing blanks: "nul .txt" is judged as
    // "nul". The name must already be in lower case, as Key makes it.
    std::string_view base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    if (base == "nul") return "Access denied.";
    if (base == "con" || base == "conin$" || base == "conout$") return "Invalid handle.";
    if (base == "prn") return "File not found.";
    const bool numbered = base.size() == 4 && base[3] >= '1' && base[3] <= '9';
    if (numbered && base.substr(0, 3) == "lpt") return "File not found.";
    if (base == "aux" || (numbered && base.substr(0, 3) == "com")) return "Invalid parameter.";
    return nullptr;
}

}  // namespace

// Folds only ASCII capitals, and squeezes a run of slashes into one: "C:/Dir//A.txt. " becomes
// "c:\dir\a.txt". Other bytes, such as those of accented letters, keep their value.
std::string SimFileSystem::Key(const std::string& path) {
    std::string key;
    key.reserve(path.size());
    for (const char c : path) {
        const char k = c == '/' ? '\\' : (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (k == '\\' && !key.empty() && key.back() == '\\') continue;
        key += k;
    }
    while (!key.empty() && (key.back() == '\\' || key.back() == '.' || key.back() == ' ')) {
        const auto slash = key.find_last_of('\\');
        const std::string_view last = std::string_view(key).substr(slash == std::string::npos ? 0 : slash + 1);
        // A last part of "." or ".." stands for a folder; stripping its dots would make the path
        // name something else.
        if (last == "." || last == "..") break;
        key.pop_back();
    }
    return key;
}

FileResult SimFileSystem::ReplaceFileContents(const std::string& path, std::string_view bytes) {
    if (path.empty()) return {false, "The file name is empty."};
    const std::string key = Key(path);
    for (std::size_t i = 0; i < key.size(); ++i)
        if (InvalidInName(static_cast<unsigned char>(key[i]))) return {false, "Invalid name."};
    const auto slash = key.find_last_of('\\');
    const std::string folder = slash == std::string::npos ? std::string() : key.substr(0, slash);
    const std::string name = slash == std::string::npos ? key : key.substr(slash + 1);
    if (const char* refusal = DeviceRefusal(name)) return {false, refusal};
    if (readOnly_.count(key) || folders_.count(key)) return {false, "Access denied."};
    if (!folders_.count(folder)) return {false, "Path not found."};
    if (name.size() + kSavingSuffix.size() > kLongestName) return {false, "File not found."};
    if (openByAnother_.count(key)) return {false, "Access denied."};
    files_[key] = std::string(bytes);
    return {};
}

std::string SimFileSystem::Read(const std::string& path) const {
    const auto it = files_.find(Key(path));
    return it == files_.end() ? std::string() : it->second;
}

}  // namespace gi::platform::sim
