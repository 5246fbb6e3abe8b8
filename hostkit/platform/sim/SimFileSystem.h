#pragma once
#include <map>
#include <set>
#include <string>

#include "hostkit/platform/FileSystem.h"

namespace gi::platform::sim {

// Files in memory, with folders that must exist and files that can be made read-only, so the
// failures of a save can be shown without touching a disk. Paths name files as the platform
// names them: without regard to case, either slash, trailing dots and blanks of the name
// dropped. A failure is given in the platform's words as it gives them where this is checked.
class SimFileSystem final : public FileSystem {
public:
    FileResult ReplaceFileContents(const std::string& path, std::string_view bytes) override;

    void AddFolder(const std::string& folder) { folders_.insert(Key(folder)); }
    void SetFile(const std::string& path, std::string bytes) { files_[Key(path)] = std::move(bytes); }
    void SetReadOnly(const std::string& path) { readOnly_.insert(Key(path)); }
    // Another program holds the file open: it cannot be replaced meanwhile, whatever that
    // program lets others do with it.
    void SetOpenByAnother(const std::string& path, bool open = true) {
        if (open)
            openByAnother_.insert(Key(path));
        else
            openByAnother_.erase(Key(path));
    }
    bool Has(const std::string& path) const { return files_.count(Key(path)) != 0; }
    bool IsFolder(const std::string& path) const { return folders_.count(Key(path)) != 0; }
    std::string Read(const std::string& path) const;

    // The one spelling of a path that every spelling of the same file maps to.
    static std::string Key(const std::string& path);

private:
    std::map<std::string, std::string> files_;
    std::set<std::string> folders_{""};
    std::set<std::string> readOnly_;
    std::set<std::string> openByAnother_;
};

}  // namespace gi::platform::sim
