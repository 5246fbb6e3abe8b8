#pragma once
#include <string>
#include <string_view>

namespace gi::platform {

struct FileResult {
    bool ok = true;
    std::string reason;  // the platform's words for a failure; empty on success
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Replaces `path` with `bytes` so that a failure half-way leaves the old file in place:
    // the bytes are written beside it and then renamed over it.
    virtual FileResult ReplaceFileContents(const std::string& path, std::string_view bytes) = 0;
};

}  // namespace gi::platform
