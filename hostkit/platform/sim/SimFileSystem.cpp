#include "hostkit/platform/sim/SimFileSystem.h"

namespace gi::platform::sim {
namespace {

// The platform writes the new contents beside the file under this suffix, then renames.
constexpr std::string_view kSavingSuffix = ".saving~";
// The longest name one folder entry can have.
constexpr std::size_t kLongestName = 255;

bool InvalidInName(unsigned char c) {
    return c < 0x20 || c == '*' || c == '?' || c == '<' || c == '>' || c == '|' || c == '"';
}

}  // namespace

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
    if (readOnly_.count(key) || folders_.count(key)) return {false, "Access denied."};
    if (!folders_.count(folder)) return {false, "Path not found."};
    if (name.size() + kSavingSuffix.size() > kLongestName) return {false, "File not found."};
    files_[key] = std::string(bytes);
    return {};
}

std::string SimFileSystem::Read(const std::string& path) const {
    const auto it = files_.find(Key(path));
    return it == files_.end() ? std::string() : it->second;
}

}  // namespace gi::platform::sim
