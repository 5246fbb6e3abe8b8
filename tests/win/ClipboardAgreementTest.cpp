#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <thread>

#include "AgreementText.h"
#include "platform/sim/SimClipboard.h"
#include "platform/win32/Win32Services.h"

using namespace gi;
using gi::testing::Shown;

namespace {

// What another program does to the real clipboard.
void EmptyByAnother() {
    if (!::OpenClipboard(nullptr)) return;
    ::EmptyClipboard();
    ::CloseClipboard();
}

void SetAnsiByAnother(const std::string& ansi) {
    // CF_TEXT must be a movable global block that ends in a NUL, hence the extra byte: "a\r\nb"
    // takes 5.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, ansi.size() + 1);
    if (!memory) return;
    std::memcpy(::GlobalLock(memory), ansi.c_str(), ansi.size() + 1);
    ::GlobalUnlock(memory);
    if (!::OpenClipboard(nullptr)) {
        ::GlobalFree(memory);
        return;
    }
    ::EmptyClipboard();
    // Once this call succeeds the system owns the block, so it is freed here only on failure.
    if (!::SetClipboardData(CF_TEXT, memory)) ::GlobalFree(memory);
    ::CloseClipboard();
}

}  // namespace

TEST(ClipboardAgreement, TextPutThereComesBackAsFromThePlatform) {
    // Explicit lengths keep the embedded NULs: "before\0after" is 6 + 1 + 5 = 12 bytes.
    const std::string texts[] = {
        "",
        "plain words",
        "\r\nZo\xC3\xAB:\thi\r\n",
        "snow \xE2\x98\x83 and \xE6\x97\xA5\xE6\x9C\xAC",
        "a\xF0\x9F\x98\x80z",
        "a\xFF\xFE" "b\x80 and \xE2\x82",
        std::string("before\0after", 12),
        std::string("\0lead", 5),
        "\x01\x7F\xC2\x81 controls",
        std::string(1 << 20, 'x') + "\xC3\xAB",
    };
    platform::win32::Win32Clipboard real;
    for (const auto& text : texts) {
        platform::sim::SimClipboard sim;
        // Empties the real clipboard, and the simulated one is new each round, so the previous
        // text cannot pass for this one.
        EmptyByAnother();
        const bool realSet = real.SetText(text);
        const bool simSet = sim.SetText(text);
        EXPECT_EQ(simSet, realSet) << Shown(text);
        EXPECT_EQ(Shown(sim.GetText()), Shown(real.GetText())) << Shown(text);
    }
}

TEST(ClipboardAgreement, WhatAnotherProgramLeftThere) {
    platform::win32::Win32Clipboard real;
    platform::sim::SimClipboard sim;
    real.SetText("ours");
    sim.SetText("ours");
    EmptyByAnother();
    sim.EmptyByAnother();
    EXPECT_EQ(sim.GetText(), real.GetText()) << "emptied";
    // In code page 1252 \xEB is a letter, \x80 the euro sign and \x81 unassigned.
    for (const std::string& ansi : {std::string("Zo\xEB \x80 \x81"), std::string("a\r\nb")}) {
        SetAnsiByAnother(ansi);
        sim.SetAnsiByAnother(ansi);
        EXPECT_EQ(Shown(sim.GetText()), Shown(real.GetText())) << Shown(ansi);
    }
    EmptyByAnother();
}

// Another program that opened the clipboard and has not closed it yet: a copy fails, and a
// read finds nothing, until it closes it.
TEST(ClipboardAgreement, HeldOpenByAnother) {
    platform::win32::Win32Clipboard real;
    platform::sim::SimClipboard sim;
    real.SetText("before");
    sim.SetText("before");
    std::string realSet, simSet;
    std::string realGot, simGot;
    {
        HANDLE opened = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        // A window of its own, as another program has: the platform knows a holder by its window.
        std::thread other([&] {
            HWND window = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
            const BOOL ok = ::OpenClipboard(window);
            ::SetEvent(opened);
            ::WaitForSingleObject(release, 10000);
            if (ok) ::CloseClipboard();
            ::DestroyWindow(window);
        });
        ::WaitForSingleObject(opened, 10000);
        // Both answers are taken while the thread still holds the clipboard, and compared only
        // after it has let go.
        realSet = real.SetText("during") ? "copied" : "refused";
        realGot = real.GetText();
        ::SetEvent(release);
        other.join();
        ::CloseHandle(opened);
        ::CloseHandle(release);
    }
    sim.HoldByAnother(true);
    simSet = sim.SetText("during") ? "copied" : "refused";
    simGot = sim.GetText();
    sim.HoldByAnother(false);
    EXPECT_EQ(simSet, realSet);
    EXPECT_EQ(Shown(simGot), Shown(realGot));
    EXPECT_EQ(Shown(sim.GetText()), Shown(real.GetText())) << "after the other closed it";
    EmptyByAnother();
}
