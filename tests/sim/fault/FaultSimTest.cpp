// The whole program under a seeded random schedule of a person's acts, host faults and hostile
// lines, with its invariants checked at every window call and after every step.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fault/FaultSim.h"

using gi::testing::fault::FaultSimResult;
using gi::testing::fault::RunFaultSim;

namespace {

constexpr gi::platform::Millis kHour = 3'600'000;

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

struct Totals {
    std::uint64_t runs = 0, steps = 0, checks = 0, calls = 0, person = 0, host = 0, room = 0, between = 0;
    std::uint64_t replies = 0, closes = 0, hangs = 0, restarts = 0, exited = 0, awayStarts = 0, awayStops = 0;
    std::uint64_t kills = 0, killsInHandler = 0, clears = 0, powerCuts = 0, diskFaults = 0, refused = 0, healed = 0;
    gi::platform::Millis programTime = 0, longestStep = 0, slowestHealed = 0;
    void Add(const FaultSimResult& r) {
        powerCuts += r.powerCuts;
        diskFaults += r.diskFaults;
        refused += r.refusedWrites;
        healed += r.livenessPhases;
        slowestHealed = std::max(slowestHealed, r.slowestHealed);
        ++runs;
        steps += r.steps;
        checks += r.checks;
        calls += r.windowCalls;
        person += r.userActions;
        host += r.hostEvents;
        room += r.chatLines;
        between += r.betweenCalls;
        replies += r.replies;
        closes += r.closes;
        hangs += r.hangs;
        restarts += r.hostRestarts;
        awayStarts += r.awayStarts;
        awayStops += r.awayStops;
        kills += r.kills;
        killsInHandler += r.killsInHandler;
        clears += r.accountClears;
        exited += r.exited ? 1 : 0;
        programTime += r.programTime;
        longestStep = std::max(longestStep, r.longestStep);
    }
    void Print(double wallSeconds) const {
        std::printf(
            "fault simulation: %llu runs, %.1f h of program time in %.1f s wall (%.0f steps/s, %.0f program hours per wall "
            "hour)\n  steps %llu (person %llu, host %llu, room %llu, between two calls %llu); invariant checks %llu; window "
            "calls %llu\n  replies %llu, conversations closed %llu, host hangs %llu, host restarts %llu; runs ended by Exit "
            "%llu; longest own step %lld ms\n  AFK machine started by itself %llu times, stopped after %llu of them\n  killed and started again %llu "
            "times, %llu of them inside a handler's wait; the account cleared %llu times\n",
            static_cast<unsigned long long>(runs), static_cast<double>(programTime) / kHour, wallSeconds,
            wallSeconds > 0 ? static_cast<double>(steps) / wallSeconds : 0.0,
            wallSeconds > 0 ? static_cast<double>(programTime) / kHour / (wallSeconds / 3600.0) : 0.0,
            static_cast<unsigned long long>(steps), static_cast<unsigned long long>(person),
            static_cast<unsigned long long>(host), static_cast<unsigned long long>(room),
            static_cast<unsigned long long>(between), static_cast<unsigned long long>(checks),
            static_cast<unsigned long long>(calls), static_cast<unsigned long long>(replies),
            static_cast<unsigned long long>(closes), static_cast<unsigned long long>(hangs),
            static_cast<unsigned long long>(restarts), static_cast<unsigned long long>(exited),
            static_cast<long long>(longestStep), static_cast<unsigned long long>(awayStarts),
            static_cast<unsigned long long>(awayStops), static_cast<unsigned long long>(kills),
            static_cast<unsigned long long>(killsInHandler), static_cast<unsigned long long>(clears));
        std::printf("  power cuts %llu (in the kills above); disk faults %llu, writes refused or torn %llu\n  healed ends "
                    "passed %llu, the slowest done %lld ms after its messages\n",
                    static_cast<unsigned long long>(powerCuts), static_cast<unsigned long long>(diskFaults),
                    static_cast<unsigned long long>(refused), static_cast<unsigned long long>(healed),
                    static_cast<long long>(slowestHealed));
    }
};

Totals RunSeeds(const std::vector<std::uint64_t>& seeds, gi::platform::Millis duration, bool print = false,
               bool floods = false) {
    Totals totals;
    const auto start = std::chrono::steady_clock::now();
    for (std::uint64_t seed : seeds) {
        const FaultSimResult r = RunFaultSim(seed, duration, floods);
        totals.Add(r);
        EXPECT_TRUE(r.ok) << r.failure;
        EXPECT_TRUE(r.exited) << "seed " << seed;
        EXPECT_GT(r.steps, 0u) << "seed " << seed;
        // A run that went its whole time ended healed, and everything asked of it was done.
        if (r.ok && r.programTime >= duration) {
            EXPECT_EQ(r.livenessPhases, 1u) << "seed " << seed;
        }
        if (print) std::printf("seed %llu\n%s\n", static_cast<unsigned long long>(seed), r.mix.c_str());
    }
    totals.Print(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return totals;
}

}  // namespace

// The seeds CI runs, 45 minutes of program time each.
TEST(FaultSim, FixedSeedsKeepEveryInvariant) {
    std::vector<std::uint64_t> seeds;
    for (std::uint64_t s = 1; s <= 12; ++s) seeds.push_back(s);
    const Totals totals = RunSeeds(seeds, kHour * 3 / 4);
    // The away watch's invariants hold only if the schedule reaches it: the person leaves with
    // the box ticked, and comes back.
    EXPECT_GT(totals.awayStarts, 0u);
    EXPECT_GT(totals.awayStops, 0u);
    // So does the account's promise across a kill: the program is killed, inside a handler's
    // wait too, and started again.
    EXPECT_GT(totals.kills, 0u);
    EXPECT_GT(totals.killsInHandler, 0u);
    // And the disk's: power lost, writes refused.
    EXPECT_GT(totals.powerCuts, 0u);
    EXPECT_GT(totals.refused, 0u);
}

// The same seed gives the same run, step for step: a failure is replayed from its seed alone.
TEST(FaultSim, ASeedReplaysExactly) {
    const FaultSimResult a = RunFaultSim(7, kHour / 4);
    const FaultSimResult b = RunFaultSim(7, kHour / 4);
    EXPECT_EQ(a.steps, b.steps);
    EXPECT_EQ(a.windowCalls, b.windowCalls);
    EXPECT_EQ(a.checks, b.checks);
    EXPECT_EQ(a.programTime, b.programTime);
    const FaultSimResult c = RunFaultSim(8, kHour / 4);
    EXPECT_NE(a.windowCalls, c.windowCalls);
}

// Rooms that flood on purpose (one person's block of "/msg" lines, many names at once, another
// copy of the program answering): every invariant holds, the room's pace among them, and no
// handler runs past its bound.
TEST(FaultSim, FloodsKeepThePaceAndEveryInvariant) {
    std::vector<std::uint64_t> seeds;
    for (std::uint64_t s = 101; s <= 108; ++s) seeds.push_back(s);
    RunSeeds(seeds, kHour * 3 / 4, false, true);
}

// A long run on demand (GI_FAULTSIM_FLOODS=1: with the rooms' floods): GI_FAULTSIM_SEEDS seeds from GI_FAULTSIM_FIRST (default 1000), each
// GI_FAULTSIM_HOURS hours of program time; GI_FAULTSIM_SEED replays one seed. Without them it
// does nothing.
TEST(FaultSim, Replay) {
    const std::uint64_t one = EnvNumber("GI_FAULTSIM_SEED", 0);
    const std::uint64_t count = EnvNumber("GI_FAULTSIM_SEEDS", 0);
    if (!one && !count) GTEST_SKIP() << "set GI_FAULTSIM_SEEDS (and GI_FAULTSIM_HOURS) or GI_FAULTSIM_SEED";
    const auto hours = static_cast<gi::platform::Millis>(EnvNumber("GI_FAULTSIM_HOURS", 1));
    std::vector<std::uint64_t> seeds;
    if (one) seeds.push_back(one);
    const std::uint64_t first = EnvNumber("GI_FAULTSIM_FIRST", 1000);
    for (std::uint64_t i = 0; i < count; ++i) seeds.push_back(first + i);
    // Each seed's mix is printed only for one seed: a long run's output stays its totals.
    RunSeeds(seeds, hours * kHour, one != 0, EnvNumber("GI_FAULTSIM_FLOODS", 0) != 0);
}
