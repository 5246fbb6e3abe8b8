// Figures for the chat scanner on the simulated desktop: the window calls and the work of one
// look when nothing changed and when one line was added, with a transcript of 100 KB, 1 MB and
// 10 MB, the room read by its end (as the program reads it) beside the whole room read at every
// change (as it was read before, the same watch with the box's lines not offered); and how long
// a new line takes to be reported (in the program's virtual time). Prints; asserts nothing.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/CountingWindowSystem.h"
#include "bench/TimedLoop.h"
#include "host/ChatScanner.h"
#include "host/sim/SimWorld.h"

using namespace gi;
using host::TranscriptWatcher;
using Clock = std::chrono::steady_clock;

namespace {

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

std::string Transcript(std::size_t bytes) {
    std::string big;
    int n = 0;
    while (big.size() < bytes) big += "Someone" + std::to_string(n++ % 40) + ":\tsome words of an earlier conversation\r\n";
    return big;
}

struct Figures {
    double idleCalls = 0;
    double idleMicros = 0;  // the watch's work in one look, wall time
    double lineCalls = 0;
    double lineMicros = 0;
    double meanDelay = 0;
    platform::Millis worstDelay = 0;
    bool ok = true;
};

Figures Run(const std::string& transcript, bool readsLines, int rounds) {
    host::sim::SimWorld w;
    const auto room = w.host.OpenChatRoom();
    w.desktop.SetTextAnsi(room.transcript, transcript);
    bench::CountingWindowSystem windows(w.desktop);
    windows.readsLines = readsLines;
    bench::TimedLoop timed(w.loop);

    TranscriptWatcher watcher(windows, timed);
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

    Figures f;
    int idleLooks = 0;
    double totalDelay = 0;
    for (int round = 0; round < rounds; ++round) {
        // Idle looks of a quiet room.
        for (int i = 0; i < 8; ++i) {
            const auto calls = w.desktop.Calls();
            timed.Reset();
            w.loop.Advance(TranscriptWatcher::kQuietPollInterval);
            f.idleMicros += timed.BusySeconds() * 1e6;
            f.idleCalls += static_cast<double>(w.desktop.Calls() - calls);
            ++idleLooks;
        }
        // A line said part-way between two looks, at a moment that walks through the interval
        // of a quiet room's looks; the time runs on until the look that reports it.
        const platform::Millis offset = (round * 37) % TranscriptWatcher::kQuietPollInterval;
        w.loop.RunUntil(w.loop.Now() + offset);
        w.host.Say(room.window, "Bob", "line " + std::to_string(round));
        const platform::Millis said = w.loop.Now();
        const int before = reported;
        const auto calls = w.desktop.Calls();
        timed.Reset();
        while (reported == before && w.loop.Now() - said <= TranscriptWatcher::kQuietPollInterval) w.loop.Advance(1);
        f.lineMicros += timed.BusySeconds() * 1e6;
        f.lineCalls += static_cast<double>(w.desktop.Calls() - calls);
        if (reported != before + 1) {
            std::printf("line %d was not reported by the next look\n", round);
            f.ok = false;
            return f;
        }
        const platform::Millis delay = reportedAt - said;
        f.worstDelay = std::max(f.worstDelay, delay);
        totalDelay += static_cast<double>(delay);
        // Quiet again, past the next refind.
        w.loop.Advance(TranscriptWatcher::kRefindInterval);
    }
    f.idleCalls /= idleLooks;
    f.idleMicros /= idleLooks;
    f.lineCalls /= rounds;
    f.lineMicros /= rounds;
    f.meanDelay = totalDelay / rounds;
    return f;
}

}  // namespace

int main() {
    struct Size {
        const char* name;
        std::size_t bytes;
        int rounds;
    };
    const Size sizes[] = {{"100 KB", 100'000, 200}, {"1 MB", 1'000'000, 100}, {"10 MB", 10'000'000, 20}};
    std::printf("chat scanner, 3 scanners on one watcher: a look that finds one new line (calls to the host, and\n"
                "the watch's work in wall time), the whole room read at each change beside its end read\n");
    std::printf("  %-8s %22s %22s %10s\n", "room", "whole: calls      us", "end: calls      us", "whole/end");
    Figures last;
    for (const Size& size : sizes) {
        const std::string transcript = Transcript(size.bytes);
        const Figures whole = Run(transcript, false, size.rounds);
        const Figures end = Run(transcript, true, size.rounds);
        if (!whole.ok || !end.ok) return 1;
        std::printf("  %-8s %11.2f %10.1f %11.2f %10.1f %9.0fx\n", size.name, whole.lineCalls, whole.lineMicros,
                    end.lineCalls, end.lineMicros, end.lineMicros > 0 ? whole.lineMicros / end.lineMicros : 0.0);
        if (size.bytes == 1'000'000) last = end;
    }
    std::printf("  1 MB, look with nothing changed: %.2f calls, %.2f us\n", last.idleCalls, last.idleMicros);
    std::printf("  1 MB, new line reported after: mean %.1f ms, worst %lld ms (virtual time; bound 250 ms)\n",
                last.meanDelay, static_cast<long long>(last.worstDelay));

    // The diff's own share of a look with a new line: telling it from the old ones, given the
    // whole text and given its end.
    constexpr int kRounds = 100;
    for (const Size& size : sizes) {
        std::string text = Transcript(size.bytes);
        host::TranscriptDiff whole, end;
        whole.Reset(text);
        end.Reset(text);
        double wholeMicros = 0, endMicros = 0;
        for (int round = 0; round < kRounds; ++round) {
            const std::size_t keep = text.size();
            text += "Bob:\tone more line\r\n";
            std::string copy = text;
            auto start = Clock::now();
            whole.Update(std::move(copy));
            wholeMicros += MicrosSince(start);
            start = Clock::now();
            end.UpdateTail(keep, "Bob:\tone more line\r\n");
            endMicros += MicrosSince(start);
        }
        std::printf("  %-8s of which the diff: whole %9.2f us, end %7.2f us\n", size.name, wholeMicros / kRounds,
                    endMicros / kRounds);
    }
    return 0;
}
