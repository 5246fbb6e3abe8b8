#pragma once
#include <functional>

#include "fault/actors/Actor.h"
#include "fault/Stage.h"

namespace gi::testing::fault {

// The disk under the user's folder: it refuses every write for a while, fills up, fails the
// rename of a rewrite, tears the next append, and loses its power (the driver's power cut:
// whatever was written and not flushed is gone, and the program starts again from the disk).
class DiskActor final : public Actor {
public:
    DiskActor(Stage& stage, std::function<void()> powerCut) : s_(stage), powerCut_(std::move(powerCut)) {}

    const char* Kind() const override { return "disk:"; }
    std::vector<Act> Acts() override;
    // Every fault of the disk gone: it writes again, with room to spare.
    void Heal();

private:
    Stage& s_;
    std::function<void()> powerCut_;
    bool refusing_ = false, full_ = false;
};

}  // namespace gi::testing::fault
