#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "TempPath.h"
#include "files/TextFile.h"
#include "platform/win32/Win32Services.h"

using namespace gi;
using gi::testing::TempPath;

namespace {
std::string Read(const std::string& path) {
    // Binary mode keeps \r\n as two bytes; text mode would hand back \n and the comparisons would
    // fail.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST(Win32FileSystem, SaveReplacesTheFileWithTheAnsiBytes) {
    platform::win32::Win32FileSystem files;
    platform::win32::Win32Codec codec;
    const std::string path = TempPath("gi-save.txt");
    EXPECT_TRUE(files::SaveTextToFile(files, codec, "\r\nZoë:\thi", path).ok);
    EXPECT_EQ(Read(path), "\r\nZo\xEB:\thi\r\n");
    EXPECT_TRUE(files::SaveTextToFile(files, codec, "", path).ok);
    EXPECT_EQ(Read(path), "\r\n");
    ::DeleteFileA(path.c_str());
}

TEST(Win32FileSystem, FailuresAreReportedAndKeepTheOldFile) {
    platform::win32::Win32FileSystem files;
    platform::win32::Win32Codec codec;
    const std::string path = TempPath("gi-readonly.txt");
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "old";
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    const auto result = files::SaveTextToFile(files, codec, "new", path);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(Read(path), "old");
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(path.c_str());

    EXPECT_FALSE(files::SaveTextToFile(files, codec, "x", TempPath("no-such-folder\\a.txt")).ok);
    EXPECT_FALSE(files::SaveTextToFile(files, codec, "x", "").ok);
}
