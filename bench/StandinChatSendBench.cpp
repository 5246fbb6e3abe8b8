// ChatSend into the running stand-in host with 1, 10 and 50 document windows in front of the
// chat room: microseconds per line. Started by bench/standin_bench.py, which runs the stand-in
// and passes its files (tests/e2e/StandinLink.h). Prints figures; asserts nothing.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "host/ChatLine.h"
#include "host/ChatRoom.h"
#include "platform/win32/Win32WindowSystem.h"
#include "tests/e2e/StandinLink.h"

using namespace gi;
using Clock = std::chrono::steady_clock;

namespace {
constexpr int kBatches = 5;
constexpr int kLinesPerBatch = 40;
constexpr int kLinesPerRun = kBatches * kLinesPerBatch;

// Microseconds per call of `work`, the median of several batches: other programs on the
// machine disturb single batches, not the median.
template <typename Work>
double MedianMicrosPerCall(Work work) {
    std::vector<double> batches;
    for (int b = 0; b < kBatches; ++b) {
        const auto start = Clock::now();
        for (int i = 0; i < kLinesPerBatch; ++i) work();
        batches.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kLinesPerBatch);
    }
    std::sort(batches.begin(), batches.end());
    return batches[batches.size() / 2];
}

std::size_t SaidCount(const e2e::StandinLink& link) {
    std::size_t n = 0;
    for (const auto& r : link.Records()) n += r.kind == "say";
    return n;
}
}  // namespace

int main() {
    auto link = e2e::StandinLink::FromEnvironment();
    if (!link || !link->Sync()) {
        std::fprintf(stderr, "run through bench/run-standin-bench.sh: no stand-in to talk to\n");
        return 2;
    }
    platform::win32::Win32WindowSystem windows;
    const std::string line = host::StyledChatLine(host::kCreditBanner);
    std::printf("%-28s %12s %14s %10s\n", "windows in front of the room", "us per line", "us per lookup", "delivered");
    int open = 0;
    std::vector<double> perLine;
    for (const int inFront : {1, 10, 50}) {
        // A fresh room for each run, so the transcript's length is the same in every run;
        // the windows opened after it are the ones in front of it.
        link->Command("room", {"Bench " + std::to_string(inFront)});
        for (int i = 0; i < inFront; ++i, ++open) link->Command("doc", {"Document " + std::to_string(open + 1)});
        link->Sync();
        for (int i = 0; i < 5; ++i) host::ChatSend(windows, line);  // warm-up
        link->Sync();

        const std::size_t before = SaidCount(*link);
        const double us = MedianMicrosPerCall([&] { host::ChatSend(windows, line); });
        link->Sync();
        const std::size_t delivered = SaidCount(*link) - before;
        const double lookup = MedianMicrosPerCall([&] { host::FindChatRoom(windows); });
        std::printf("%-28d %12.0f %14.0f %6zu/%d\n", inFront, us, lookup, delivered, kLinesPerRun);
        perLine.push_back(us);
    }
    // Growth per window passed over, between the runs: about constant when the cost is linear.
    std::printf("extra us per window passed over: 1->10: %.1f, 10->50: %.1f\n", (perLine[1] - perLine[0]) / 9,
                (perLine[2] - perLine[1]) / 40);
    for (int i = 0; i < open; ++i) link->Command("close", {"Document " + std::to_string(i + 1)});
    for (const int inFront : {1, 10, 50}) link->Command("close", {"Bench " + std::to_string(inFront)});
    link->Sync();
    return 0;
}
