#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "TempPath.h"
#include "files/ProfileString.h"
#include "platform/Cp1252.h"
#include "platform/sim/SimProfile.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32Profile.h"

using namespace gi;
using gi::testing::TempPath;

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The same file on the disk and in the simulation, or none on either.
void LayBoth(const std::string& path, platform::sim::SimProfile& sim, bool exists, const std::string& bytes) {
    ::DeleteFileA(path.c_str());
    if (!exists) return;
    WriteBytes(path, bytes);
    sim.SetFile(path, bytes);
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
        platform::sim::SimProfile sim;
        LayBoth(path, sim, !c.file.empty(), c.file);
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
    EXPECT_TRUE(files::StoreProfileString(real, codec, "what", "what", "Ann", path).ok);
    EXPECT_EQ(files::ReadProfileString(real, codec, "what", "What", path), "Ann");
    EXPECT_TRUE(files::StoreProfileString(real, codec, "what", "what", "", path).ok);
    EXPECT_EQ(files::ReadProfileString(real, codec, "what", "what", path), "");
    ::DeleteFileA(path.c_str());
}

namespace {
// Whether this process may write a file that is marked read-only: Wine run by the superuser
// may (the mark is the file's permission bits, which do not stop that user).
bool ReadOnlyIsIgnored(const std::string& path) {
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(file);
    return true;
}
}  // namespace

// A profile file the platform will not write: the write is refused with the platform's words
// for the error, and the file keeps what it held. The simulation's read-only profile file
// stands for the refusals a user meets with the fixed profile file (a protected file, or a
// folder in its place); it models no locks and no folders.
TEST(ProfileAgreement, ARefusedWriteSaysWhyAndKeepsTheFile) {
    enum How { kReadOnly, kFolder, kLocked, kNoFolder };
    struct Case {
        const char* name;
        How how;
        DWORD error;
        bool simulated;
    } cases[] = {
        {"read-only file", kReadOnly, ERROR_ACCESS_DENIED, true},
        {"a folder in the file's place", kFolder, ERROR_ACCESS_DENIED, true},
        {"held open by another program", kLocked, ERROR_SHARING_VIOLATION, false},
        {"in a folder that does not exist", kNoFolder, ERROR_PATH_NOT_FOUND, false},
    };
    const std::string held = "[what]\r\nwhat=Ann\r\n";
    platform::Cp1252Codec codec;
    for (const Case& c : cases) {
        const std::string path =
            c.how == kNoFolder ? TempPath("gi-no-such-folder\\win.ini") : TempPath("gi-profile-refused.ini");
        ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileA(path.c_str());
        ::RemoveDirectoryA(path.c_str());
        HANDLE lock = INVALID_HANDLE_VALUE;
        if (c.how == kFolder) {
            ASSERT_TRUE(::CreateDirectoryA(path.c_str(), nullptr)) << c.name;
        } else if (c.how != kNoFolder) {
            WriteBytes(path, held);
            if (c.how == kReadOnly) {
                ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
                if (ReadOnlyIsIgnored(path)) {
                    std::printf("%s: this process may write read-only files here; case left out\n", c.name);
                    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                    ::DeleteFileA(path.c_str());
                    continue;
                }
            }
            if (c.how == kLocked)
                lock = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        }
        platform::win32::Win32Profile real;
        const auto refused = files::StoreProfileString(real, codec, "what", "what", "Bob", path);
        if (lock != INVALID_HANDLE_VALUE) ::CloseHandle(lock);
        EXPECT_FALSE(refused.ok) << c.name;
        EXPECT_EQ(refused.reason, platform::win32::ErrorText(c.error)) << c.name;
        const std::string after = files::ReadProfileString(real, codec, "what", "what", path);
        EXPECT_EQ(after, c.how == kReadOnly || c.how == kLocked ? "Ann" : "") << c.name;

        if (c.simulated) {
            platform::sim::SimProfile sim;
            if (c.how == kReadOnly) sim.SetFile(path, held);
            sim.SetReadOnly(path);
            const auto simRefused = files::StoreProfileString(sim, codec, "what", "what", "Bob", path);
            EXPECT_EQ(simRefused.ok, refused.ok) << c.name;
            EXPECT_FALSE(simRefused.reason.empty()) << c.name;
            EXPECT_EQ(files::ReadProfileString(sim, codec, "what", "what", path), after) << c.name;
        }
        std::printf("%s: %s\n", c.name, refused.reason.c_str());
        ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileA(path.c_str());
        ::RemoveDirectoryA(path.c_str());
    }
}

