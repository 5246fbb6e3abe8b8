#include <gtest/gtest.h>

#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/headless/HeadlessBackend.h"
#include "host/sim/SimWorld.h"

using namespace gi;
using host::sim::SimWorld;

namespace {
// A form of the program on the simulated desktop, at `left`, on a screen `screen` twips wide.
struct Placed {
    SimWorld w;
    forms::headless::HeadlessBackend backend{w.desktop, w.loop};
    forms::Form form{backend, "Form1", {3300, 3255}};

    Placed(double left, double screen) {
        backend.screenWidth = screen;
        form.Load();
        form.MoveTo(left, 0);
    }
    std::size_t Steps(std::size_t placementsBefore) const { return backend.Placements().size() - placementsBefore; }
};
}  // namespace

TEST(FormOps, SlideMovesThreeHundredTwipsAPassUntilPastTheEdge) {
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
    EXPECT_EQ(got[0].wParam, 0xFFFFF012u);
}

TEST(FormOps, AFirstShowCentresTheFormOnTheScreenOrOverItsOwner) {
    // The screen is wider than it is tall, so a form centred by the wrong side shows it.
    struct Case {
        const char* how;
        bool ownerLoaded;
        double left, top;
    } cases[] = {
        {"alone", false, (1280 * 15 - 3300) / 2.0, (1024 * 15 - 3255) / 2.0},
        {"over its owner", true, 1000 + (6000 - 3300) / 2.0, 2000 + (5000 - 3255) / 2.0},
    };
    for (const auto& c : cases) {
        SimWorld w;
        forms::headless::HeadlessBackend backend{w.desktop, w.loop};
        forms::Form owner{backend, "Form1", {6000, 5000}};
        forms::Form form{backend, "Form3", {3300, 3255}};
        ASSERT_EQ(backend.ScreenHeightTwips(), 1024 * 15) << c.how;
        if (c.ownerLoaded) {
            owner.Show();
            owner.MoveTo(1000, 2000);
        }
        form.Show(c.ownerLoaded ? &owner : nullptr);
        EXPECT_EQ(form.Left(), c.left) << c.how;
        EXPECT_EQ(form.Top(), c.top) << c.how;
        ASSERT_FALSE(backend.Placements().empty()) << c.how;
        EXPECT_EQ(backend.Placements().back().form, "Form3") << c.how;
        EXPECT_EQ(backend.Placements().back().left, c.left) << c.how;
        EXPECT_EQ(backend.Placements().back().top, c.top) << c.how;
        // Shown again after the user moved it, it stays where they put it.
        form.MovedByUser(300, 450);
        form.Hide();
        form.Show(c.ownerLoaded ? &owner : nullptr);
        EXPECT_EQ(form.Left(), 300) << c.how;
        EXPECT_EQ(form.Top(), 450) << c.how;
    }
}

TEST(FormOps, AClickIsAPressAndAReleaseOnTheSameArea) {
    SimWorld w;
    forms::headless::HeadlessBackend backend{w.desktop, w.loop};
    forms::Form form{backend, "Form1", {6000, 3000}};
    forms::Label a{form, "Label1", {0, 0, 1000, 500}};
    forms::Label b{form, "Label2", {2000, 0, 1000, 500}};
    std::string clicks;
    a.on_click = [&] { clicks += "Label1 "; };
    b.on_click = [&] { clicks += "Label2 "; };
    form.on_click = [&] { clicks += "form "; };
    form.Show();
    struct At {
        double x, y;
    };
    const At onA{500, 250}, onB{2500, 250}, background{4000, 2000};
    struct Case {
        const char* how;
        At press, release;
        const char* clicks;
    } cases[] = {
        {"on one area", onA, onA, "Label1 "},
        {"on the other area", onB, onB, "Label2 "},
        {"on the form itself", background, background, "form "},
        {"from one area to another", onA, onB, ""},
        {"from the other area back", onB, onA, ""},
        {"from an area to the form", onA, background, ""},
        {"from the form to an area", background, onA, ""},
    };
    for (const auto& c : cases) {
        clicks.clear();
        form.MouseDown(forms::MouseButton::kLeft, c.press.x, c.press.y);
        form.MouseUp(forms::MouseButton::kLeft, c.release.x, c.release.y);
        EXPECT_EQ(clicks, c.clicks) << c.how;
    }
}
