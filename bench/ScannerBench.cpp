// Figures for the chat scanner on the simulated desktop: the window calls and the time of one
// look at a 1 MB transcript when nothing changed and when one line was added, and how long a
// new line takes to be reported (in the program's virtual time).
#include <chrono>
#include <cstdio>
#include <string>

#include "host/ChatScanner.h"
#include "host/sim/SimWorld.h"

using namespace gi;
using host::TranscriptWatcher;
using Clock = std::chrono::steady_clock;

namespace {

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

}  // namespace

int main() {
    host::sim::SimWorld w;
    const auto room = w.host.OpenChatRoom();
    std::string big;
    int n = 0;
    while (big.size() < 1'000'000) big += "Someone" + std::to_string(n++ % 40) + ":\tsome words of an earlier conversation\r\n";
    w.desktop.SetTextAnsi(room.transcript, big);

    TranscriptWatcher watcher(w.desktop, w.loop);
    host::ChatScanner a(watcher), b(watcher), c(watcher);
    int reported = 0;
    platform::Millis reportedAt = 0;
    a.on_chat_msg = [&](const std::string&, const std::string&) {
        ++reported;
        reportedAt = w.loop.Now();
    };
    a.StartScan();
    b.StartScan();
    c.StartScan();
    w.loop.Advance(TranscriptWatcher::kRefindInterval);  // past the first refind

    constexpr int kRounds = 200;
    // Idle looks: the nine between two refinds.
    double idleMicros = 0;
    std::uint64_t idleCalls = 0;
    int idleLooks = 0;
    // Looks that find one new line, and the delay until it is reported.
    double lineMicros = 0;
    std::uint64_t lineCalls = 0;
    platform::Millis worstDelay = 0;
    double totalDelay = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < 8; ++i) {
            const auto calls = w.desktop.Calls();
            const auto start = Clock::now();
            w.loop.Advance(TranscriptWatcher::kPollInterval);
            idleMicros += MicrosSince(start);
            idleCalls += w.desktop.Calls() - calls;
            ++idleLooks;
        }
        // A line said part-way between two looks, at a moment that walks through the interval.
        const platform::Millis offset = (round * 37) % TranscriptWatcher::kPollInterval;
        w.loop.RunUntil(w.loop.Now() + offset);
        w.host.Say(room.window, "Bob", "line " + std::to_string(round));
        const platform::Millis said = w.loop.Now();
        const int before = reported;
        const auto calls = w.desktop.Calls();
        const auto start = Clock::now();
        w.loop.Advance(TranscriptWatcher::kPollInterval - offset);
        lineMicros += MicrosSince(start);
        lineCalls += w.desktop.Calls() - calls;
        if (reported != before + 1) {
            std::printf("line %d was not reported by the next look\n", round);
            return 1;
        }
        const platform::Millis delay = reportedAt - said;
        worstDelay = std::max(worstDelay, delay);
        totalDelay += static_cast<double>(delay);
        // Back onto the poll phase, past the next refind.
        w.loop.Advance(TranscriptWatcher::kRefindInterval - TranscriptWatcher::kPollInterval * 9);
    }

    std::printf("chat scanner, 3 scanners on one watcher, transcript %zu bytes, %d rounds\n", big.size(), kRounds);
    std::printf("  look, nothing changed : %.2f calls, %8.2f us\n", static_cast<double>(idleCalls) / idleLooks,
                idleMicros / idleLooks);
    std::printf("  look, one line added  : %.2f calls, %8.2f us\n", static_cast<double>(lineCalls) / kRounds,
                lineMicros / kRounds);
    // The scanner's own share of a look with a new line: telling it from the old ones. The
    // rest is the simulated host converting 1 MB to UTF-8, which the real host does itself.
    host::TranscriptDiff diff;
    std::string text = w.desktop.TextUtf8(room.transcript);
    diff.Reset(text);
    double diffMicros = 0;
    for (int round = 0; round < kRounds; ++round) {
        text += "Bob:\tone more line\r\n";
        std::string copy = text;
        const auto start = Clock::now();
        diff.Update(std::move(copy));
        diffMicros += MicrosSince(start);
    }
    std::printf("    of which the diff   :           %8.2f us\n", diffMicros / kRounds);
    std::printf("  new line reported after: mean %.1f ms, worst %lld ms (virtual time; bound 250 ms)\n",
                totalDelay / kRounds, static_cast<long long>(worstDelay));
    return 0;
}