namespace {
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

// Profile files a user's machine may hold (none, empty, huge, binary) and values that look like
// the file's own syntax: the handle is read, then written and read back, and the file's bytes
// afterwards are the platform's in the simulation too, except for a binary file: the platform's
// writer rewrites a file as it parsed it, and under Wine a binary file loses bytes that way (the
// simulation keeps them; nothing of the program depends on the rest of that file).
TEST(ProfileAgreement, OddFilesAndValuesThatLookLikeTheFormat) {
    std::string huge;
    while (huge.size() < (4u << 20)) huge += "[s" + std::to_string(huge.size()) + "]\r\nkey=some value\r\n";
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 37 + 11) & 0xFF);
    struct File {
        const char* name;
        bool exists;
        std::string bytes;
        bool sameBytes;
    } files[] = {
        {"no file", false, "", true},
        {"empty file", true, "", true},
        {"huge file", true, huge + "[what]\r\nwhat=Ann\r\n", true},
        {"binary file", true, binary, false},
        {"binary file holding the handle", true, binary + "\r\n[what]\r\nwhat=Ann\r\n" + binary, false},
    };
    const std::string values[] = {"Bob", "a=b", ";b", "[b]", "=", "b;c[d]=e", "\"  Bob  \"", "\"\"Bob\"\"",
                                  "'b'c'", std::string(749, 'v')};
    const std::string path = TempPath("gi-profile-odd.ini");
    platform::Cp1252Codec codec;
    for (const auto& file : files) {
        for (const auto& value : values) {
            SCOPED_TRACE(std::string(file.name) + ", value '" + value.substr(0, 20) + "'");
            platform::sim::SimProfile sim;
            LayBoth(path, sim, file.exists, file.bytes);
            platform::win32::Win32Profile real;
            const std::string before = files::ReadProfileString(real, codec, "what", "what", path);
            EXPECT_EQ(files::ReadProfileString(sim, codec, "what", "what", path), before);
            EXPECT_TRUE(real.WritePrivateProfileStringA("what", "what", value, path).ok);
            EXPECT_TRUE(sim.WritePrivateProfileStringA("what", "what", value, path).ok);
            const std::string after = files::ReadProfileString(real, codec, "what", "what", path);
            EXPECT_EQ(files::ReadProfileString(sim, codec, "what", "what", path), after);
            const std::string realBytes = ReadBytes(path), simBytes = sim.File(path);
            if (file.sameBytes) {
                EXPECT_TRUE(realBytes == simBytes) << "sizes " << realBytes.size() << " and " << simBytes.size()
                                               << "; real ends '" << realBytes.substr(realBytes.size() > 60 ? realBytes.size() - 60 : 0)
                                               << "', simulated ends '"
                                               << simBytes.substr(simBytes.size() > 60 ? simBytes.size() - 60 : 0) << "'";
            }
            if (&value == &values[0])
                std::printf("%s: read '%s' before; %zu bytes after writing, %zu simulated\n", file.name, before.c_str(),
                            realBytes.size(), simBytes.size());
        }
    }
    ::DeleteFileA(path.c_str());
}

