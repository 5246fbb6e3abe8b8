#include "fault/actors/DiskActor.h"

namespace gi::testing::fault {

std::vector<Act> DiskActor::Acts() {
    auto& files = s_.world.files;
    auto& rng = s_.rng;
    std::vector<Act> acts;
    if (refusing_) acts.push_back({6, "writes again", [this, &files] { files.SetRefuseWrites(refusing_ = false); }});
    else acts.push_back({2, "refuses every write", [this, &files] { files.SetRefuseWrites(refusing_ = true); }});
    if (full_) {
        acts.push_back({6, "has room again", [this, &files] {
                            full_ = false;
                            files.SetCapacity(std::nullopt);
                        }});
    } else {
        acts.push_back({2, "fills up", [this, &files, &rng] {
                            full_ = true;
                            const auto room = static_cast<std::size_t>(rng.Between(0, 400));
                            s_.Trace("  " + std::to_string(room) + " bytes left");
                            files.SetCapacity(files.UsedBytes() + room);
                        }});
    }
    acts.push_back({2, "fails the next rename over a file", [&files] { files.FailNextRename(); }});
    acts.push_back({2, "tears the next append", [&files, &rng] { files.TearNextAppend(static_cast<std::size_t>(rng.Between(0, 80))); }});
    acts.push_back({1, "loses its power", [this] { powerCut_(); }});
    return acts;
}

void DiskActor::Heal() {
    auto& files = s_.world.files;
    files.SetRefuseWrites(refusing_ = false);
    files.SetCapacity(std::nullopt);
    full_ = false;
    files.HealFaults();
}

}  // namespace gi::testing::fault
