// What a full account of the time away costs each "/msg" line on the real platform: the program
// made with its AFK window shown and started, then "/msg" lines handed to the AFK machine as
// its room scanner hands them (the row added to the account and its box, the two confirmation
// lines sent into the room, a pace apart), each timed to the confirmation sent (the handler's return: the room
// has both lines then) and to the program's loop idle again (the AFK window drawn); on an empty
// journal and on a full one (the bound's rows, so the box holds its 300 and each new row moves
// it on), round by round in one run. Run against the stand-in (bench/account_row.py), whose
// room takes the confirmations; without one, the lines go nowhere and only the account is
// measured. Arguments: ROUNDS LINES [msg|open]: the full journal's rows are "/msg" lines (the
// AFK lists hold 10,000 each too) or conversations left open (the box full, the lists empty).
// Prints figures and the ratio; asserts nothing.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "afk/Form3.h"
#include "away/AwayJournal.h"
#include "bench/BenchAfk.h"
#include "bench/BenchProgram.h"
#include "tests/e2e/StandinLink.h"

using namespace gi;
using Clock = std::chrono::steady_clock;

namespace {

int rounds = 5;
// Between two lines: the room's pace gives back a line a second.
constexpr int kPaceMs = 2200;
int lines = 12;
bool openRows = false;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

// Runs the loop for `ms` of wall time, as the program waits between two lines of the room.
void Idle(platform::EventLoop& loop, int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < until) {
        loop.DoEvents();
        ::Sleep(5);
    }
}

struct Times {
    std::vector<double> answered;  // ms to the confirmation sent
    std::vector<double> drawn;     // ms to the loop idle again
    void Add(const Times& more) {
        answered.insert(answered.end(), more.answered.begin(), more.answered.end());
        drawn.insert(drawn.end(), more.drawn.begin(), more.drawn.end());
    }
};

// One program's start on the journal as it is, and `lines` "/msg" lines.
Times Round(int round, const char* side) {
    bench::BenchProgram bench(true);
    auto& afk = bench.program.Afk();
    bench.program.OpenFromWelcome(afk);
    bench.real.loop.DoEvents();
    afk.SSCommand1.Click();
    // The room's pace lets a few lines out at once and then one a second: the start's lines go
    // out, and each line below comes when the pace lets its two confirmation lines out at once,
    // so that the handler's return is the confirmation sent, not put in the queue.
    Idle(bench.real.loop, kPaceMs * 3);
    Times each;
    for (int i = 0; i < lines; ++i) {
        // A person each line: an answer to the same person may be held back.
        const std::string who = std::string(side) + std::to_string(round) + "p" + std::to_string(i);
        const auto t0 = Clock::now();
        bench::AfkRoomScanner(afk).on_chat_msg(who, "/msg are you there, line " + std::to_string(i));
        const auto t1 = Clock::now();
        bench.real.loop.DoEvents();
        each.answered.push_back(Ms(t0, t1));
        each.drawn.push_back(Ms(t0, Clock::now()));
        Idle(bench.real.loop, kPaceMs);
    }
    afk.SSCommand3.Click();
    bench.real.loop.DoEvents();
    return each;
}

std::size_t Confirmed(const std::optional<e2e::StandinLink>& link) {
    if (!link) return 0;
    link->Sync();
    std::size_t n = 0;
    for (const auto& r : link->Records()) n += r.kind == "say" && r.data.find("your message was added") != std::string::npos;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) rounds = std::max(1, std::atoi(argv[1]));
    if (argc > 2) lines = std::max(1, std::atoi(argv[2]));
    openRows = argc > 3 && std::string(argv[3]) == "open";
    const auto link = e2e::StandinLink::FromEnvironment();
    if (!link) std::printf("no stand-in: the confirmations go to no room\n");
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
        away::AwayRow row;
        row.kind = openRows ? away::AwayKind::kConversationLeftOpen : away::AwayKind::kMessageCollected;
        for (std::size_t i = 0; i < away::AwayJournal::kMaxRows; ++i) {
            row.when = {1'797'000'000 + static_cast<std::int64_t>(i), 60};
            row.who = "Bob" + std::to_string(i % 50);
            if (!openRows) row.text = "/msg call me when you are back, number " + std::to_string(i);
            journal.Append(row);
        }
        fullBytes = files.ReadWholeFile(path).bytes;
    }
    // One round first, unmeasured: the libraries and fonts loaded once for both.
    files.ReplaceFileContents(path, "");
    Round(0, "w");
    Times empty, full;
    const std::size_t before = Confirmed(link);
    for (int r = 1; r <= rounds; ++r) {
        // In turn, which goes first: the room's transcript grows as the run goes on.
        for (const bool fullFirst : {r % 2 == 0, r % 2 != 0}) {
            files.ReplaceFileContents(path, fullFirst ? fullBytes : std::string());
            (fullFirst ? full : empty).Add(Round(r, fullFirst ? "f" : "e"));
        }
    }
    const std::size_t confirmed = Confirmed(link) - before;
    files.ReplaceFileContents(path, kept.status == platform::FileRead::Status::kRead ? kept.bytes : std::string());
    std::printf("a \"/msg\" line handled (%d rounds of %d lines a side; the full account's rows: %s), ms:\n", rounds,
                lines, openRows ? "conversations left open, the lists empty" : "\"/msg\" lines, in the lists too");
    std::printf("  %-38s %17s %17s %12s\n", "", "empty: median/90th", "full: median/90th", "full/empty");
    const auto row = [](const char* what, const std::vector<double>& e, const std::vector<double>& f) {
        const double me = Median(e), mf = Median(f);
        std::printf("  %-38s %8.2f /%7.2f %8.2f /%7.2f %11.2fx\n", what, me, Percentile(e, 0.9), mf, Percentile(f, 0.9),
                    me > 0 ? mf / me : 0.0);
    };
    row("to the confirmation sent", empty.answered, full.answered);
    row("to the loop idle (the window drawn)", empty.drawn, full.drawn);
    if (link)
        std::printf("  confirmations in the room: %zu of %zu\n", confirmed,
                    static_cast<std::size_t>(2 * rounds * lines));
    return 0;
}
