// ChatSend from a real Windows program into the running stand-in host, under Wine. Started by
// test_chatsend.py, which runs the stand-in and passes its control and transcript files.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "host/ChatLine.h"
#include "host/ChatRoom.h"
#include "host/HostModel.h"
#include "platform/win32/Win32WindowSystem.h"
#include "tests/e2e/StandinLink.h"

using namespace gi;
using e2e::StandinLink;
using Record = StandinLink::Record;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

constexpr char kScreenName[] = "Me";  // the harness starts the stand-in with this name
constexpr char kLobby[] = "Lobby";

double MillisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class StandinRunning : public ::testing::Test {
protected:
    void SetUp() override {
        auto found = StandinLink::FromEnvironment();
        ASSERT_TRUE(found) << "run through tests/e2e/test_chatsend.py (GI_STANDIN_CONTROL is not set)";
        link_.emplace(std::move(*found));
        const auto synced = link_->Sync();
        ASSERT_TRUE(synced) << "the stand-in does not answer its control file";
        mark_ = *synced;
    }

    // ChatSend, then a barrier: the records it caused are all in the transcript afterwards.
    void Send(const std::string& line) {
        host::ChatSend(windows_, line);
        const auto synced = link_->Sync();
        ASSERT_TRUE(synced);
        const auto records = link_->Records();
        sent_.assign(records.begin() + static_cast<std::ptrdiff_t>(mark_),
                     records.begin() + static_cast<std::ptrdiff_t>(*synced));
        mark_ = *synced;
    }
    // The room lines among the records of the last Send.
    std::vector<Record> SaidLines() const {
        std::vector<Record> out;
        for (const auto& r : sent_)
            if (r.kind == "say") out.push_back(r);
        return out;
    }
    void Command(const std::string& verb, const std::string& arg) {
        ASSERT_TRUE(link_->Command(verb, {arg}));
        const auto synced = link_->Sync();
        ASSERT_TRUE(synced);
        mark_ = *synced;
    }

    std::optional<StandinLink> link_;
    platform::win32::Win32WindowSystem windows_;
    std::size_t mark_ = 0;
    std::vector<Record> sent_;
};

TEST_F(StandinRunning, TheExactBytesOfAStyledLineReachTheRoom) {
    const std::string line = host::StyledChatLine(std::string(">") + std::string(host::kHeadingOrnament) +
                                                     "  Gryvël Idle  " + std::string(host::kFollowOrnament));
    const std::string wire =
        "<font face=\"Arial Narrow\">\xB8\x95\xB0\xAF\xB0\x95\xB8  Gryv\xEBl Idle  \xBA\xBB\xB8\x5F\xB8\xBB\xBA";
    Send(line);
    // The input is emptied, the line set, and Enter sends it under the user's name.
    ASSERT_EQ(sent_.size(), 4u);
    EXPECT_EQ(sent_[0].kind, "settext.input");
    EXPECT_EQ(sent_[0].data, "");
    EXPECT_EQ(sent_[1].kind, "settext.input");
    EXPECT_EQ(sent_[1].data, wire);
    EXPECT_EQ(sent_[2].kind, "say");
    EXPECT_EQ(sent_[2].caption, kLobby);
    EXPECT_EQ(sent_[2].data, std::string(kScreenName) + ":\t" + wire);
    EXPECT_EQ(sent_[3].kind, "mark");
}

TEST_F(StandinRunning, TheLineLandsInTheFrontMostOfTwoRooms) {
    Command("room", "Back Room");
    Command("front", kLobby);
    Send(">to the lobby");
    Command("front", "Back Room");
    Send(">to the back room");
    const auto said = SaidLines();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].caption, "Back Room");
    EXPECT_EQ(said[0].data, "Me:\t>to the back room");
    Command("close", "Back Room");
    Send(">the lobby again");
    ASSERT_EQ(SaidLines().size(), 1u);
    EXPECT_EQ(SaidLines()[0].caption, kLobby);
}

TEST_F(StandinRunning, DocumentWindowsInFrontOfTheRoomArePassedOver) {
    Command("doc", "Instant Message From: Pal");
    Command("doc", "Welcome");
    Send(">behind two windows");
    const auto said = SaidLines();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].caption, kLobby);
    EXPECT_EQ(said[0].data, "Me:\t>behind two windows");
    Command("close", "Instant Message From: Pal");
    Command("close", "Welcome");
}

// The host stops answering for 10 s. The first message waits out the send timeout (500 ms)
// and counts the host as hung; every further message, of this line and of the next ones, then
// fails at once until the host answers again. No line is delivered late.
TEST_F(StandinRunning, AHungHostDoesNotFreezeTheCallerAndTheLineIsDropped) {
    ASSERT_TRUE(link_->Command("hang", {"10"}));
    const auto hung = link_->WaitFor([](const Record& r) { return r.kind == "hang"; }, milliseconds(5000), mark_);
    ASSERT_TRUE(hung);
    const auto hangStart = Clock::now();

    auto start = Clock::now();
    EXPECT_EQ(host::ChatSend(windows_, ">sent while hung"), host::Delivery::NotAnswered);
    const double first = MillisSince(start);
    start = Clock::now();
    EXPECT_EQ(host::ChatSend(windows_, ">sent while hung, again"), host::Delivery::NotAnswered);
    const double next = MillisSince(start);

    while (MillisSince(hangStart) < 6000) ::Sleep(50);
    start = Clock::now();
    EXPECT_EQ(host::ChatSend(windows_, ">sent while hung for long"), host::Delivery::NotAnswered);
    const double late = MillisSince(start);
    std::printf("ChatSend into a hung host: %.0f ms at its start, %.0f ms for the next line, %.0f ms after 6 s\n",
                first, next, late);

    // The bound: one send timeout, with slack for a busy machine; then no wait at all.
    EXPECT_LT(first, 1500.0);
    EXPECT_LT(next, 300.0);
    EXPECT_LT(late, 300.0);

    ASSERT_TRUE(link_->WaitFor([](const Record& r) { return r.kind == "awake"; }, milliseconds(15000), mark_));
    const auto synced = link_->Sync();
    ASSERT_TRUE(synced);
    const auto records = link_->Records();
    for (std::size_t i = mark_; i < *synced; ++i)
        EXPECT_EQ(records[i].data.find("sent while hung"), std::string::npos)
            << "delivered late: " << records[i].kind << " " << records[i].data;
    mark_ = *synced;

    // Awake again, the host takes lines as before.
    EXPECT_TRUE(windows_.WindowTextLength(host::HostFrame(windows_)).Answered());
    Send(">after the hang");
    ASSERT_EQ(SaidLines().size(), 1u);
    EXPECT_EQ(SaidLines()[0].data, "Me:\t>after the hang");
}

// Run by the harness after the stand-in has quit.
TEST(StandinStopped, ChatSendReturnsAtOnce) {
    platform::win32::Win32WindowSystem windows;
    ASSERT_EQ(host::HostFrame(windows), platform::kNoWindow) << "the stand-in is still running";
    const auto start = Clock::now();
    host::ChatSend(windows, host::StyledChatLine(host::kCreditBanner));
    const double took = MillisSince(start);
    std::printf("ChatSend with no host: %.3f ms\n", took);
    // No message waited: a single send timeout would be 500 ms.
    EXPECT_LT(took, 300.0);
}

}  // namespace
