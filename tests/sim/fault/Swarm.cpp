#include "fault/Swarm.h"

namespace gi::testing::fault {

namespace {
std::uint64_t Mix(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

unsigned Swarm::Factor(const std::string& name) {
    const auto it = factors_.find(name);
    if (it != factors_.end()) return it->second;
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (const unsigned char c : name) h = (h ^ c) * 0x100000001B3ull;
    const auto draw = Mix(h ^ Mix(seed_)) % 100;
    // Off about one time in seven: a fault or an act this seed never sees.
    const unsigned factor = draw < 15 ? 0 : draw < 40 ? 1 : draw < 75 ? 4 : 16;
    factors_.emplace(name, factor);
    return factor;
}

unsigned Swarm::Weight(const std::string& name, unsigned weight) {
    const unsigned quarters = Factor(name) * weight;
    // A weight that was there stays there unless switched off: a quarter of 1 is still 1.
    return quarters == 0 ? 0 : quarters < 4 ? 1 : quarters / 4;
}

std::string Swarm::Describe() const {
    static const char* const kShown[] = {"off", "x1/4", "", "", "x1", "", "", "", "", "", "", "", "", "", "", "", "x4"};
    std::string off, rest;
    for (const auto& [name, factor] : factors_) {
        if (factor == 0) off += (off.empty() ? "" : ", ") + name;
        else if (factor != 4) rest += (rest.empty() ? "" : ", ") + name + " " + kShown[factor];
    }
    return "mix: off: " + (off.empty() ? std::string("none") : off) + "\n     scaled: " +
           (rest.empty() ? std::string("none") : rest) + " (the rest as usual)";
}

}  // namespace gi::testing::fault
