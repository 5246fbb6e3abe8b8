// The program's own processor use while it idles, on the real platform: the windows are opened
// and started through their controls, then the loop runs for a while and the process's
// processor time is read. The wineserver's share is read from outside (bench/run-idle-bench.sh).
// Beside the processor time it counts the program's window calls over the span, which do not
// depend on the machine, against the floor: one length call a look, looking no more often than
// a line's wait bound (a quarter of a second) needs.
//
// Modes: idlers     regular scroll, chat link and advertise idle running
//        afk        request idle, chat recorder and the AFK machine (answering on): three scanners
//        afk-off    the same with the AFK machine stopped
//        all        everything of both, and no-scroll idle on
// and the pieces of the watching, each on its own:
//        watcher    one chat scanner: the shared watcher of the room's transcript, nothing else
//        afk-watch  the AFK machine answering with its scanner stopped: its watch of conversations
//        look       the watcher's look as it was made before: the transcript's length every 100 ms
//        refind     its re-find as it was made before: the room found afresh and its transcript's
//                   length and first characters read, every second
//        none       the welcome window only: the floor under every mode
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "afk/Form3.h"
#include "bench/BenchAfk.h"
#include "bench/BenchProgram.h"
#include "host/ChatRoom.h"
#include "host/ChatScanner.h"
#include "files/ProfileString.h"
#include "idlers/Form4.h"
#include "idlers/Form5.h"
#include "idlers/Form6.h"
#include "idlers/Form7.h"
#include "idlers/Form8.h"
#include "shell/Form1.h"
#include "shell/Form2.h"

constexpr long long kSettle = 30'000;

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "idlers";
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 60;
    gi::bench::BenchProgram bench;
    auto& real = bench.real;
    auto& program = bench.program;
    auto& welcome = program.Welcome();
    const bool all = mode == "all";
    auto& ws = bench.platform.windows;
    gi::host::ChatScanner scanner(program.Watcher());
    gi::platform::Hwnd transcript = gi::platform::kNoWindow;
    const auto findTranscript = [&ws] {
        const auto room = gi::host::FindChatRoom(ws);
        return room ? ws.FindWindowExA(room, 0, "RICHCNTL", nullptr) : gi::platform::kNoWindow;
    };
    if (mode == "watcher") scanner.StartScan();
    if (mode == "look") {
        transcript = findTranscript();
        real.loop.StartTimer(100, [&ws, &transcript] { static_cast<void>(ws.WindowTextLength(transcript)); });
    }
    if (mode == "refind") {
        real.loop.StartTimer(1000, [&ws, &findTranscript] {
            const auto found = findTranscript();
            static_cast<void>(ws.WindowTextLength(found));
            static_cast<void>(ws.ReadWindowTextHead(found, 64));
        });
    }
    if (mode == "afk-watch") {
        auto& afk = program.Afk();
        afk.Show(&welcome);
        gi::bench::StartAnswering(afk);
        gi::bench::AfkRoomScanner(afk).StopScan();
    }
    if (mode == "idlers" || all) {
        program.Regular().Show(&welcome);
        program.Regular().Text1.TextFromUser("brb");
        program.Regular().Command1.Click();
        program.ChatLink().Show(&welcome);
        program.ChatLink().Command1.Click();
        program.Advertise().Show(&welcome);
        program.Advertise().SSCommand1.Click();
    }
    if (mode == "afk" || mode == "afk-off" || all) {
        program.Request().Show(&welcome);
        program.Request().Text1.TextFromUser("a sandwich");
        program.Request().Text2.TextFromUser("yes*");
        program.Request().SSCommand1.Click();
        program.Recorder().Show(&welcome);
        program.Recorder().SSCommand1.Click();
        auto& afk = program.Afk();
        afk.Show(&welcome);
        gi::bench::StartAnswering(afk);
        if (mode == "afk-off") afk.SSCommand3.Click();
    }
    if (all) program.Menus().MNU_Noscroll().Click();
    // The start sequences of everything started at once are more lines than the room takes at
    // once: a program that paces them sends the last of them some seconds later. Idle is what
    // comes after (a measure of 20 s then ends before the idlers' first minute).
    real.loop.RunUntil(real.loop.Now() + kSettle);
    std::printf("started %s; measuring %d s\n", mode.c_str(), seconds);
    std::fflush(stdout);
    bench.windows.Reset();
    const double cpu0 = gi::bench::ProcessCpuSeconds();
    const auto t0 = real.loop.Now();
    real.loop.RunUntil(t0 + seconds * 1000LL);
    const double cpu = gi::bench::ProcessCpuSeconds() - cpu0;
    const double wall = static_cast<double>(real.loop.Now() - t0) / 1000.0;
    const std::map<std::string, std::uint64_t> counts = bench.windows.Counts();
    const double calls = static_cast<double>(bench.windows.HostCalls()) / wall;
    std::printf("host calls: %.2f a second; the floor %.2f (one length call a look at the %d ms bound): %.2f x\n", calls,
                gi::bench::kFloorCallsPerSecond, gi::bench::kLineWaitBoundMs, calls / gi::bench::kFloorCallsPerSecond);
    std::printf("  by call, a second:");
    for (const auto& [name, count] : counts) std::printf(" %s %.2f", name.c_str(), static_cast<double>(count) / wall);
    std::printf("\n");
    std::printf("%s: %.1f s, %.3f s processor in the program, %.2f%% of one core\n", mode.c_str(), wall, cpu,
                100.0 * cpu / wall);
    std::fflush(stdout);
    // Kept alive a little longer, so that a reading from outside at the end of the span finds it.
    real.loop.RunUntil(real.loop.Now() + 3000);
    return 0;
}
