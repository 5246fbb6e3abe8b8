#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace gi::testing::fault {

// Each seed's own mix: every act of every actor and every fault has its usual weight scaled by
// a factor this seed draws for it (off, a quarter, as usual, four times), so a run of many seeds
// reaches the rare mixes (a disk full with a hang during a restart) that one fixed mix reaches
// rarely or never. The factor is drawn from the seed and the act's name alone, whenever the act
// is first offered, so the same seed gives the same mix whatever the order of the run.
class Swarm {
public:
    explicit Swarm(std::uint64_t seed) : seed_(seed) {}

    // `weight` as this seed scales it for `name`.
    unsigned Weight(const std::string& name, unsigned weight);
    // Whether this seed has `name` on at all.
    bool On(const std::string& name) { return Factor(name) > 0; }
    // Every factor drawn so far, "name xF" a line, the ones off first: the run's story.
    std::string Describe() const;

private:
    // In quarters: 0, 1, 4 or 16.
    unsigned Factor(const std::string& name);

    std::uint64_t seed_;
    std::map<std::string, unsigned> factors_;
};

}  // namespace gi::testing::fault
