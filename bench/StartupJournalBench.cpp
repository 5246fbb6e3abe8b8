// What a full account of the time away costs a start on the real platform: the program made
// (it reads the journal in the user's folder), its welcome window shown, then its AFK window
// shown as the menu shows it (the lists and the account filled from what was read), with a full
// journal (the bound's 10,000 rows) and with an empty one, round by round in one run. Arguments:
// KIND ROUNDS [by-itself|write]: "by-itself" starts as with "start by itself" ticked (the AFK
// window made at the start); "write" only writes the full journal and leaves it there. Prints
// figures and the ratio; asserts nothing. Run under Wine: see docs/benchmarks.md.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "afk/Form3.h"
#include "bench/BenchProgram.h"
#include "away/AwayJournal.h"
#include "files/KeptSettings.h"
#include "files/SettingWrite.h"
#include "platform/win32/Win32Services.h"

using namespace gi;
using Clock = std::chrono::steady_clock;

namespace {

int rounds = 7;
// Which rows: "mix" (half "/msg" lines, so 5,000 in each AFK list), "msg" (all of them: 10,000 in
// each list) or "open" (conversations left open: the account's box only, the lists empty).
std::string kinds = "mix";

away::AwayRow Row(std::size_t i) {
    if (kinds != "mix") {
        away::AwayRow row;
        row.when = {1'797'000'000 + static_cast<std::int64_t>(i), 60};
        row.who = "Bob" + std::to_string(i % 50);
        row.kind = kinds == "msg" ? away::AwayKind::kMessageCollected : away::AwayKind::kConversationLeftOpen;
        if (kinds == "msg") row.text = "/msg call me when you are back, number " + std::to_string(i);
        return row;
    }
    away::AwayRow row;
    row.when = {1'797'000'000 + static_cast<std::int64_t>(i), 60};
    row.who = "Bob" + std::to_string(i % 50);
    if (i % 4 < 2) {
        row.kind = away::AwayKind::kMessageCollected;
        row.text = "/msg call me when you are back, number " + std::to_string(i);
    } else if (i % 4 == 2) {
        row.kind = away::AwayKind::kConversationAnswered;
        row.text = "are you there?";
    } else {
        row.kind = away::AwayKind::kConversationLeftOpen;
    }
    return row;
}

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// The welcome window's show waits for the announcement's pause (0.5 to 1.5 s by the phase of
// the clock), so its wall time says little here: the start is measured to the program made;
// bench/startup_bench.py has the whole start, process and windows.
struct Times {
    double made = 0;  // wall ms: the journal read, the account filled (and the AFK window made)
    double afk = 0;   // wall ms: the AFK window's first show, from the welcome window
};

Times Start(bool byItself) {
    const auto t0 = Clock::now();
    bench::BenchProgram bench(false);
    // What the program's start does when the person ticked "start by itself".
    if (byItself) bench.program.FeatureWindow("Form3");
    const auto t1 = Clock::now();
    bench.program.Welcome().Show();
    bench.real.loop.DoEvents();
    const auto t2 = Clock::now();
    bench.program.OpenFromWelcome(bench.program.Afk());
    bench.real.loop.DoEvents();
    const auto t3 = Clock::now();
    return {Ms(t0, t1), Ms(t2, t3)};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Print(const char* what, const std::vector<double>& empty, const std::vector<double>& full) {
    const double e = Median(empty), f = Median(full);
    std::printf("  %-52s empty %8.1f ms, full %8.1f ms, ratio %.2fx\n", what, e, f, e > 0 ? f / e : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) kinds = argv[1];
    if (argc > 2) rounds = std::atoi(argv[2]);
    const bool byItself = argc > 3 && std::string(argv[3]) == "by-itself";
    platform::win32::Win32FileSystem files;
    const std::string path = away::AwayJournal::PathIn(files).path;
    if (path.empty()) {
        std::printf("no user folder for the journal\n");
        return 1;
    }
    // The user's own journal is put back at the end.
    const auto kept = files.ReadWholeFile(path);
    std::string fullBytes;
    {
        files.ReplaceFileContents(path, "");
        away::AwayJournal journal(files, path);
        for (std::size_t i = 0; i < away::AwayJournal::kMaxRows; ++i) journal.Append(Row(i));
        fullBytes = files.ReadWholeFile(path).bytes;
    }
    // "write": the full journal is left in the user's folder for the whole program's start
    // (bench/startup_bench.py), and its path said.
    if (argc > 3 && std::string(argv[3]) == "write") {
        std::printf("%s\n", path.c_str());
        return 0;
    }
    // The person's "start by itself" as asked, theirs put back at the end.
    platform::win32::Win32Platform settingsPlatform;
    using files::SettingId;
    const bool keptByItself =
        files::KeptSettings::Read(settingsPlatform.platform, {SettingId::AwayStart, SettingId::AwayMinutes})
            .Flag(SettingId::AwayStart);
    files::WriteSetting(settingsPlatform.platform, SettingId::AwayStart, byItself);
    std::vector<Times> empty, full;
    // One start first, unmeasured: the libraries and fonts loaded once for both.
    files.ReplaceFileContents(path, "");
    Start(byItself);
    for (int r = 0; r < rounds; ++r) {
        files.ReplaceFileContents(path, "");
        empty.push_back(Start(byItself));
        files.ReplaceFileContents(path, fullBytes);
        full.push_back(Start(byItself));
    }
    files.ReplaceFileContents(path, kept.status == platform::FileRead::Status::kRead ? kept.bytes : std::string());
    files::WriteSetting(settingsPlatform.platform, SettingId::AwayStart, keptByItself);
    const auto column = [](const std::vector<Times>& runs, double Times::*field) {
        std::vector<double> v;
        for (const Times& t : runs) v.push_back(t.*field);
        return v;
    };
    std::printf("start with an empty journal and a full one (%zu bytes, 10000 rows: %s%s), median of %d rounds\n",
                fullBytes.size(), kinds.c_str(), byItself ? ", start by itself ticked" : "", rounds);
    Print("the program made (wall):", column(empty, &Times::made), column(full, &Times::made));
    Print("the AFK window's first show (wall):", column(empty, &Times::afk), column(full, &Times::afk));
    return 0;
}
