// What a full account of the time away costs a start on the real platform: the program made
// (it reads the journal in the user's folder), its welcome window shown, then its AFK window
// shown as the menu shows it (the lists and the account filled from what was read), with a full
// journal (the bound's 10,000 rows) and with an empty one, round by round in one run. Prints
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
#include "hostkit/AwayJournal.h"
#include "hostkit/platform/win32/Win32Services.h"

using namespace gi;
using Clock = std::chrono::steady_clock;

namespace {

int rounds = 7;
// Which rows: "mix" (half "/msg" lines, so 5,000 in each AFK list), "msg" (all of them: 10,000 in
// each list) or "open" (conversations left open: the account's box only, the lists empty).
std::string kinds = "mix";

hostkit::AwayRow Row(std::size_t i) {
    if (kinds != "mix") {
        hostkit::AwayRow row;
        row.when = {1'797'000'000 + static_cast<std::int64_t>(i), 60};
        row.who = "Bob" + std::to_string(i % 50);
        row.kind = kinds == "msg" ? hostkit::AwayKind::kMessageCollected : hostkit::AwayKind::kConversationLeftOpen;
        if (kinds == "msg") row.text = "/msg call me when you are back, number " + std::to_string(i);
        return row;
    }
    hostkit::AwayRow row;
    row.when = {1'797'000'000 + static_cast<std::int64_t>(i), 60};
    row.who = "Bob" + std::to_string(i % 50);
    if (i % 4 < 2) {
        row.kind = hostkit::AwayKind::kMessageCollected;
        row.text = "/msg call me when you are back, number " + std::to_string(i);
    } else if (i % 4 == 2) {
        row.kind = hostkit::AwayKind::kConversationAnswered;
        row.text = "are you there?";
    } else {
        row.kind = hostkit::AwayKind::kConversationLeftOpen;
    }
    return row;
}

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct Times {
    double welcome = 0, afk = 0;
};

Times Start() {
    const auto t0 = Clock::now();
    bench::BenchProgram bench;
    bench.real.loop.DoEvents();
    const auto t1 = Clock::now();
    bench.program.OpenFromWelcome(bench.program.Afk());
    bench.real.loop.DoEvents();
    const auto t2 = Clock::now();
    return {Ms(t0, t1), Ms(t0, t2)};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) kinds = argv[1];
    if (argc > 2) rounds = std::atoi(argv[2]);
    platform::win32::Win32FileSystem files;
    const std::string path = hostkit::AwayJournal::PathIn(files).path;
    if (path.empty()) {
        std::printf("no user folder for the journal\n");
        return 1;
    }
    // The user's own journal is put back at the end.
    const auto kept = files.ReadWholeFile(path);
    std::string full;
    {
        files.ReplaceFileContents(path, "");
        hostkit::AwayJournal journal(files, path);
        for (std::size_t i = 0; i < hostkit::AwayJournal::kMaxRows; ++i) journal.Append(Row(i));
        full = files.ReadWholeFile(path).bytes;
    }
    std::vector<double> welcomeEmpty, welcomeFull, afkEmpty, afkFull;
    // One start first, unmeasured: the libraries and fonts loaded once for both.
    files.ReplaceFileContents(path, "");
    Start();
    for (int r = 0; r < rounds; ++r) {
        files.ReplaceFileContents(path, "");
        const Times e = Start();
        files.ReplaceFileContents(path, full);
        const Times f = Start();
        welcomeEmpty.push_back(e.welcome);
        afkEmpty.push_back(e.afk);
        welcomeFull.push_back(f.welcome);
        afkFull.push_back(f.afk);
    }
    files.ReplaceFileContents(path, kept.status == platform::FileRead::Status::kRead ? kept.bytes : std::string());
    const double we = Median(welcomeEmpty), wf = Median(welcomeFull), ae = Median(afkEmpty), af = Median(afkFull);
    std::printf("start with an empty journal and a full one (%zu bytes, 10000 rows: %s), median of %d rounds\n", full.size(),
                kinds.c_str(), rounds);
    std::printf("  made, welcome window shown: empty %.1f ms, full %.1f ms, ratio %.2fx\n", we, wf, we > 0 ? wf / we : 0.0);
    std::printf("  and the AFK window shown:   empty %.1f ms, full %.1f ms, ratio %.2fx\n", ae, af, ae > 0 ? af / ae : 0.0);
    return 0;
}
