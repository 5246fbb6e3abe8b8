#include "fault/Stage.h"

namespace gi::testing::fault {

namespace {
constexpr std::size_t kTraceSteps = 24;
}  // namespace

void Stage::Trace(const std::string& what) {
    trace_.push_back("t=" + std::to_string(Now()) + " d=" + std::to_string(depth) + " " + what);
    if (trace_.size() > kTraceSteps) trace_.pop_front();
}

void Stage::Fail(const std::string& what) {
    // Later failures are ignored, so the text tells of the first break and not of what followed
    // from it.
    if (!result.ok) return;
    result.ok = false;
    std::string text = "seed " + std::to_string(result.seed) + ", step " + std::to_string(result.steps) +
                       ", t=" + std::to_string(Now()) + " ms: " + what + "\nlast steps:\n";
    for (const auto& line : trace_) text += "  " + line + "\n";
    text += setup + "\n" + swarm.Describe() + "\n";
    text += "replay: GI_FAULTSIM_SEED=" + std::to_string(result.seed) + " sim_tests --gtest_filter=FaultSim.Replay";
    result.failure = text;
}

std::string Shorten(const std::string& text) {
    std::string out;
    // Without the cast, bytes above 127 could be negative and would turn into dots as well.
    for (char c : text.substr(0, 40)) out += (static_cast<unsigned char>(c) < 32) ? '.' : c;
    if (text.size() > 40) out += "...(" + std::to_string(text.size()) + ")";
    return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace gi::testing::fault
