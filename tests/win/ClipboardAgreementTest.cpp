#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "AgreementText.h"
#include "hostkit/platform/sim/SimClipboard.h"
#include "hostkit/platform/win32/Win32Services.h"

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
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, ansi.size() + 1);
    if (!memory) return;
    std::memcpy(::GlobalLock(memory), ansi.c_str(), ansi.size() + 1);
    ::GlobalUnlock(memory);
    if (!::OpenClipboard(nullptr)) {
        ::GlobalFree(memory);
        return;
    }
    ::EmptyClipboard();
    if (!::SetClipboardData(CF_TEXT, memory)) ::GlobalFree(memory);
    ::CloseClipboard();
}

}  // namespace

TEST(ClipboardAgreement, TextPutThereComesBackAsFromThePlatform) {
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
    for (const std::string& ansi : {std::string("Zo\xEB \x80 \x81"), std::string("a\r\nb")}) {
        SetAnsiByAnother(ansi);
        sim.SetAnsiByAnother(ansi);
        EXPECT_EQ(Shown(sim.GetText()), Shown(real.GetText())) << Shown(ansi);
    }
    EmptyByAnother();
}
