// What keeping the person's typed text costs against the stand-in host, a program of its own
// as the chat client is: ChatSend with the room's box empty and with a half line held in it,
// beside the ChatSend of the version before, in the same run, rounds taking turns. Started by
// bench/StandinBench.py (GI_BENCH_PARTS=typed). Prints figures and ratios; asserts nothing.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BeforeChatSend.h"
#include "host/ChatLine.h"
#include "host/ChatRoom.h"
#include "host/HostModel.h"
#include "host/HostNames.h"
#include "platform/win32/Win32WindowSystem.h"
#include "tests/e2e/StandinLink.h"

using namespace gi;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRounds = 21;
constexpr int kLinesPerRound = 20;

template <typename Work>
double MicrosPerCall(Work work) {
    const auto t0 = Clock::now();
    for (int i = 0; i < kLinesPerRound; ++i) work();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kLinesPerRound;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    auto link = e2e::StandinLink::FromEnvironment();
    if (!link || !link->Sync()) {
        std::fprintf(stderr, "run through GI_BENCH_PARTS=typed bash bench/run-standin-bench.sh: no stand-in to talk to\n");
        return 2;
    }
    link->Command("room", {"Bench typed"});
    link->Sync();
    platform::win32::Win32WindowSystem ws;
    const platform::Hwnd input =
        host::NthChild(ws, host::FindChatRoom(ws), host::names::kRichText, host::names::kInputBox);
    if (input == platform::kNoWindow) {
        std::fprintf(stderr, "the stand-in shows no room\n");
        return 2;
    }
    const std::string line = host::StyledChatLine(host::kCreditBanner);
    const std::string held = "see you at six, and bring the map we spoke of";
    for (int i = 0; i < 5; ++i) host::ChatSend(ws, line);  // warm-up
    link->Sync();

    std::vector<double> before, empty, holding, setOnly, ratioEmpty, ratioHeld;
    for (int r = 0; r < kRounds; ++r) {
        before.push_back(MicrosPerCall([&] { bench::BeforeChatSend(ws, line); }));
        empty.push_back(MicrosPerCall([&] { (void)host::ChatSend(ws, line); }));
        holding.push_back(MicrosPerCall([&] {
            static_cast<void>(ws.SendSetText(input, held));  // the person's half line; its own cost is taken out below
            (void)host::ChatSend(ws, line);
        }));
        setOnly.push_back(MicrosPerCall([&] { static_cast<void>(ws.SendSetText(input, held)); }));
        ratioEmpty.push_back(empty.back() / before.back());
        ratioHeld.push_back((holding.back() - setOnly.back()) / before.back());
    }
    static_cast<void>(ws.SendSetText(input, ""));
    link->Sync();
    std::printf("ChatSend into the stand-in, 1 room, median of %d rounds of %d lines a side, taking turns:\n", kRounds,
                kLinesPerRound);
    std::printf("  the version before (three messages):  %8.1f us/line\n", Median(before));
    std::printf("  now, the box empty:                    %8.1f us/line   ratio %.3f\n", Median(empty), Median(ratioEmpty));
    std::printf("  now, a half line held and put back:    %8.1f us/line   ratio %.3f (the bench's own set of the half line taken out)\n",
                Median(holding) - Median(setOnly), Median(ratioHeld));
    link->Command("close", {"Bench typed"});
    link->Sync();
    return 0;
}
