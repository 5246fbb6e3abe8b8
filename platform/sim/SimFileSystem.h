#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/FileSystem.h"

namespace gi::platform::sim {

// Files in memory, with folders that must exist and files that can be made read-only, so the
// failures of a save can be shown without touching a disk. Paths name files as the platform
// names them: without regard to case, either slash, trailing dots and blanks of the name
// dropped. A failure is given in the platform's words as it gives them where this is checked.
//
// Faults a test sets for the user's own files: a disk that refuses every write, a disk that
// fills up, a write torn after some bytes (what a crash or a power cut in the middle of an
// append leaves), the rename of a replace that fails, a file that cannot be read, and a user
// folder that cannot be made.
//
// Durability is the real platform's: what a write hands the system is seen by every reader at
// once (and outlives the program being killed), but is on the disk only once flushed. Both
// writes flush before they answer ok, as the platform's own do (the bytes, then the rename
// written through), so what they said ok to outlives a power cut; the first part a failed
// append left behind was never flushed, and a power cut may take any part of it.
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
    // The disk holds at most `bytes` of the files' bytes (none: no bound). An append past it
    // writes what fits, then fails; a replace past it (its new file beside the old) fails whole.
    void SetCapacity(std::optional<std::size_t> bytes) { capacity_ = bytes; }
    // The next append stores only its first `bytes` bytes, then fails.
    void TearNextAppend(std::size_t bytes) { tearAfter_ = bytes; }
    // The next replace writes and flushes its new file, then its rename over the old fails
    // (another program holding the old one open): the new file is removed, the old stays whole.
    void FailNextRename() { failRename_ = true; }
    // The armed faults of the next writes (a tear, a failing rename) taken back.
    void HealFaults() {
        tearAfter_.reset();
        failRename_ = false;
    }
    // The bytes every file holds, as the capacity counts them.
    std::size_t UsedBytes() const { return Used(); }
    // Writes that failed, for any reason, since this file system was made.
    std::size_t FailedWrites() const { return failedWrites_; }
    // The power goes: every byte not yet flushed is gone, but for the part of it the system had
    // already written out on its own, which `kept(path, unflushed)` says (0 to `unflushed`
    // bytes of the end each file has not flushed).
    void PowerCut(const std::function<std::size_t(const std::string& path, std::size_t unflushed)>& kept);
    // Bytes written to `path` and not yet flushed (lost to a power cut).
    std::size_t Unflushed(const std::string& path) const;
    // What `path` holds on the disk itself, as a power cut now would leave it (at most).
    std::string Durable(const std::string& path) const;
    void SetUnreadable(const std::string& path, bool unreadable = true) {
        if (unreadable)
            unreadable_.insert(Key(path));
        else
            unreadable_.erase(Key(path));
    }
    std::size_t Appends() const { return appends_; }
    std::size_t Replaces() const { return replaces_; }

    void AddFolder(const std::string& folder) { folders_.insert(Key(folder)); }
    // A file that was on the disk before: flushed.
    void SetFile(const std::string& path, std::string bytes) {
        durable_[Key(path)] = bytes;
        files_[Key(path)] = std::move(bytes);
    }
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
    // Every file's bytes as a reader sees them, by key.
    const std::map<std::string, std::string>& Files() const { return files_; }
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
    // The bytes every file holds, as the capacity counts them.
    std::size_t Used() const;
    FileResult Failed(const char* reason) {
        ++failedWrites_;
        return {false, reason};
    }

    std::map<std::string, Sharing> openByAnother_;
    std::set<std::string> unreadable_;
    bool refuseWrites_ = false;
    bool failRename_ = false;
    std::optional<std::size_t> capacity_;
    std::optional<std::size_t> tearAfter_;
    std::size_t failedWrites_ = 0;
    // What each file holds on the disk itself: a file missing here was never flushed.
    std::map<std::string, std::string> durable_;
    std::size_t appends_ = 0;
    std::size_t replaces_ = 0;
};

}  // namespace gi::platform::sim
