#pragma once
#include <map>
#include <set>
#include <string>

#include "hostkit/platform/FileSystem.h"

namespace gi::platform::sim {

// Files in memory, with folders that must exist and files that can be made read-only, so the
// failures of a save can be shown without touching a disk.
class SimFileSystem final : public FileSystem {
public:
    FileResult ReplaceFileContents(const std::string& path, std::string_view bytes) override;

    void AddFolder(const std::string& folder) { folders_.insert(folder); }
    void SetFile(const std::string& path, std::string bytes) { files_[path] = std::move(bytes); }
    void SetReadOnly(const std::string& path) { readOnly_.insert(path); }
    bool Has(const std::string& path) const { return files_.count(path) != 0; }
    std::string Read(const std::string& path) const;

private:
    std::map<std::string, std::string> files_;
    std::set<std::string> folders_{""};
    std::set<std::string> readOnly_;
};

}  // namespace gi::platform::sim
