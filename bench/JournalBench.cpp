// The away journal on the real platform: what one durable append costs (open, write, flush to
// the disk, close), what the rewrite at the bound costs, and a start's read of a full journal.
// Prints figures; asserts nothing. Run by bench/run-win-bench.sh, or alone under Wine.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "away/AwayJournal.h"
#include "away/AwayRow.h"
#include "platform/win32/Win32Services.h"

using namespace gi;
using Clock = std::chrono::steady_clock;

namespace {

double MsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

away::AwayRow Message(std::size_t i) {
    away::AwayRow row;
    row.kind = away::AwayKind::kMessageCollected;
    row.when = {1'797'000'000 + static_cast<std::int64_t>(i), 60};
    row.who = "Ann";
    row.text = "/msg call me when you are back, number " + std::to_string(i);
    return row;
}

}  // namespace

int main() {
    platform::win32::Win32FileSystem files;
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string path = std::string(temp) + "gi-journal-bench.journal";
    ::DeleteFileA(path.c_str());

    away::AwayJournal journal(files, path);
    constexpr std::size_t kTimed = 500;
    auto t0 = Clock::now();
    for (std::size_t i = 0; i < kTimed; ++i) journal.Append(Message(i));
    const double perAppend = MsSince(t0) / kTimed;
    std::printf("durable append: %.3f ms per row (%zu rows)\n", perAppend, kTimed);

    // Up to the bound and its slack, then the one append that rewrites the file.
    for (std::size_t i = kTimed; i < away::AwayJournal::kMaxRows + away::AwayJournal::kSlack; ++i)
        journal.Append(Message(i));
    t0 = Clock::now();
    journal.Append(Message(999'999));
    const double rewrite = MsSince(t0);
    std::printf("append that rewrites the newest %zu rows: %.1f ms (%.0f x one append; once per %zu rows)\n",
                away::AwayJournal::kMaxRows, rewrite, rewrite / perAppend, away::AwayJournal::kSlack);

    t0 = Clock::now();
    away::AwayJournal again(files, path);
    const auto loaded = again.Load();
    std::printf("a start's read of the journal: %zu rows in %.1f ms\n", loaded.rows.size(), MsSince(t0));
    ::DeleteFileA(path.c_str());
    return 0;
}
