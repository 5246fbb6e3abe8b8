#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "TempPath.h"
#include "hostkit/ProfileString.h"
#include "hostkit/platform/Cp1252.h"
#include "hostkit/platform/sim/SimProfile.h"
#include "hostkit/platform/win32/Win32Profile.h"

using namespace gi;
using gi::testing::TempPath;

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
}  // namespace

// The simulated profile reader must answer as the platform's does, for the same bytes.
TEST(ProfileAgreement, SimulationAnswersAsThePlatform) {
    struct Case {
        const char* name;
        std::string file;  // empty: no file
        std::string section, key, def;
        std::uint32_t size;
    } cases[] = {
        {"absent file", "", "what", "what", "", 750},
        {"absent section", "[other]\r\nwhat=x\r\n", "what", "what", "", 750},
        {"absent key", "[what]\r\nother=x\r\n", "what", "what", "", 750},
        {"plain", "[what]\r\nwhat=Ann\r\n", "what", "what", "", 750},
        {"key case", "[what]\r\nWhat=Ann\r\n", "what", "what", "", 750},
        {"section case", "[WHAT]\r\nwhat=Ann\r\n", "what", "what", "", 750},
        {"blanks around =", "[what]\r\n  what  =   Ann Lee   \r\n", "what", "what", "", 750},
        {"double quotes", "[what]\r\nwhat=\"Ann Lee\"\r\n", "what", "what", "", 750},
        {"single quotes", "[what]\r\nwhat='Ann'\r\n", "what", "what", "", 750},
        {"one quote only", "[what]\r\nwhat=\"Ann\r\n", "what", "what", "", 750},
        {"quoted and cut", "[what]\r\nwhat=\"abcdefgh\"\r\n", "what", "what", "", 5},
        {"duplicate keys", "[what]\r\nwhat=one\r\nwhat=two\r\n", "what", "what", "", 750},
        {"empty value", "[what]\r\nwhat=\r\n", "what", "what", "dflt", 750},
        {"no equals sign", "[what]\r\nwhat\r\n", "what", "what", "dflt", 750},
        {"default with trailing blanks", "", "what", "what", "dflt  ", 750},
        {"long value", "[what]\r\nwhat=" + std::string(2000, 'v') + "\r\n", "what", "what", "", 750},
        {"exactly 749", "[what]\r\nwhat=" + std::string(749, 'v') + "\r\n", "what", "what", "", 750},
        {"LF line ends", "[what]\nwhat=Ann\n", "what", "what", "", 750},
        {"second section", "[a]\r\nwhat=1\r\n[what]\r\nwhat=2\r\n", "what", "what", "", 750},
        {"8-bit value", "[what]\r\nwhat=Zo\xEB\r\n", "what", "what", "", 750},
    };
    const std::string path = TempPath("gi-profile-agreement.ini");
    for (const auto& c : cases) {
        ::DeleteFileA(path.c_str());
        platform::sim::SimProfile sim;
        if (!c.file.empty()) {
            WriteBytes(path, c.file);
            sim.SetFile(path, c.file);
        }
        platform::win32::Win32Profile real;
        std::vector<char> a(c.size + 1, '#'), b(c.size + 1, '#');
        const auto na = real.GetPrivateProfileStringA(c.section, c.key, c.def, a.data(), c.size, path);
        const auto nb = sim.GetPrivateProfileStringA(c.section, c.key, c.def, b.data(), c.size, path);
        EXPECT_EQ(nb, na) << c.name;
        EXPECT_EQ(std::string(b.data(), nb), std::string(a.data(), na)) << c.name;
    }
    ::DeleteFileA(path.c_str());
}

TEST(ProfileAgreement, WriteThenReadOnARealFile) {
    const std::string path = TempPath("gi-profile-write.ini");
    ::DeleteFileA(path.c_str());
    platform::win32::Win32Profile real;
    platform::Cp1252Codec codec;
    EXPECT_TRUE(hostkit::StoreProfileString(real, codec, "what", "what", "Ann", path));
    EXPECT_EQ(hostkit::ReadProfileString(real, codec, "what", "What", path), "Ann");
    EXPECT_TRUE(hostkit::StoreProfileString(real, codec, "what", "what", "", path));
    EXPECT_EQ(hostkit::ReadProfileString(real, codec, "what", "what", path), "");
    ::DeleteFileA(path.c_str());
}
