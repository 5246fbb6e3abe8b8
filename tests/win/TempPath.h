#pragma once
#include <windows.h>

#include <string>

namespace gi::testing {

// A path in the system's folder for temporary files.
inline std::string TempPath(const char* name) {
    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + name;
}

}  // namespace gi::testing
