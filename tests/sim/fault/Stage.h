#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "fault/FaultSim.h"
#include "fault/Prng.h"
#include "fault/RecordedInput.h"
#include "fault/Swarm.h"
#include "app/Program.h"
#include "forms/headless/HeadlessBackend.h"
#include "host/sim/SimWorld.h"

namespace gi::testing::fault {

// What the driver, the actors and the checkers of one run share: the seed's chance, the
// simulated world and the program on it, the figures, and the trace a failure is told with.
// The program is handed a seam of its own whose last-input reading is recorded, so the checkers
// see what the program was told.
struct Stage {
    explicit Stage(std::uint64_t seed) : rng(seed), swarm(seed) { result.seed = seed; }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Prng rng;
    // This seed's mix of acts and faults.
    Swarm swarm;
    // How this run's world was set up (its time zone), told with a failure.
    std::string setup;
    FaultSimResult result;
    host::sim::SimWorld world{"Ann"};
    RecordedInput input{world.input, world.loop};
    platform::Platform platform{world.desktop, world.profile, world.loop, world.clipboard,
                                world.files,   world.desktop.Codec(), input};
    forms::headless::HeadlessBackend forms{world.desktop, world.loop};
    std::unique_ptr<app::Program> program;

    // The rooms flood on purpose besides their usual lines: one person's block of "/msg" lines,
    // another copy of the program answering. Off, a seed's schedule is what it always was.
    bool floods = false;

    // The program is being killed or made again: no window of it to look at.
    bool restarting = false;

    // How deep in nested steps the run is, for the trace.
    int depth = 0;

    platform::Millis Now() const { return world.loop.Now(); }
    // Nothing broken yet and the program not ending: actors act and checkers check.
    bool Live() const { return result.ok && !restarting && !world.loop.Quitting(); }
    // One line of what happened, kept for the failure's story.
    void Trace(const std::string& what);
    // The first broken invariant ends the run's story: what broke, the seed, the last steps and
    // how to replay it.
    void Fail(const std::string& what);
    // A check made (and counted).
    void Counted() { ++result.checks; }

private:
    std::deque<std::string> trace_;
};

// Short and printable, for traces and failures.
std::string Shorten(const std::string& text);
bool StartsWith(std::string_view text, std::string_view prefix);

}  // namespace gi::testing::fault
