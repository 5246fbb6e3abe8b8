#include <gtest/gtest.h>

#include "forms/Form.h"
#include "forms/headless/HeadlessBackend.h"
#include "hostkit/platform/sim/SimWorld.h"

using namespace gi;
using platform::sim::SimWorld;

namespace {
// A form of the program on the simulated desktop, at `left`, on a screen `screen` twips wide.
struct Placed {
    // Declaration order matters: backend refers to w, and form to backend, so each must be built
    // after the one it uses and destroyed before it.
    SimWorld w;
    forms::headless::HeadlessBackend backend{w.desktop, w.loop};
    forms::Form form{backend, "Form1", {3300, 3255}};

    Placed(double left, double screen) {
        backend.screenWidth = screen;
        form.Load();
        form.MoveTo(left, 0);
    }
    // Counts from a figure taken after construction, so placements made while setting up are left
    // out.
    std::size_t Steps(std::size_t placementsBefore) const { return backend.Placements().size() - placementsBefore; }
};
}  // namespace

TEST(FormOps, SlideMovesThreeHundredTwipsAPassUntilPastTheEdge) {
    // From 7200 on a 9600 screen, eight steps reach 9600, which is not yet past the edge, so a
    // ninth ends at 9900. A form already past it at 9900 still moves once. The fraction of 7200.9
    // is dropped: kept, it would be past the edge after eight steps.
    struct Case {
        double left, screen;
        std::size_t steps;
        double end;
    } cases[] = {{7200, 9600, 9, 9900}, {9900, 9600, 1, 10200}, {7200.9, 9600, 9, 9900}, {-300, 0, 2, 300}};
    for (const auto& c : cases) {
        Placed p(c.left, c.screen);
        const auto before = p.backend.Placements().size();
        p.form.SlideOffScreen();
        EXPECT_EQ(p.Steps(before), c.steps) << c.left;
        EXPECT_EQ(p.form.Left(), c.end) << c.left;
    }
}

TEST(FormOps, SlideProcessesEventsBeforeEachStep) {
    Placed p(7200, 9600);
    std::string order;
    // Queued before the slide and run once. Had the form moved first, it would read 7500.
    p.w.loop.Post([&] { order += "event@" + std::to_string(static_cast<int>(p.form.Left())); });
    p.form.SlideOffScreen();
    EXPECT_EQ(order, "event@7200");
}

TEST(FormOps, StayOnTopAndDragSendTheirCalls) {
    Placed p(0, 9600);
    p.form.StayOnTop();
    EXPECT_TRUE(p.w.desktop.IsTopmost(p.form.WindowHandle()));

    p.form.Drag();
    const auto got = p.w.desktop.ReceivedBy(p.form.WindowHandle());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, platform::msg::kSysCommand);
    // 0xF012 with the upper sixteen bits set, which is -4078 as a signed 32-bit number; the plain
    // 0xF012 would not match.
    EXPECT_EQ(got[0].wParam, 0xFFFFF012u);
}
