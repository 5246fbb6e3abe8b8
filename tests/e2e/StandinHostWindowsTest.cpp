// The stand-in's windows beyond the chat room, driven as the program drives the host: the keyword
// box and the composer, conversation windows, the message box, modal and upload windows.
// Started by test_standin_windows.py, which runs the stand-in and passes its files.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "host/HostModel.h"
#include "platform/win32/Win32WindowSystem.h"
#include "tests/e2e/StandinLink.h"

using namespace gi;
using e2e::StandinLink;
using platform::Hwnd;
using Record = StandinLink::Record;

namespace {

class StandinWindows : public ::testing::Test {
protected:
    void SetUp() override {
        auto found = StandinLink::FromEnvironment();
        ASSERT_TRUE(found) << "run through tests/e2e/test_standin_windows.py";
        link_.emplace(std::move(*found));
        const auto synced = link_->Sync();
        ASSERT_TRUE(synced) << "the stand-in does not answer its control file";
        mark_ = *synced;
        // Found as the program finds them: the stand-in must build the tree the program walks.
        frame_ = host::HostFrame(ws_);
        area_ = host::DocumentArea(ws_, frame_);
        ASSERT_NE(area_, platform::kNoWindow);
    }

    // The records written since the last call, once everything sent before has been handled.
    std::vector<Record> NewRecords() {
        const auto synced = link_->Sync();
        EXPECT_TRUE(synced);
        if (!synced) return {};
        const auto all = link_->Records();
        std::vector<Record> out;
        for (std::size_t i = mark_; i + 1 < *synced; ++i)
            if (all[i].kind != "mark") out.push_back(all[i]);
        mark_ = *synced;
        return out;
    }
    void Command(const std::string& verb, const std::vector<std::string>& args = {}) {
        ASSERT_TRUE(link_->Command(verb, args));
        NewRecords();
    }
    Hwnd Nth(Hwnd parent, const char* cls, int n) { return host::NthChild(ws_, parent, cls, n); }
    void Press(Hwnd icon) { EXPECT_TRUE(host::Press(ws_, icon)); }
    static std::vector<std::string> Kinds(const std::vector<Record>& records) {
        std::vector<std::string> out;
        for (const auto& r : records) out.push_back(r.kind);
        return out;
    }