// A key removed (the write with no value): the same file afterwards, on the platform and in the
// simulation, and no failure for a key or file that is not there.
TEST(ProfileAgreement, AKeyRemovedLeavesTheSameFile) {
    struct Case {
        const char* name;
        std::string file;  // empty: no file
        std::string section, key;
    } cases[] = {
        {"the key", "[what]\r\nwhat=Ann\r\nawaystart=1\r\nawayminutes=3\r\n", "what", "awaystart"},
        {"the last key", "[what]\r\nwhat=Ann\r\nawayminutes=3\r\n[mail]\r\nMAPI=1\r\n", "what", "awayminutes"},
        {"the key in other case", "[WHAT]\r\nwhat=Ann\r\nAwayStart = 1\r\n", "what", "awaystart"},
        {"an absent key", "[what]\r\nwhat=Ann\r\n", "what", "awaystart"},
        {"an absent section", "[other]\r\nawaystart=1\r\n", "what", "awaystart"},
        {"the same key in another section", "[a]\r\nawaystart=1\r\n[what]\r\nawaystart=2\r\n", "what", "awaystart"},
        {"duplicate keys", "[what]\r\nawaystart=1\r\nawaystart=2\r\n", "what", "awaystart"},
        {"LF line ends", "[what]\nwhat=Ann\nawaystart=1\n", "what", "awaystart"},
        {"no file", "", "what", "awaystart"},
    };
    const std::string path = TempPath("gi-profile-delete.ini");
    for (const auto& c : cases) {
        platform::sim::SimProfile sim;
        LayBoth(path, sim, !c.file.empty(), c.file);
        platform::win32::Win32Profile real;
        const auto a = real.DeletePrivateProfileKeyA(c.section, c.key, path);
        const auto b = sim.DeletePrivateProfileKeyA(c.section, c.key, path);
        EXPECT_EQ(b.ok, a.ok) << c.name << ": " << a.reason;
        const bool exists = ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
        EXPECT_EQ(sim.HasFile(path), exists) << c.name;
        EXPECT_EQ(sim.File(path), exists ? ReadBytes(path) : std::string()) << c.name;
    }
    ::DeleteFileA(path.c_str());
}

// A user folder named in a script outside the code page (Cyrillic and Japanese beside the
// Western European letters it holds): the settings file in it is written, read and edited
// where it is, the values' ANSI bytes kept, and nothing lands in a file named with question
// marks instead.
TEST(ProfileAgreement, AFileInAFolderNamedOutsideTheCodePage) {
    platform::win32::Win32Profile real;
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"gi-\u041f\u0440\u043e\u0444\u0438\u043b\u044c-\u8a2d\u5b9a";
    const std::wstring file = folder + L"\\settings.ini";
    ::DeleteFileW(file.c_str());
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const std::string path = platform::win32::Narrow(file);
    const std::string value = "Caf\xE9 \xAB" "back at nine\xBB";  // ANSI bytes, as the callers give them

    ASSERT_TRUE(real.WritePrivateProfileStringA("afk", "reason", value, path).ok);
    EXPECT_NE(::GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES) << "the file is where it was asked for";
    std::vector<char> buffer(256, '\0');
    std::uint32_t n = real.GetPrivateProfileStringA("afk", "reason", "", buffer.data(), 256, path);
    EXPECT_EQ(std::string(buffer.data(), n), value);
    // A short buffer cuts as the A call does: size-1 bytes and a NUL.
    n = real.GetPrivateProfileStringA("afk", "reason", "", buffer.data(), 5, path);
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(std::string(buffer.data()), value.substr(0, 4));

    ASSERT_TRUE(real.DeletePrivateProfileKeyA("afk", "reason", path).ok);
    n = real.GetPrivateProfileStringA("afk", "reason", "gone", buffer.data(), 256, path);
    EXPECT_EQ(std::string(buffer.data(), n), "gone");

    ::DeleteFileW(file.c_str());
    ::RemoveDirectoryW(folder.c_str());
}
