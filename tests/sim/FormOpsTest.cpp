#include <gtest/gtest.h>

#include "hostkit/FormOps.h"
#include "hostkit/platform/sim/SimWorld.h"

using namespace gi;
using platform::sim::SimWorld;

namespace {
// A form of the program as the operations see it: a window on the simulated desktop.
class FakeForm final : public hostkit::FormWindow {
public:
    FakeForm(platform::sim::SimDesktop& d, double left, double screen)
        : handle_(d.Create(0, "GryvelForm")), left_(left), screen_(screen) {}
    platform::Hwnd WindowHandle() const override { return handle_; }
    double Left() const override { return left_; }
    void SetLeft(double twips) override {
        left_ = twips;
        ++steps;
    }
    double ScreenWidth() const override { return screen_; }
    int steps = 0;

private:
    platform::Hwnd handle_;
    double left_, screen_;
};
}  // namespace

TEST(FormOps, SlideMovesThreeHundredTwipsAPassUntilPastTheEdge) {
    struct Case {
        double left, screen;
        int steps;
        double end;
    } cases[] = {{7200, 9600, 9, 9900}, {9900, 9600, 1, 10200}, {7200.9, 9600, 9, 9900}, {-300, 0, 2, 300}};
    for (const auto& c : cases) {
        SimWorld w;
        FakeForm form(w.desktop, c.left, c.screen);
        hostkit::SlideFormOffScreen(w.loop, form);
        EXPECT_EQ(form.steps, c.steps) << c.left;
        EXPECT_EQ(form.Left(), c.end) << c.left;
    }
}

TEST(FormOps, SlideProcessesEventsBeforeEachStep) {
    SimWorld w;
    FakeForm form(w.desktop, 7200, 9600);
    std::string order;
    w.loop.Post([&] { order += "event@" + std::to_string(static_cast<int>(form.Left())); });
    hostkit::SlideFormOffScreen(w.loop, form);
    EXPECT_EQ(order, "event@7200");
}

TEST(FormOps, StayOnTopAndDragSendTheirCalls) {
    SimWorld w;
    FakeForm form(w.desktop, 0, 9600);
    hostkit::StayOnTop(w.desktop, form);
    EXPECT_TRUE(w.desktop.IsTopmost(form.WindowHandle()));

    hostkit::DragForm(w.desktop, form);
    const auto got = w.desktop.ReceivedBy(form.WindowHandle());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, platform::msg::kSysCommand);
    EXPECT_EQ(got[0].wParam, 0xFFFFF012u);
}