    std::optional<StandinLink> link_;
    platform::win32::Win32WindowSystem ws_;
    // Index in the transcript of the first record not yet taken.
    std::size_t mark_ = 0;
    Hwnd frame_ = 0, area_ = 0;
};

TEST_F(StandinWindows, TheKeywordLinkOpensTheComposerWhoseNinthIconSends) {
    const Hwnd box = host::FindKeywordBox(ws_);
    ASSERT_NE(box, platform::kNoWindow);
    EXPECT_TRUE(ws_.SendSetText(box, "aol://9293:Zoë").Answered());
    EXPECT_TRUE(ws_.SendMessageA(box, platform::msg::kChar, host::names::kSpaceChar, 0).Answered());
    EXPECT_TRUE(ws_.SendMessageA(box, platform::msg::kChar, host::names::kEnterChar, 0).Answered());
    auto records = NewRecords();
    ASSERT_EQ(Kinds(records), (std::vector<std::string>{"settext.keyword", "keyword", "open"}));
    EXPECT_EQ(records[1].data, "aol://9293:Zo\xEB");
    EXPECT_EQ(records[2].caption, "Send Instant Message");

    const Hwnd composer = ws_.FindWindowExA(area_, 0, host::names::kDocument, host::names::kComposerCaption);
    ASSERT_EQ(composer, ws_.FindWindowExA(area_, 0, host::names::kDocument, nullptr)) << "the composer opens in front";
    EXPECT_TRUE(ws_.SendSetText(Nth(composer, host::names::kRichText, host::names::kMessageInput), "brb: Gryvël").Answered());
    Press(host::SendIcon(ws_, composer));
    records = NewRecords();
    ASSERT_EQ(Kinds(records), (std::vector<std::string>{"settext.message", "icon", "im-sent", "close"}));
    EXPECT_EQ(records[1].data, "9 Send");
    EXPECT_EQ(records[2].caption, "Zo\xEB");
    EXPECT_EQ(records[2].data, "brb: Gryv\xEBl");
    EXPECT_EQ(ws_.FindWindowExA(area_, 0, host::names::kDocument, host::names::kComposerCaption), platform::kNoWindow);
}

TEST_F(StandinWindows, ReservedNamesSwitchImsAndTheMessageBoxGoesOnTheSpaceBar) {
    Command("composer-outcome", {"msgbox"});
    const Hwnd box = host::FindKeywordBox(ws_);
    for (const char* name : {"$IM_OFF", "$IM_ON"}) {
        EXPECT_TRUE(ws_.SendSetText(box, std::string("aol://9293:") + name).Answered());
        EXPECT_TRUE(ws_.SendMessageA(box, platform::msg::kChar, host::names::kEnterChar, 0).Answered());
        NewRecords();
        const Hwnd composer = ws_.FindWindowExA(area_, 0, host::names::kDocument, host::names::kComposerCaption);
        Press(host::SendIcon(ws_, composer));
        auto records = NewRecords();
        ASSERT_EQ(Kinds(records), (std::vector<std::string>{"icon", "im-sent", "ims", "open"}));
        EXPECT_EQ(records[2].data, name == std::string("$IM_OFF") ? "off" : "on");
        EXPECT_EQ(records[3].caption, "America Online");

        const Hwnd msgbox = host::FindHostMessageBox(ws_);
        const Hwnd button = ws_.FindWindowExA(msgbox, 0, host::names::kMessageBoxButton, nullptr);
        ASSERT_NE(button, platform::kNoWindow);
        ws_.PostMessageA(button, platform::msg::kKeyDown, host::names::kSpaceKey, 0);
        ws_.PostMessageA(button, platform::msg::kKeyUp, host::names::kSpaceKey, 0);
        records = NewRecords();
        ASSERT_EQ(Kinds(records), (std::vector<std::string>{"close"}));
        EXPECT_EQ(host::FindHostMessageBox(ws_), platform::kNoWindow);
        ws_.PostMessageA(composer, platform::msg::kClose, 0, 0);
        NewRecords();
    }
    Command("composer-outcome", {"close"});
}

TEST_F(StandinWindows, AConversationWindowsNinthIconSendsTheReply) {
    Command("im", {"Pal", "are you there?", "•"});
    const Hwnd im = ws_.FindWindowExA(area_, 0, host::names::kDocument, nullptr);
    char caption[128] = {};
    ws_.GetWindowTextA(im, caption, sizeof caption);
    EXPECT_STREQ(caption, "\x95Instant Message From: Pal");
    EXPECT_TRUE(ws_.SendSetText(Nth(im, host::names::kRichText, host::names::kReplyBox), "away: back soon").Answered());
    Press(host::SendIcon(ws_, im));
    const auto records = NewRecords();
    ASSERT_EQ(Kinds(records), (std::vector<std::string>{"settext.reply", "icon", "im-reply"}));
    EXPECT_EQ(records[2].caption, "\x95Instant Message From: Pal");
    EXPECT_EQ(records[2].data, "away: back soon");
    EXPECT_EQ(ws_.ReadWindowText(Nth(im, host::names::kRichText, host::names::kConversationBox)), "Pal:\tare you there?\r\nMe:\taway: back soon\r\n");
    ws_.PostMessageA(im, platform::msg::kClose, 0, 0);
    EXPECT_EQ(Kinds(NewRecords()), (std::vector<std::string>{"close"}));
}

TEST_F(StandinWindows, ARoomLineOfAHundredThousandCharactersIsShownWholeAtOnce) {
    const Hwnd room = ws_.FindWindowExA(area_, 0, host::names::kDocument, "Lobby");
    ASSERT_NE(room, platform::kNoWindow);
    const Hwnd transcript = Nth(room, host::names::kRichText, host::names::kTranscriptBox);
    const std::string before = ws_.ReadWindowText(transcript).value_or("(not answered)");
    // Characters that mean something in rich text, a tab, bytes above 127, line ends of every
    // kind, and a tail of 100,000 characters in words, far longer than a row.
    std::string tail;
    while (tail.size() < 100000) tail += "word ";
    tail.resize(100000);
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(link_->Command("say", {"Ann", "{braces} \\par back\\slash\ttab \xC3\xAB\xC2\xB8 \\'e9 one\r\ntwo\rthree\nfour " + tail}));
    const auto said = link_->WaitFor([](const Record& r) { return r.kind == "say" && r.data.size() > 100000; },
                                     std::chrono::seconds(60), mark_);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ASSERT_TRUE(said) << "the line was not recorded within a minute";
    std::printf("a room line of %zu characters: shown and recorded after %.2f s\n", said->data.size(), seconds);
    // Generous: the figure printed above is what matters (about half a second here).
    EXPECT_LT(seconds, 10.0);
    Command("say", {"Bob", "after"});
    // Read back as UTF-8, as the program reads a transcript.
    const std::string expected = before + "Ann:\t{braces} \\par back\\slash\ttab \xC3\xAB\xC2\xB8 \\'e9 one\r\ntwo\r\nthree\r\nfour " +
                                 tail + "\r\nBob:\tafter\r\n";
    const std::string shown = ws_.ReadWindowText(transcript).value_or("(not answered)");
    // Where they part, not 100,000 characters of both.
    const auto diverge = std::mismatch(shown.begin(), shown.end(), expected.begin(), expected.end());
    EXPECT_EQ(shown.size(), expected.size());
    EXPECT_EQ(std::string(diverge.first, shown.end()).substr(0, 80), std::string(diverge.second, expected.end()).substr(0, 80))
        << "at " << (diverge.first - shown.begin());
}

TEST_F(StandinWindows, TheRoomShowsStyledLinesAsTheirVisibleTextAndRecordsTheirBytes) {
    const Hwnd room = ws_.FindWindowExA(area_, 0, host::names::kDocument, "Lobby");
    ASSERT_NE(room, platform::kNoWindow);
    const Hwnd transcript = Nth(room, host::names::kRichText, host::names::kTranscriptBox);
    const Hwnd input = Nth(room, host::names::kRichText, host::names::kInputBox);
    const std::string before = ws_.ReadWindowText(transcript).value_or("(not answered)");
    // Another user's line through the control channel, and the user's own line set into the
    // input and sent with Enter, as the program sends it.
    ASSERT_TRUE(link_->Command("say", {"Ann", "<font face=\"Comic Sans MS\"><b>back</b> &amp; <i>ready</i></font> <A HREF=http://x>see</A>"}));
    std::vector<std::string> said;
    const auto keepSaid = [&] {
        for (const auto& r : NewRecords())
            if (r.kind == "say") said.push_back(r.data);
    };
    keepSaid();
    EXPECT_TRUE(ws_.SendSetText(input, "<font face=\"Arial Narrow\">\xC2\xB8\xE2\x80\xA2  Gryv\xC3\xABl &lt;3").Answered());
    EXPECT_TRUE(ws_.SendMessageA(input, platform::msg::kChar, host::names::kEnterChar, 0).Answered());
    keepSaid();
    EXPECT_EQ(said, (std::vector<std::string>{
                        "Ann:\t<font face=\"Comic Sans MS\"><b>back</b> &amp; <i>ready</i></font> <A HREF=http://x>see</A>",
                        "Me:\t<font face=\"Arial Narrow\">\xB8\x95  Gryv\xEBl &lt;3"}));
    EXPECT_EQ(ws_.ReadWindowText(transcript), before + "Ann:\tback & ready see\r\nMe:\t\xC2\xB8\xE2\x80\xA2  Gryv\xC3\xABl <3\r\n");
}

TEST_F(StandinWindows, ModalIconsAndTheEnabledStateAreRecorded) {
    Command("modal", {"2"});
    const Hwnd modal = ws_.FindWindowA(host::names::kModal, nullptr);
    Press(Nth(modal, host::names::kIcon, 1));
    auto records = NewRecords();
    ASSERT_EQ(Kinds(records), (std::vector<std::string>{"icon"}));
    EXPECT_EQ(records[0].data, "1 OK");

    Command("upload");
    Hwnd last = 0;
    for (Hwnd w = ws_.GetWindow(frame_, platform::kGwChild); w; w = ws_.GetWindow(w, platform::kGwHwndNext)) last = w;
    char cls[64] = {};
    ws_.GetClassNameA(last, cls, sizeof cls);
    EXPECT_STREQ(cls, host::names::kModal) << "the upload window is the frame's last child";
    EXPECT_NE(ws_.FindWindowExA(last, 0, host::names::kGauge, nullptr), platform::kNoWindow);
    EXPECT_TRUE(ws_.EnableWindow(last, false).Answered());
    EXPECT_TRUE(ws_.EnableWindow(frame_, false).Answered());
    EXPECT_TRUE(ws_.EnableWindow(frame_, true).Answered());
    EXPECT_TRUE(ws_.EnableWindow(last, true).Answered());
    records = NewRecords();
    ASSERT_EQ(Kinds(records), (std::vector<std::string>{"enabled", "enabled", "enabled", "enabled"}));
    EXPECT_EQ(records[0].caption + "=" + records[0].data, "File Transfer=0");
    EXPECT_EQ(records[1].caption + "=" + records[1].data, "America  Online=0");
    EXPECT_EQ(records[2].caption + "=" + records[2].data, "America  Online=1");
    EXPECT_EQ(records[3].caption + "=" + records[3].data, "File Transfer=1");
    Command("close", {"File Transfer"});
    Command("close", {"Modal"});
    EXPECT_EQ(ws_.FindWindowA(host::names::kModal, nullptr), platform::kNoWindow);
}

}  // namespace
