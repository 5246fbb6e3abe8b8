#pragma once
#include <string>
#include <string_view>

namespace gi::platform {

struct FileResult {
    bool ok = true;
    std::string reason;  // the platform's words for a failure; empty on success
};

// A whole file as read. A file that is not there (nor its folder) is kMissing, which is no
// failure: a program's own files are missing until it first writes them.
struct FileRead {
    enum class Status { kRead, kMissing, kUnreadable };
    Status status = Status::kMissing;
    std::string bytes;
    std::string reason;  // the platform's words when kUnreadable
};

// The folder that holds the user's own files of this program.
struct FolderResult {
    bool ok = true;
    std::string path;
    std::string reason;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Replaces `path` with `bytes` so that a failure half-way leaves the old file in place:
    // the bytes are written beside it and then renamed over it. Empty bytes truncate.
    virtual FileResult ReplaceFileContents(const std::string& path, std::string_view bytes) = 0;
    // Adds `bytes` at the end of `path` (made if missing) and returns only once the platform
    // says they are on the disk. A failure can leave any first part of `bytes` written: a
    // caller that frames its records finds such a torn end when it reads.
    virtual FileResult AppendDurably(const std::string& path, std::string_view bytes) = 0;
    virtual FileRead ReadWholeFile(const std::string& path) = 0;
    // The user's own application-data folder, roaming with the user, with the program's folder
    // "Gryvel Idle" in it, made if missing. Never a folder shared between users or the program's.
    virtual FolderResult UserDataFolder() = 0;
};

}  // namespace gi::platform
