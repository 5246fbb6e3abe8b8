#pragma once
#include <cstdint>
#include <string>

#include "platform/EventLoop.h"

namespace gi::testing::fault {

// One seeded run of the whole program on the simulated platform: a person, the host and the
// room act on it at random moments chosen by the seed, and the invariants are checked after
// every step and at every window call. The same seed gives the same run.
struct FaultSimResult {
    std::uint64_t seed = 0;
    bool ok = true;
    // On the first broken invariant: what broke, the seed, and the last steps.
    std::string failure;
    std::uint64_t steps = 0;
    std::uint64_t userActions = 0, hostEvents = 0, chatLines = 0, betweenCalls = 0;
    std::uint64_t checks = 0;        // invariant checks made, each call and each step
    std::uint64_t windowCalls = 0;   // calls the program made to the desktop
    std::uint64_t replies = 0, closes = 0, hangs = 0, hostRestarts = 0;
    std::uint64_t awayStarts = 0, awayStops = 0;  // the AFK machine started by itself, and stopped after
    // The program killed (no handler of its own running) and started again; of them, kills
    // that landed while a handler of the program waited.
    std::uint64_t kills = 0, killsInHandler = 0;
    std::uint64_t accountClears = 0;  // the person cleared the account of the time away
    std::uint64_t powerCuts = 0;      // the power lost, and the program started again from the disk
    std::uint64_t diskFaults = 0;     // the disk's acts: refusals, filling up, renames failed, tears
    std::uint64_t refusedWrites = 0;  // writes the disk refused or tore
    std::uint64_t livenessPhases = 0;  // healed ends reached and passed
    platform::Millis slowestHealed = 0;  // the longest a healed end took, from its messages to the last done
    std::string mix;                   // this seed's mix of acts and faults
    platform::Millis programTime = 0;  // virtual time the run covered
    platform::Millis longestStep = 0;  // the longest own time of a step (nested steps left out)
    bool exited = false;               // the run ended with the program's Exit
};

// Runs `seed` for `duration` of program time, then ends the program through its Exit.
// `floods`: the rooms flood on purpose besides (Stage::floods).
FaultSimResult RunFaultSim(std::uint64_t seed, platform::Millis duration, bool floods = false);

}  // namespace gi::testing::fault
