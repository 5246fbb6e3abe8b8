#include <gtest/gtest.h>

#include "host/Module1.h"
#include "host/sim/SimWorld.h"

using namespace gi;
using namespace gi::host::Module1;
using platform::Hwnd;
using platform::kNoWindow;
using host::sim::SimWorld;

TEST(FindChildByClass, FindsTheFirstDirectChildWhoseClassHoldsTheTextIgnoringCase) {
    SimWorld w;
    auto& d = w.desktop;
    const Hwnd parent = d.Create(kNoWindow, "Parent");
    const Hwnd label = d.Create(parent, host::names::kStatic);
    const Hwnd wrapped = d.Create(parent, "My_AOL_IconEx");
    const Hwnd plain = d.Create(parent, host::names::kIcon);
    const Hwnd holder = d.Create(parent, "Holder");
    d.Create(holder, host::names::kGauge);  // a grandchild: not searched

    struct Case {
        std::string text;
        Hwnd expected;
    } cases[] = {
        {"_AOL_Icon", wrapped},  // first in child order wins, text inside a longer name
        {"_aol_icon", wrapped},
        {"_AOL_ICONEX", wrapped},
        {"static", label},
        {"", label},
        {"_AOL_Gauge", kNoWindow},
        {"_AOL_Icon ", kNoWindow},
        {std::string(300, 'A'), kNoWindow},
    };
    for (const auto& c : cases) EXPECT_EQ(FindChildByClass(d, parent, c.text), c.expected) << c.text;
    EXPECT_EQ(FindChildByClass(d, kNoWindow, "_AOL_Icon"), kNoWindow);
    EXPECT_EQ(FindChildByClass(d, plain, ""), kNoWindow);  // no children
    EXPECT_GT(plain, 0xFFFFu);  // handles wider than 16 bits come back whole
}

TEST(ClickModalIcon, PressesTheFirstIconOfTheTopLevelModalWindow) {
    SimWorld w;
    const Hwnd modal = w.host.OpenModal(3);
    ClickModalIcon(w.desktop);
    EXPECT_EQ(w.host.PressedIcons(), std::vector<Hwnd>{w.desktop.ChildrenOf(modal).front()});

    SimWorld none;
    ClickModalIcon(none.desktop);
    EXPECT_TRUE(none.desktop.Received().empty());

    SimWorld iconless;
    iconless.host.OpenModal(0);
    ClickModalIcon(iconless.desktop);
    EXPECT_TRUE(iconless.desktop.Received().empty());
}

TEST(UpChat, SwitchesTheFrameAndOnlyAnUploadWindowThatHoldsAGauge) {
    struct Case {
        const char* name;
        void (*build)(SimWorld&, Hwnd& upload, Hwnd& other);
        bool uploadSwitched;
    } cases[] = {
        {"no upload window", [](SimWorld&, Hwnd&, Hwnd&) {}, false},
        {"upload window", [](SimWorld& w, Hwnd& upload, Hwnd&) { upload = w.host.OpenUploadWindow(); }, true},
        {"class holding the text, other case", [](SimWorld& w, Hwnd& upload, Hwnd&) {
             upload = w.host.OpenUploadWindow(true, "x_aol_modal_y");
         }, true},
        {"first modal child has no gauge, a later one has", [](SimWorld& w, Hwnd& upload, Hwnd& other) {
             upload = w.host.OpenUploadWindow(false);
             other = w.host.OpenUploadWindow(true);
         }, false},
    };
    for (const auto& c : cases) {
        SimWorld w;
        Hwnd upload = kNoWindow, other = kNoWindow;
        c.build(w, upload, other);
        const Hwnd frame = w.host.Frame();

        ASSERT_TRUE(w.desktop.EnableWindow(frame, false).Answered());  // the host blocks its frame during an upload
        UpChat(w.desktop);
        EXPECT_TRUE(w.desktop.IsEnabled(frame)) << c.name;
        if (upload) {
            EXPECT_EQ(w.desktop.IsEnabled(upload), !c.uploadSwitched) << c.name;
        }
        if (other) {
            EXPECT_TRUE(w.desktop.IsEnabled(other)) << c.name;
        }

        UnUpChat(w.desktop);
        EXPECT_FALSE(w.desktop.IsEnabled(frame)) << c.name;
        if (upload) {
            EXPECT_TRUE(w.desktop.IsEnabled(upload)) << c.name;
        }
        if (other) {
            EXPECT_TRUE(w.desktop.IsEnabled(other)) << c.name;
        }
    }
}

TEST(UpChat, DoesNothingHarmfulWithoutTheHost) {
    SimWorld w;
    const Hwnd modal = w.host.OpenModal(1);
    w.desktop.Destroy(w.host.Frame());
    UpChat(w.desktop);
    UnUpChat(w.desktop);
    EXPECT_TRUE(w.desktop.IsEnabled(modal));
    EXPECT_TRUE(w.desktop.Received().empty());
}
