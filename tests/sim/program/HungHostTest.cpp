// A host that stops answering for ten seconds, in every feature that talks to it: the program's
// windows still take a click within the bound, and the feature works again after the hang.
// Time is virtual: a call to the hung host costs the send timeout, as the real one holds the
// program's thread, so the longest wait for a click is measured exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "program/ProgramFixture.h"
#include "afk/Form3.h"
#include "host/InstantMessage.h"
#include "idlers/Form7.h"
#include "idlers/Form8.h"
#include "shell/Form1.h"
#include "shell/Form2.h"
#include "shell/FrmSplash.h"

using namespace gi;
using gi::testing::ProgramFixture;
using platform::Millis;
using host::sim::SimWorld;

namespace {

constexpr Millis kHang = 10'000;
// The stated bound: one call's timeout, and the rest of the handler that was running.
constexpr Millis kClickBound = 1'000;

// A person who clicks every `every` ms: each click is an event due at its moment, and how late
// the loop takes it in is how long the click waited. Like the platform's timers, the one behind
// the clicks ticks once for all the moments a blocked loop missed, and keeps its phase.
class Clicker {
public:
    Clicker(platform::EventLoop& loop, Millis every)
        : loop_(loop), every_(every), start_(loop.Now()), due_(loop.Now() + every) {
        id_ = loop_.StartTimer(every_, [this] {
            const Millis now = loop_.Now();
            waits_.push_back(now - due_);
            due_ = now - (now - start_) % every_ + every_;
        });
    }
    ~Clicker() { loop_.StopTimer(id_); }
    Millis Longest() const { return waits_.empty() ? -1 : *std::max_element(waits_.begin(), waits_.end()); }
    std::size_t Count() const { return waits_.size(); }

private:
    platform::EventLoop& loop_;
    Millis every_;
    Millis start_;
    Millis due_;
    platform::TimerId id_ = 0;
    std::vector<Millis> waits_;
};

class HungHost : public ProgramFixture {
protected:
    void SetUp() override {
        StartToWelcome("Ann");
    }
    void Idle(const std::string& item) { ChooseIdleOption(item); }
    void Misc(const std::string& item) { ChooseMiscOption(item); }
    // The host hangs for kHang while a person clicks every 20 ms; `during` runs at the start of
    // the hang (what happens to be going on then). Returns the longest wait of a click, which
    // is printed, and runs on two seconds past the hang.
    Millis HangWhileClicking(const std::string& feature, const std::function<void()>& during = {}) {
        Clicker clicker(world.loop, 20);
        const auto timedOutBefore = world.desktop.TimedOutCalls();
        world.desktop.Hang(room.window, kHang);
        if (during) during();
        world.loop.Advance(kHang + 2000);
        std::printf("%s, host hung %lld ms: longest wait for a click %lld ms (%zu clicks), %llu calls waited out\n",
                    feature.c_str(), static_cast<long long>(kHang), static_cast<long long>(clicker.Longest()),
                    clicker.Count(), static_cast<unsigned long long>(world.desktop.TimedOutCalls() - timedOutBefore));
        // The clicks go on through the hang: at most the bound's worth of them is taken in late as one.
        EXPECT_GE(clicker.Count(), static_cast<std::size_t>((kHang + 2000 - kClickBound) / 20 - 1));
        return clicker.Longest();
    }
    std::size_t Count(const std::string& body) {
        const auto sent = Sent();
        return static_cast<std::size_t>(std::count_if(sent.begin(), sent.end(), [&](const std::string& l) {
            return l.size() >= body.size() && l.compare(l.size() - body.size(), body.size(), body) == 0;
        }));
    }
};

}  // namespace

