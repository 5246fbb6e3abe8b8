#include "hostkit/platform/sim/SimFileSystem.h"

namespace gi::platform::sim {

FileResult SimFileSystem::ReplaceFileContents(const std::string& path, std::string_view bytes) {
    if (path.empty()) return {false, "The file name is empty."};
    const auto slash = path.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    if (!folders_.count(folder)) return {false, "The system cannot find the path specified."};
    if (readOnly_.count(path)) return {false, "Access is denied."};
    files_[path] = std::string(bytes);
    return {};
}

std::string SimFileSystem::Read(const std::string& path) const {
    const auto it = files_.find(path);
    return it == files_.end() ? std::string() : it->second;
}

}  // namespace gi::platform::sim
