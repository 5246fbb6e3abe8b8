#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "standin/protocol/TranscriptRecord.h"

namespace gi::e2e {

// A Windows test program's end of the stand-in host: appends commands to its control file and
// reads its transcript file. The harness (tests/e2e/harness.py) passes both paths in the
// environment as GI_STANDIN_CONTROL and GI_STANDIN_TRANSCRIPT.
class StandinLink {
public:
    using Record = standin::TranscriptRecord;
    using Millis = std::chrono::milliseconds;

    StandinLink(std::string controlPath, std::string transcriptPath);
    // No value when the harness did not set the environment.
    static std::optional<StandinLink> FromEnvironment();

    // Appends one command (a verb and its UTF-8 arguments); false when the file cannot be written.
    bool Command(const std::string& verb, const std::vector<std::string>& args = {}) const;

    // Every complete record so far.
    std::vector<Record> Records() const;
    // Waits, up to `timeout`, for a record at index `from` or later that `match` accepts.
    std::optional<Record> WaitFor(const std::function<bool(const Record&)>& match, Millis timeout,
                                  std::size_t from = 0) const;
    // A barrier: sends a mark and waits for its echo, so everything the host was sent before
    // has been handled. Returns the number of records up to and including the mark, or no value.
    std::optional<std::size_t> Sync(Millis timeout = Millis(5000)) const;

private:
    std::string controlPath_;
    std::string transcriptPath_;
};

}  // namespace gi::e2e