TEST_F(HungHost, ChatRecorderTakesClicksThroughAHangAndRecordsOnAfterIt) {
    Idle("Mnu_Chatrecord");
    auto& f = program.Recorder();
    f.SSCommand1.Click();
    world.loop.Advance(55'000);  // the idle tick falls into the hang
    world.host.Say(room.window, "Bob", "before the hang");
    const Millis longest = HangWhileClicking("chat recorder", [&] { world.host.Say(room.window, "Cy", "as it hangs"); });
    EXPECT_LE(longest, kClickBound);
    world.host.Say(room.window, "Dee", "after the hang");
    world.loop.Advance(1500);
    // Nothing lost, nothing twice: the lines said around the hang are each in the log once.
    EXPECT_EQ(f.Text1.Text(), "\r\nBob:\tbefore the hang\r\nCy:\tas it hangs\r\nDee:\tafter the hang");
    // The tick that fell into the hang was not sent late; the next one goes out.
    EXPECT_EQ(Count("Ann is recording chat while idling."), 0u);
    // What was dropped is in the account the person reads on return, by the idler's name.
    const auto& rows = program.Away().Account().Rows();
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        EXPECT_EQ(row.kind, away::AwayKind::kIdleLineDropped);
        EXPECT_EQ(row.who, "Chat recorder Idle");
    }
    world.loop.Advance(60'000);
    EXPECT_EQ(Count("Ann is recording chat while idling."), 1u);
}

TEST_F(HungHost, RequestIdleTakesClicksThroughAHangAndAnswersAfterIt) {
    Idle("mnu_requestidle");
    auto& f = program.Request();
    f.Text1.TextFromUser("a map");
    f.Text2.TextFromUser("yes");
    f.SSCommand1.Click();
    world.loop.Advance(55'000);
    // The answer to Bob is due just as the host stops answering.
    world.host.Say(room.window, "Bob", "yes");
    const Millis longest = HangWhileClicking("request idle");
    EXPECT_LE(longest, kClickBound);
    world.host.Say(room.window, "Cy", "yes");
    world.loop.Advance(3000);
    EXPECT_EQ(Count(" Cy ,Will you send it over?"), 1u);
    ASSERT_FALSE(f.List1.Items().empty());
    EXPECT_EQ(f.List1.Items().back(), "Cy");
}

TEST_F(HungHost, AfkMachineTakesClicksThroughAHangAndAnswersAfterIt) {
    Idle("MNU_IDLEOPTON");
    auto& f = program.Afk();
    f.Text1.TextFromUser("lunch");
    f.Check1.Click();
    f.SSCommand1.Click();
    world.loop.Advance(5000);
    const Millis longest = HangWhileClicking("AFK machine", [&] {
        // A conversation to answer and a message to collect, both as the host stops answering.
        world.host.ReceiveInstantMessage("Bob", "are you there?");
        world.host.Say(room.window, "Cy", "/msg call me");
    });
    EXPECT_LE(longest, kClickBound);
    // After the hang it collects and answers as before.
    world.host.Say(room.window, "Dee", "/msg later");
    world.host.ReceiveInstantMessage("Eve", "hi");
    world.loop.Advance(8000);
    ASSERT_FALSE(f.List1.Items().empty());
    EXPECT_EQ(f.List1.Items().back(), "Dee");
    EXPECT_EQ(Count(" Dee your message was added"), 1u);
    // Each conversation got its reply: the one that came as the host stopped answering too,
    // once it answered again, rather than being closed unanswered.
    std::vector<std::string> answered;
    for (const auto& r : world.host.ImReplies()) answered.push_back(r.from);
    EXPECT_EQ(answered, (std::vector<std::string>{"Bob", "Eve"}));
}

TEST_F(HungHost, ImsOffIntoAHungHostTellsThePersonAtOnceAndWorksAfterIt) {
    const auto boxesBefore = forms.Boxes().size();
    const Millis longest = HangWhileClicking("IMs Off", [&] { Misc("Mnu_Imsoff"); });
    EXPECT_LE(longest, kClickBound);
    ASSERT_EQ(forms.Boxes().size(), boxesBefore + 1);
    EXPECT_EQ(forms.Boxes().back().text, host::kImsOffNotConfirmed);
    // Nothing reached the host, not even late.
    EXPECT_TRUE(world.host.IncomingImsOn());
    EXPECT_TRUE(world.host.SentInstantMessages().empty());

    Misc("Mnu_Imsoff");
    world.loop.Advance(1000);
    EXPECT_FALSE(world.host.IncomingImsOn());
    EXPECT_EQ(forms.Boxes().size(), boxesBefore + 1);
}

// Every feature at once: still one call's wait per hang, not one per caller.
TEST_F(HungHost, AllReadersAtOnceStillCostOneWait) {
    Idle("Mnu_Chatrecord");
    program.Recorder().SSCommand1.Click();
    Idle("mnu_requestidle");
    program.Request().Text2.TextFromUser("yes");
    program.Request().SSCommand1.Click();
    Idle("MNU_IDLEOPTON");
    program.Afk().Check1.Click();
    program.Afk().SSCommand1.Click();
    world.loop.Advance(55'000);
    const auto before = world.desktop.TimedOutCalls();
    const Millis longest = HangWhileClicking("recorder, request idle and AFK machine", [&] {
        world.host.Say(room.window, "Bob", "yes");
        world.host.ReceiveInstantMessage("Cy", "hi");
    });
    EXPECT_LE(longest, kClickBound);
    EXPECT_EQ(world.desktop.TimedOutCalls() - before, 1u);
}

TEST(SendInstantMessageToAHungHost, EndsNotConfirmedWithoutWaitingOutItsBounds) {
    struct Case {
        const char* name;
        Millis hangAt;  // after the call starts
        Millis composerOpens;
    } cases[] = {
        {"hung before the keyword", -1, 0},
        {"hangs while the composer opens", 100, 300},
    };
    for (const auto& c : cases) {
        SimWorld w;
        w.host.SetComposerOpenDelay(c.composerOpens);
        auto id = std::make_shared<platform::TimerId>(0);
        if (c.hangAt < 0)
            w.desktop.Hang(w.host.Frame(), kHang);
        else
            *id = w.loop.StartTimer(c.hangAt, [&w, id] {
                w.loop.StopTimer(*id);
                w.desktop.Hang(w.host.Frame(), kHang);
            });
        const Millis start = w.loop.Now();
        EXPECT_EQ(host::SendInstantMessage(w.platform, "$IM_OFF", "=)"), host::ImOutcome::NotConfirmed) << c.name;
        EXPECT_LE(w.loop.Now() - start, 1000) << c.name;
        w.loop.Advance(kHang + 1000);
        // The message never went out, not even after the host woke.
        EXPECT_TRUE(w.host.SentInstantMessages().empty()) << c.name;
        EXPECT_TRUE(w.host.IncomingImsOn()) << c.name;
    }
}

// The first wait that runs out counts the host hung and sends it a probe; the calls refused
// after it cost nothing. Once the host is back it has handled that probe, and it counts as
// answering again: without the probe nothing would ever say so.
TEST(HungHostThread, AnswersAgainOnceBackFromAHangThatTimedOut) {
    SimWorld w;
    const auto room = w.host.OpenChatRoom("Lobby");
    w.host.Say(room.window, "Bob", "hi");
    const auto length = w.desktop.WindowTextLength(room.transcript);
    ASSERT_TRUE(length.Answered());
    ASSERT_GT(*length, 0);
    w.desktop.Hang(room.window, kHang);

    // Not known hung before a wait ran out: the first call waits the bound.
    Millis start = w.loop.Now();
    const auto first = w.desktop.WindowTextLength(room.transcript);
    EXPECT_FALSE(first.Answered());
    EXPECT_EQ(first.value_or(-1), -1);
    EXPECT_DEBUG_DEATH(static_cast<void>(*first), "did not answer") << "no value of a call not answered";
    EXPECT_EQ(w.loop.Now() - start, static_cast<Millis>(platform::kHostCallTimeoutMs));
    start = w.loop.Now();
    EXPECT_FALSE(w.desktop.WindowTextLength(room.transcript).Answered());
    EXPECT_EQ(w.loop.Now(), start) << "refused at once";
    EXPECT_EQ(w.desktop.TimedOutCalls(), 1u);
    EXPECT_EQ(w.desktop.RefusedCalls(), 1u);

    w.loop.Advance(kHang);
    start = w.loop.Now();
    EXPECT_EQ(w.desktop.WindowTextLength(room.transcript), *length);
    EXPECT_EQ(w.loop.Now(), start);
    EXPECT_EQ(w.desktop.TimedOutCalls(), 1u);
    EXPECT_EQ(w.desktop.RefusedCalls(), 1u);
}

// A host woken in the middle of its hang (the simulation's heal) answers at once, the call that
// found it hung included in what it has handled: nothing is left refused until the hang's end.
TEST(HungHostThread, WokenInTheMiddleOfAHangAnswersAtOnce) {
    SimWorld w;
    const auto room = w.host.OpenChatRoom("Lobby");
    w.host.Say(room.window, "Bob", "hi");
    const auto length = w.desktop.WindowTextLength(room.transcript);
    ASSERT_TRUE(length.Answered());
    w.desktop.Hang(room.window, kHang);
    EXPECT_FALSE(w.desktop.WindowTextLength(room.transcript).Answered());
    w.loop.Advance(1000);
    w.desktop.Wake(room.window);
    const Millis start = w.loop.Now();
    EXPECT_EQ(w.desktop.WindowTextLength(room.transcript), *length);
    EXPECT_EQ(w.loop.Now(), start);
    EXPECT_EQ(w.desktop.RefusedCalls(), 0u);
}

// Every call of the seam that waits on a window's thread says in its result whether that thread
// answered: the first call into a hang after its wait ran out, the next one refused at once. A
// window of the program's own thread and a handle that names no window answer, hang or not.
TEST(HungHostThread, EveryCallThatWaitsOnItSaysWhetherItAnswered) {
    using Ws = platform::WindowSystem;
    struct Call {
        const char* name;
        bool (*answered)(Ws&, platform::Hwnd);
    } calls[] = {
        {"SendSetText", [](Ws& ws, platform::Hwnd w) { return ws.SendSetText(w, "x").Answered(); }},
        {"SendMessageA", [](Ws& ws, platform::Hwnd w) { return ws.SendMessageA(w, platform::msg::kChar, 'x', 0).Answered(); }},
        {"SendSetTypedText", [](Ws& ws, platform::Hwnd w) { return ws.SendSetTypedText(w, "x").Answered(); }},
        {"EnableWindow", [](Ws& ws, platform::Hwnd w) { return ws.EnableWindow(w, true).Answered(); }},
        {"SetWindowPos", [](Ws& ws, platform::Hwnd w) {
             return ws.SetWindowPos(w, platform::kHwndTopmost, 0, 0, 0, 0, platform::kSwpNoSizeNoMove).Answered();
         }},
        {"ReadWindowText", [](Ws& ws, platform::Hwnd w) { return ws.ReadWindowText(w).Answered(); }},
        {"WindowTextLength", [](Ws& ws, platform::Hwnd w) { return ws.WindowTextLength(w).Answered(); }},
        {"ReadWindowTextHead", [](Ws& ws, platform::Hwnd w) { return ws.ReadWindowTextHead(w, 8).Answered(); }},
        {"ReadTypedText", [](Ws& ws, platform::Hwnd w) { return ws.ReadTypedText(w).Answered(); }},
    };
    const auto timeout = static_cast<Millis>(platform::kHostCallTimeoutMs);
    for (const auto& call : calls) {
        SimWorld w;
        const auto room = w.host.OpenChatRoom("Lobby");
        const platform::Hwnd own = w.desktop.Create(platform::kNoWindow, platform::sim::SimDesktop::kProgramFormClass);
        const platform::Hwnd closed = w.host.OpenDocument("gone");
        w.desktop.Destroy(closed);
        EXPECT_TRUE(call.answered(w.desktop, room.input)) << call.name << ": an answering host";

        w.desktop.Hang(room.window, kHang);
        Millis start = w.loop.Now();
        EXPECT_FALSE(call.answered(w.desktop, room.input)) << call.name << ": into the hang";
        EXPECT_EQ(w.loop.Now() - start, timeout) << call.name;
        start = w.loop.Now();
        EXPECT_FALSE(call.answered(w.desktop, room.input)) << call.name << ": counted hung";
        EXPECT_EQ(w.loop.Now(), start) << call.name << ": refused at once";
        for (const platform::Hwnd none : {platform::kNoWindow, closed, own})
            EXPECT_TRUE(call.answered(w.desktop, none)) << call.name << ": no window, or the program's own";
        EXPECT_EQ(w.loop.Now(), start) << call.name;

        w.loop.Advance(kHang);
        EXPECT_TRUE(call.answered(w.desktop, room.input)) << call.name << ": back from the hang";
    }
}
