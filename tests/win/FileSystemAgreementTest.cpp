#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AgreementText.h"
#include "TempPath.h"
#include "platform/sim/SimFileSystem.h"
#include "platform/win32/Win32Services.h"
#include "platform/win32/Wide.h"

using namespace gi;
using gi::testing::Shown;
using gi::testing::TempPath;

namespace {

// Deletes a file or a whole folder, contents first, because Windows removes only empty folders.
// The attributes are reset first, since a read-only file refuses deletion. A missing path is no
// error, which lets Both call this before the folder exists.
void RemoveTree(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::DeleteFileA(path.c_str());
        return;
    }
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((path + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            // Without this check the search would return the folder itself and its parent, and the
            // recursion would climb out of the tree.
            if (name != "." && name != "..") RemoveTree(path + "\\" + name);
        } while (::FindNextFileA(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryA(path.c_str());
}

// With the wide calls, as the program writes: they take paths longer than MAX_PATH.
std::string ReadReal(const std::string& path) {
    // Answers in the same words as Both::ReadSim, so the two texts can be compared directly.
    const std::wstring wide = platform::win32::Widen(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return "absent";
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return "a folder";
    // Sharing only reading is enough beside the handles from OpenByAnother, which ask for read
    // access alone. If such a handle shares nothing, this open fails and the answer is
    // "unreadable".
    HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "unreadable";
    std::string bytes;
    char chunk[4096];
    DWORD got = 0;
    while (::ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
    ::CloseHandle(file);
    return Shown(bytes);
}

// The same few things on a real folder and in the simulated file system.
struct Both {
    std::string root;
    platform::sim::SimFileSystem sim;

    explicit Both(const std::string& r) : root(r) {
        // Clears what an interrupted earlier run may have left, so that both sides start with an
        // empty folder.
        RemoveTree(root);
        ::CreateDirectoryA(root.c_str(), nullptr);
        sim.AddFolder(root);
    }
    ~Both() {
        // The handles go first, because a file held open without delete sharing cannot be removed,
        // and then its folder could not be either.
        for (HANDLE h : held) ::CloseHandle(h);
        RemoveTree(root);
    }
    // Another program has the file open, sharing with others only what `share` allows.
    void OpenByAnother(const std::string& name, DWORD share) {
        const std::string path = root + "\\" + name;
        // OPEN_EXISTING makes no file, so a case must call File before this.
        HANDLE h = ::CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) held.push_back(h);
        // The simulation is told about read and write sharing only; delete sharing affects just
        // the real handle.
        sim.SetOpenByAnother(path, true, (share & FILE_SHARE_READ) != 0, (share & FILE_SHARE_WRITE) != 0);
    }
    // Kept open until the destructor, so the file stays in use during the whole case.
    std::vector<HANDLE> held;
    void Folder(const std::string& name) {
        ::CreateDirectoryA((root + "\\" + name).c_str(), nullptr);
        sim.AddFolder(root + "\\" + name);
    }
    void File(const std::string& name, const std::string& bytes, bool readOnly = false) {
        const std::string path = root + "\\" + name;
        // Binary mode keeps "\n" from being written as "\r\n". The stream is a temporary, so the
        // file is closed at the end of this statement, before its attributes change or the tested
        // code opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        sim.SetFile(path, bytes);
        // Set only after the bytes are written, since a read-only file would refuse them.
        if (readOnly) {
            ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
            sim.SetReadOnly(path);
        }
    }
    std::string ReadSim(const std::string& path) const {
        // Folders are asked about first, as in ReadReal, so a folder never reads as "absent".
        if (sim.IsFolder(path)) return "a folder";
        return sim.Has(path) ? Shown(sim.Read(path)) : "absent";
    }
};

}  // namespace

TEST(FileSystemAgreement, ReplacingAFileAsOnThePlatform) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table capture nothing and get everything
        // through the Both they are given.
        void (*setup)(Both&);
        std::string target;  // below the case's folder; "" is the empty name itself
        std::string bytes;
        // These can differ from the target where Windows reads a name in its own way: "dot.txt."
        // loses its last dot, and "a:b.txt" means a stream of the file "a".
        std::vector<std::string> lookAt;  // names to read back afterwards, below the folder
    };
    // The long names lie around the limit of 255 characters for one name, counting the 8 of
    // ".saving~". 244 + 8 = 252 fits; 250 fits alone but makes 258 with the suffix; 260 is too
    // long by itself. The text with a NUL gives its length, 6, or it would end after the first
    // letter.
    const Case cases[] = {
        {"new file", [](Both&) {}, "new.txt", "\r\nZo\xEB:\thi\r\n", {"new.txt"}},
        {"existing file", [](Both& b) { b.File("old.txt", "old bytes"); }, "old.txt", "new", {"old.txt"}},
        {"empty contents", [](Both& b) { b.File("old.txt", "old"); }, "old.txt", "", {"old.txt"}},
        {"NULs and every byte", [](Both&) {}, "bin.txt", std::string("a\0b\xFF\r\n", 6), {"bin.txt"}},
        {"missing folder", [](Both&) {}, "no-such-folder\\a.txt", "x", {"no-such-folder"}},
        {"read-only file", [](Both& b) { b.File("ro.txt", "kept", true); }, "ro.txt", "new", {"ro.txt"}},
        {"folder in the way", [](Both& b) { b.Folder("dir"); }, "dir", "x", {"dir"}},
        {"a file used as a folder", [](Both& b) { b.File("plain.txt", "p"); }, "plain.txt\\a.txt", "x", {"plain.txt"}},
        {"in a subfolder", [](Both& b) { b.Folder("sub"); }, "sub\\a.txt", "x", {"sub\\a.txt"}},
        {"name in other case", [](Both& b) { b.File("Log.txt", "old"); }, "LOG.TXT", "new", {"Log.txt", "log.txt"}},
        {"folder in other case", [](Both& b) { b.Folder("Logs"); }, "LOGS\\a.txt", "x", {"logs\\a.txt"}},
        {"forward slash", [](Both& b) { b.Folder("sub"); }, "sub/a.txt", "x", {"sub\\a.txt"}},
        {"trailing dot", [](Both&) {}, "dot.txt.", "x", {"dot.txt"}},
        {"trailing backslash", [](Both& b) { b.Folder("dir"); }, "dir\\", "x", {"dir"}},
        {"question mark", [](Both&) {}, "a?b.txt", "x", {"a_b.txt"}},
        {"star", [](Both&) {}, "a*b.txt", "x", {"a_b.txt"}},
        {"angle brackets and bar", [](Both&) {}, "a<b>|.txt", "x", {"a.txt"}},
        {"a colon", [](Both&) {}, "a:b.txt", "x", {"a"}},
        {"a control character", [](Both&) {}, "a\x01" "b.txt", "x", {"a.txt"}},
        // Names of devices, with or without an extension; nothing is read back from them, as
        // reading the console would wait for input (serial ports are left out: what they do
        // depends on the machine's hardware).
        {"NUL", [](Both&) {}, "NUL", "x", {}},
        {"nul with an extension", [](Both&) {}, "nul.txt", "x", {}},
        {"aux", [](Both&) {}, "aux", "x", {}},
        {"con with an extension", [](Both&) {}, "con.txt", "x", {}},
        {"console output", [](Both&) {}, "CONOUT$", "x", {}},
        {"prn with an extension", [](Both&) {}, "prn.log", "x", {}},
        {"lpt1", [](Both&) {}, "LPT1", "x", {}},
        {"a device name and a blank", [](Both&) {}, "nul .txt", "x", {}},
        {"not a device name", [](Both&) {}, "nullish.txt", "x", {"nullish.txt"}},
        {"open elsewhere for reading", [](Both& b) {
             b.File("open.txt", "old");
             // The handle shares reading but neither writing nor deletion, so Windows lets no one
             // write to the file, delete it or rename over it while the case runs.
             b.OpenByAnother("open.txt", FILE_SHARE_READ);
         }, "open.txt", "new", {"open.txt"}},
        {"open elsewhere, sharing everything", [](Both& b) {
             b.File("open.txt", "old");
             // With everything shared, the open handle refuses no later open, in contrast to the
             // case before.
             b.OpenByAnother("open.txt", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
         }, "open.txt", "new", {"open.txt"}},
        {"a long name", [](Both&) {}, std::string(240, 'n') + ".txt", "x", {std::string(240, 'n') + ".txt"}},
        {"a name too long for its copy", [](Both&) {}, std::string(250, 'n'), "x", {std::string(250, 'n')}},
        {"a name too long", [](Both&) {}, std::string(260, 'n'), "x", {std::string(260, 'n')}},
    };
    for (const auto& c : cases) {
        // A new pair for each case at the same root, so nothing made by one case is there for the
        // next.
        Both both(TempPath("gi-files-agreement"));
        c.setup(both);
        const std::string path = both.root + "\\" + c.target;
        platform::win32::Win32FileSystem real;
        // Both sides get the identical full path, so a reason that quotes it can still match. The
        // reason is compared as well as the success.
        const auto a = real.ReplaceFileContents(path, c.bytes);
        const auto b = both.sim.ReplaceFileContents(path, c.bytes);
        std::string realOut = (a.ok ? "ok" : "failed: " + a.reason);
        std::string simOut = (b.ok ? "ok" : "failed: " + b.reason);
        for (const auto& name : c.lookAt) {
            // Names are cut to 20 characters to keep the message readable; the full name is still
            // the one looked up.
            realOut += " | " + name.substr(0, 20) + " " + ReadReal(both.root + "\\" + name);
            simOut += " | " + name.substr(0, 20) + " " + both.ReadSim(both.root + "\\" + name);
        }
        // The path with ".saving~" added shows whether a working copy was left behind. Device
        // cases have an empty list and skip this, because a name like "nul.saving~" can itself
        // mean the device.
        if (!c.lookAt.empty()) {
            realOut += " | temp " + ReadReal(path + ".saving~");
            simOut += " | temp " + both.ReadSim(path + ".saving~");
        }
        EXPECT_EQ(simOut, realOut) << c.name;
    }
    // The empty name, and a path no folder can hold.
    platform::sim::SimFileSystem sim;
    platform::win32::Win32FileSystem real;
    // The second path has a folder name of 300 characters, more than Windows allows for one name.
    // Neither path needs a prepared folder, so these run without Both.
    for (const std::string& path : {std::string(), TempPath("") + std::string(300, 'p') + "\\a.txt"}) {
        const auto a = real.ReplaceFileContents(path, "x");
        const auto b = sim.ReplaceFileContents(path, "x");
        EXPECT_EQ(b.ok, a.ok) << Shown(path);
        EXPECT_EQ(b.reason, a.reason) << Shown(path);
    }
}

namespace {
// Puts the status, with its bytes or reason, into one text, so a single comparison covers all
// three outcomes. The last return is reached only by a value outside the enum.
std::string ShownRead(const platform::FileRead& read) {
    switch (read.status) {
        case platform::FileRead::Status::kRead: return "read " + Shown(read.bytes);
        case platform::FileRead::Status::kMissing: return "missing";
        case platform::FileRead::Status::kUnreadable: return "unreadable: " + read.reason;
    }
    return "?";
}
}  // namespace

// A durable append and a whole-file read, on a real folder and in the simulation: the same
// outcome, the same words for a failure, the same bytes afterwards.
TEST(FileSystemAgreement, AppendingAndReadingAsOnThePlatform) {
    struct Case {
        const char* name;
        void (*setup)(Both&);
        std::string target;
        // Written in this order to the same path, each by its own call.
        std::vector<std::string> appends;
    };
    // Two appends of "one\n" and "two\n" must read back as "one\ntwo\n" on both sides. An empty
    // append to a new file shows whether the file gets made: it reads back either as empty or as
    // missing.
    const Case cases[] = {
        {"a new file", [](Both&) {}, "j.log", {"one\n"}},
        {"two appends", [](Both&) {}, "j.log", {"one\n", "two\n"}},
        {"onto an existing file", [](Both& b) { b.File("j.log", "old"); }, "j.log", {"\nnew\n"}},
        {"nothing appended to a new file", [](Both&) {}, "j.log", {""}},
        {"NULs and every byte", [](Both&) {}, "j.log", {std::string("a\0b\xFF\r\n", 6)}},
        {"missing folder", [](Both&) {}, "no-such-folder\\j.log", {"x"}},
        {"read-only file", [](Both& b) { b.File("ro.log", "kept", true); }, "ro.log", {"x"}},
        {"folder in the way", [](Both& b) { b.Folder("dir"); }, "dir", {"x"}},
        {"a file used as a folder", [](Both& b) { b.File("plain.txt", "p"); }, "plain.txt\\j.log", {"x"}},
        {"name in other case", [](Both& b) { b.File("Log.txt", "old"); }, "LOG.TXT", {"+new"}},
        {"forward slash", [](Both& b) { b.Folder("sub"); }, "sub/j.log", {"x"}},
        {"open elsewhere for reading", [](Both& b) {
             b.File("open.log", "old");
             // Writing is not shared, so a second open for writing is refused while reading still
             // works.
             b.OpenByAnother("open.log", FILE_SHARE_READ);
         }, "open.log", {"new"}},
        {"open elsewhere, sharing everything", [](Both& b) {
             b.File("open.log", "old");
             b.OpenByAnother("open.log", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
         }, "open.log", {"new"}},
        {"open elsewhere, sharing nothing", [](Both& b) {
             b.File("open.log", "old");
             // A share mode of 0 refuses every later open, so the read after the append meets the
             // held file too.
             b.OpenByAnother("open.log", 0);
         }, "open.log", {"new"}},
        {"a long name", [](Both&) {}, std::string(200, 'n'), {"x"}},  // short enough for the clean-up
        {"a name too long", [](Both&) {}, std::string(260, 'n'), {"x"}},
        {"an invalid name", [](Both&) {}, "a?b.log", {"x"}},
    };
    for (const auto& c : cases) {
        Both both(TempPath("gi-append-agreement"));
        c.setup(both);
        const std::string path = both.root + "\\" + c.target;
        platform::win32::Win32FileSystem real;
        std::string realOut, simOut;
        for (const auto& bytes : c.appends) {
            const auto a = real.AppendDurably(path, bytes);
            const auto b = both.sim.AppendDurably(path, bytes);
            // Each append adds its own result, so a difference shows which call it came from.
            realOut += (a.ok ? "ok" : "failed: " + a.reason) + " | ";
            simOut += (b.ok ? "ok" : "failed: " + b.reason) + " | ";
        }
        // Reads back through the tested method and not through ReadReal, so its status and reason
        // are compared too.
        realOut += ShownRead(real.ReadWholeFile(path));
        simOut += ShownRead(both.sim.ReadWholeFile(path));
        EXPECT_EQ(simOut, realOut) << c.name;
    }
    // Reading what is not a file, or nothing.
    Both both(TempPath("gi-read-agreement"));
    both.Folder("dir");
    platform::win32::Win32FileSystem real;
    // A missing file, a missing folder, a folder read as a file and the empty name: each must give
    // the same status and the same words on both sides.
    for (const std::string& path : {both.root + "\\absent.log", both.root + "\\no-such-folder\\a.log", both.root + "\\dir",
                                    std::string()}) {
        EXPECT_EQ(ShownRead(both.sim.ReadWholeFile(path)), ShownRead(real.ReadWholeFile(path))) << Shown(path);
    }
}

// The user's own folder: the roaming application data of this user, with the program's folder
// made in it; asked again, the same folder.
TEST(FileSystemAgreement, TheUsersOwnFolderIsInTheirRoamingApplicationData) {
    platform::win32::Win32FileSystem real;
    const auto folder = real.UserDataFolder();
    // Stops here on failure, since the checks below all use the path.
    ASSERT_TRUE(folder.ok) << folder.reason;
    wchar_t appData[MAX_PATH] = {};
    // Zero means the variable is not set, and then there is nothing to compare the folder with.
    ASSERT_GT(::GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH), 0u);
    EXPECT_EQ(folder.path, platform::win32::Narrow(appData) + "\\Gryvel Idle");
    const DWORD attributes = ::GetFileAttributesW(platform::win32::Widen(folder.path).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so a missing folder would pass the directory test
    // below if this did not come first.
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    // By now the folder exists, so this call covers finding it already there.
    EXPECT_EQ(real.UserDataFolder().path, folder.path);
    platform::sim::SimFileSystem sim;
    const auto simulated = sim.UserDataFolder();
    EXPECT_TRUE(simulated.ok);
    // Only the last 12 characters are compared, the backslash and the 11 of the folder's name,
    // because the simulation's path before them need not match this user's.
    EXPECT_EQ(simulated.path.substr(simulated.path.size() - 12), "\\Gryvel Idle");
}
