#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>

#include "hostkit/platform/FileSystem.h"

namespace gi::platform::sim {

// Files in memory, with folders that must exist and files that can be made read-only, so the
// failures of a save can be shown without touching a disk. Paths name files as the platform
// names them: without regard to case, either slash, trailing dots and blanks of the name
// dropped. A failure is given in the platform's words as it gives them where this is checked.
//
// Faults a test sets for the user's own files: a disk that refuses every write, a write torn
// after some bytes (what a crash or a power cut in the middle of an append leaves), a file
// that cannot be read, and a user folder that cannot be made.
class SimFileSystem final : public FileSystem {
public:
    SimFileSystem();

    FileResult ReplaceFileContents(const std::string& path, std::string_view bytes) override;
    FileResult AppendDurably(const std::string& path, std::string_view bytes) override;
    FileRead ReadWholeFile(const std::string& path) override;
    FolderResult UserDataFolder() override;

    // The user folder's path (made on first use); its parent folders exist.
    static constexpr const char* kUserDataFolder = "C:\\Users\\Me\\AppData\\Roaming\\Gryvel Idle";
    // Every write (append or replace) fails, as on a full disk, and changes nothing.
    void SetRefuseWrites(bool refuse) { refuseWrites_ = refuse; }
    // The next append stores only its first `bytes` bytes, then fails.
    void TearNextAppend(std::size_t bytes) { tearAfter_ = bytes; }
    void SetUnreadable(const std::string& path, bool unreadable = true) {
        if (unreadable)
            unreadable_.insert(Key(path));
        else
            unreadable_.erase(Key(path));
    }
    std::size_t Appends() const { return appends_; }
    std::size_t Replaces() const { return replaces_; }

    void AddFolder(const std::string& folder) { folders_.insert(Key(folder)); }
    void SetFile(const std::string& path, std::string bytes) { files_[Key(path)] = std::move(bytes); }
    void SetReadOnly(const std::string& path) { readOnly_.insert(Key(path)); }
    // Another program holds the file open: it cannot be replaced meanwhile, whatever that
    // program lets others do with it; it can be added to only when that program shares writing,
    // and read only when it shares reading.
    void SetOpenByAnother(const std::string& path, bool open = true, bool sharesRead = true, bool sharesWrite = false) {
        if (open)
            openByAnother_[Key(path)] = {sharesRead, sharesWrite};
        else
            openByAnother_.erase(Key(path));
    }
    bool Has(const std::string& path) const { return files_.count(Key(path)) != 0; }
    bool IsFolder(const std::string& path) const { return folders_.count(Key(path)) != 0; }
    std::string Read(const std::string& path) const;
    // Whether both hold the same files with the same bytes (a test's look at what a step wrote).
    bool SameFiles(const SimFileSystem& other) const { return files_ == other.files_; }

    // The one spelling of a path that every spelling of the same file maps to.
    static std::string Key(const std::string& path);

private:
    std::map<std::string, std::string> files_;
    std::set<std::string> folders_{""};
    std::set<std::string> readOnly_;
    struct Sharing {
        bool read = true, write = false;
    };
    // Why `key` cannot be opened for writing, or nothing.
    const char* WriteRefusal(const std::string& key) const;

    std::map<std::string, Sharing> openByAnother_;
    std::set<std::string> unreadable_;
    bool refuseWrites_ = false;
    std::optional<std::size_t> tearAfter_;
    std::size_t appends_ = 0;
    std::size_t replaces_ = 0;
};

}  // namespace gi::platform::sim
