#pragma once
#include <string>
#include <vector>

#include "hostkit/platform/win32/UniqueHandle.h"

namespace gi::standin {

// The control file: tests and the demo append command lines to it; the host reads what is new
// each time it polls and acts on complete lines only (a line still being written waits).
// The file is emptied when the host starts, so commands belong to one run.
class ControlChannel {
public:
    bool Open(const std::string& pathUtf8);
    // The complete lines appended since the last call, without their line ends.
    std::vector<std::string> TakeNewLines();

private:
    platform::win32::UniqueFile file_;
    long long offset_ = 0;
    std::string partial_;
};

}  // namespace gi::standin
