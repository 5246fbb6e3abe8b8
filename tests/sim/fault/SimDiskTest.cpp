// The simulated disk the fault simulation runs on: what a power cut keeps, as the platform's
// own writes flush.
#include <gtest/gtest.h>

#include <string>

#include "platform/sim/SimFileSystem.h"

namespace gi::platform::sim {
namespace {

constexpr const char* kFile = "C:\\Users\\Me\\AppData\\Roaming\\Gryvel Idle\\a.journal";

// PowerCut asks this how many unflushed bytes of a file survive; 0 is the harshest cut.
std::size_t KeepNone(const std::string&, std::size_t) { return 0; }

// Each case runs on a new disk and is read twice: once as a running system sees the file, once
// after a cut that drops all unflushed bytes. The two differ only where an append stopped
// part-way, since its bytes were written but not flushed.
TEST(SimDisk, APowerCutKeepsWhatWasFlushedAndAnyPartOfTheRest) {
    const struct {
        const char* what;
        void (*act)(SimFileSystem&);
        std::string seen;     // what a reader sees before the cut (and after a kill)
        std::string afterCut;  // what the disk holds after a cut that keeps nothing unflushed
    } cases[] = {
        {"appends said ok", [](SimFileSystem& f) { f.AppendDurably(kFile, "one\n"), f.AppendDurably(kFile, "two\n"); },
         "one\ntwo\n", "one\ntwo\n"},
        {"an append torn after 3 bytes",
         [](SimFileSystem& f) {
             f.AppendDurably(kFile, "one\n");
             // Three of the four bytes of "two\n" get written, without the line end. They can be
             // read at once, but the cut falls back to the flushed "one\n".
             f.TearNextAppend(3);
             EXPECT_FALSE(f.AppendDurably(kFile, "two\n").ok);
         },
         "one\ntwo", "one\n"},
        {"a torn append flushed by the next",
         [](SimFileSystem& f) {
             // "on" is left unflushed by the torn append, but the next append flushes the file
             // with it, so it survives the cut. The leading "\n" of that append ends the torn
             // line.
             f.TearNextAppend(2);
             f.AppendDurably(kFile, "one\n");
             f.AppendDurably(kFile, "\ntwo\n");
         },
         "on\ntwo\n", "on\ntwo\n"},
        {"a disk that fills up in an append",
         [](SimFileSystem& f) {
             f.AppendDurably(kFile, "one\n");
             // "one\n" takes 4 of the 6 bytes, so only "tw" still fits.
             f.SetCapacity(6);
             EXPECT_FALSE(f.AppendDurably(kFile, "two\n").ok);
         },
         "one\ntw", "one\n"},
        {"a replace whose rename failed",
         [](SimFileSystem& f) {
             f.AppendDurably(kFile, "one\n");
             // The new contents take effect only with the rename, so a failed one leaves the old
             // file whole.
             f.FailNextRename();
             EXPECT_FALSE(f.ReplaceFileContents(kFile, "new").ok);
         },
         "one\n", "one\n"},
        {"a replace over a torn end",
         [](SimFileSystem& f) {
             f.TearNextAppend(1);
             f.AppendDurably(kFile, "one\n");
             EXPECT_TRUE(f.ReplaceFileContents(kFile, "new\n").ok);
         },
         "new\n", "new\n"},
        {"a replace past a full disk",
         [](SimFileSystem& f) {
             f.AppendDurably(kFile, "one\n");
             // "four" alone would fit in 7 bytes, but the old 4 bytes stay until the replace
             // succeeds, and 4 + 4 is 8.
             f.SetCapacity(7);
             EXPECT_FALSE(f.ReplaceFileContents(kFile, "four").ok);
         },
         "one\n", "one\n"},
    };
    for (const auto& c : cases) {
        SimFileSystem files;
        files.UserDataFolder();
        c.act(files);
        EXPECT_EQ(files.Read(kFile), c.seen) << c.what;
        // The copy stands for a kill, which loses nothing already written; it has to be taken
        // before the cut changes the disk.
        SimFileSystem killed = files;
        EXPECT_EQ(killed.Read(kFile), c.seen) << c.what << ": a kill keeps what the system was handed";
        files.PowerCut(KeepNone);
        EXPECT_EQ(files.Read(kFile), c.afterCut) << c.what;
    }
}

TEST(SimDisk, APowerCutMayKeepPartOfWhatWasNotFlushed) {
    SimFileSystem files;
    files.UserDataFolder();
    files.TearNextAppend(5);
    files.AppendDurably(kFile, "first line\n");
    EXPECT_EQ(files.Unflushed(kFile), 5u);
    // Of the 5 unflushed bytes "first", 5 - 2 = 3 are kept, which leaves "fir".
    files.PowerCut([](const std::string&, std::size_t unflushed) { return unflushed - 2; });
    EXPECT_EQ(files.Read(kFile), "fir");
    // A file no write ever flushed is gone when nothing of it was written out.
    SimFileSystem fresh;
    fresh.UserDataFolder();
    // Unlike the torn append after "one\n", no flush ever covered this file, so the cut removes
    // the file itself instead of leaving it empty.
    fresh.TearNextAppend(4);
    fresh.AppendDurably(kFile, "lost\n");
    fresh.PowerCut(KeepNone);
    EXPECT_FALSE(fresh.Has(kFile));
}

}  // namespace
}  // namespace gi::platform::sim
