#include <gtest/gtest.h>

#include <vector>

#include "host/ChatRoom.h"
#include "host/HostModel.h"
#include "host/sim/SimWorld.h"

using namespace gi;
using platform::Hwnd;
using platform::kNoWindow;
using host::sim::SimWorld;

TEST(HostModel, TheNthChildCountsOnlyItsClassAndNeverStartsAgain) {
    // Rich-text boxes and icons interleaved, as the host may order a window's children.
    SimWorld w;
    const Hwnd window = w.host.OpenDocument("Mixed");
    std::vector<Hwnd> rich, icons;
    for (int i = 0; i < 3; ++i) {
        rich.push_back(w.host.AddChildren(window, host::names::kRichText, 1).front());
        const auto two = w.host.AddChildren(window, host::names::kIcon, 2);
        icons.insert(icons.end(), two.begin(), two.end());
    }
    struct Case {
        const char* className;
        int n;
        Hwnd expected;
    } cases[] = {
        {host::names::kRichText, 1, rich[0]}, {host::names::kRichText, 2, rich[1]}, {host::names::kRichText, 3, rich[2]},
        {host::names::kRichText, 4, kNoWindow},  // one past the last: not the first again
        {host::names::kRichText, 7, kNoWindow},  // a chain that would come round to the third
        {host::names::kIcon, 6, icons[5]},        {host::names::kIcon, 9, kNoWindow},  // six icons: no send icon
        {host::names::kListBox, 1, kNoWindow},    {host::names::kListBox, 2, kNoWindow},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::NthChild(w.desktop, window, c.className, c.n), c.expected) << c.className << " " << c.n;
    EXPECT_EQ(host::SendIcon(w.desktop, window), kNoWindow);
    w.host.AddChildren(window, host::names::kIcon, 3);
    EXPECT_EQ(host::SendIcon(w.desktop, window), host::NthChild(w.desktop, window, host::names::kIcon, 9));
    EXPECT_NE(host::SendIcon(w.desktop, window), kNoWindow);
}

TEST(HostModel, TheKeywordBoxIsAtTheEndOfAWholeChain) {
    SimWorld w;
    EXPECT_EQ(host::FindKeywordBox(w.desktop), w.host.KeywordBox());
    // A missing link (the inner toolbar gone, and the box with it) leaves no keyword box.
    for (Hwnd child : w.desktop.ChildrenOf(w.host.Frame()))
        if (w.desktop.ClassOf(child) == host::names::kToolbar) w.desktop.Destroy(w.desktop.ChildrenOf(child).front());
    EXPECT_EQ(host::FindKeywordBox(w.desktop), kNoWindow);
}

// The host closes a document window just as a walk goes on from it (the platform then finds
// nothing after it): the walk starts again and still sees every window behind, the room among
// them, instead of ending at the gap.
TEST(HostModel, AWalkOfTheDocumentsOutlivesAWindowClosedUnderIt) {
    struct Host {
        SimWorld w;
        Hwnd room = kNoWindow, back = kNoWindow, front = kNoWindow;
        bool armed = false;
        Host() {
            room = w.host.OpenChatRoom("Lobby").window;
            back = w.host.OpenDocument("Instant Message From: Sol01");
            const Hwnd closing = w.host.OpenDocument("Instant Message From: Sol02");
            front = w.host.OpenDocument("Instant Message From: Sol03");
            // Closed by the host at the call after the one that found it.
            w.desktop.ObserveCalls([this, closing](const platform::sim::SimDesktop::Call&) {
                if (!armed) return;
                armed = false;
                w.desktop.Destroy(closing);
            }, [this, closing](Hwnd found) { armed = armed || found == closing; });
        }
    };
    {
        Host h;
        EXPECT_EQ(host::Documents(h.w.desktop, h.w.host.Area()), (std::vector<Hwnd>{h.front, h.back, h.room}));
    }
    {
        Host h;
        EXPECT_EQ(host::FindChatRoom(h.w.desktop), h.room);
    }
}
