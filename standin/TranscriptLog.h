#pragma once
#include <string>
#include <string_view>

#include "platform/win32/UniqueHandle.h"

namespace gi::standin {

// The transcript file: one record per line (protocol/TranscriptRecord.h), written through at
// once so a test reading the file sees each record as soon as the host has acted. Without a
// path the records go nowhere.
class TranscriptLog {
public:
    TranscriptLog() = default;
    // Starts the file afresh; false when it cannot be created.
    bool Open(const std::string& pathUtf8);
    void Write(std::string_view kind, std::string_view caption, std::string_view data);

private:
    platform::win32::UniqueFile file_;
};

}  // namespace gi::standin
