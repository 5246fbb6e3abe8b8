// The driver of a seeded run: it owns the seed's chance, the virtual clock's slices and the
// schedule of steps; the person, the host and the room act (PersonActor, HostActor, RoomActor),
// and the checkers hold the invariants (the *Checker files). A failure names its seed, which
// replays the run step for step.
#include "FaultSim.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AwayChecker.h"
#include "CallChecker.h"
#include "ControlStateChecker.h"
#include "ConversationChecker.h"
#include "ExitChecker.h"
#include "HostActor.h"
#include "PersonActor.h"
#include "ReportedLinesChecker.h"
#include "RestartChecker.h"
#include "RoomActor.h"
#include "Stage.h"
#include "TimeBoundChecker.h"
#include "TypedTextChecker.h"
#include "afk/Form3.h"
#include "hostkit/AwaySettings.h"
#include "hostkit/ProfileString.h"
#include "idlers/Form7.h"

namespace gi::testing::fault {

using platform::Millis;

constexpr Millis kHour = 3'600'000;

namespace {

class FaultSim {
public:
    explicit FaultSim(std::uint64_t seed) : s_(seed) {
        person_.TypesInto(host_, typed_);
        person_.on_account_cleared = [this] {
            ++s_.result.accountClears;
            restart_.Cleared();
        };
    }

    FaultSimResult Run(Millis duration);

private:
    void Setup();
    void OnCall(const platform::sim::SimDesktop::Call& call);
    void ScheduleNext();
    void Step();
    void RunStep(const std::string& kind, const std::string& what, Millis bound, const std::function<void()>& act);
    void AfterStep();
    void Exit(int how);
    // The program's windows watched and its scanners' handlers wrapped; at every start.
    void Hook();
    // The kill: at random moments of program time, about once an hour.
    void ScheduleKill();
    void Kill();
    // The dead program goes without any handler of its own, and the person's way in (splash,
    // then welcome) starts it again on the same files, profile and host.
    void Restart();

    Stage s_;
    ConversationChecker conversations_{s_};
    CallChecker calls_{s_, conversations_};
    TimeBoundChecker bounds_{s_};
    ReportedLinesChecker lines_{s_};
    TypedTextChecker typed_{s_};
    ExitChecker exit_{s_, lines_};
    PersonActor person_{s_};
    HostActor host_{s_, conversations_};
    RoomActor room_{s_, host_};
    ControlStateChecker controls_{s_, person_};
    AwayChecker away_{s_, person_, lines_};
    RestartChecker restart_{s_, room_};
    Millis exitAt_ = -1;
    // Events of the loop running, one inside another's wait: more than one is a handler waiting.
    int eventDepth_ = 0;
    platform::TimerId killTimer_ = 0;
    // A kill that landed inside a handler's wait: the program is dead from that instant, and
    // what the disk held then is what the next start finds.
    bool killPending_ = false;
    // A kill aimed inside a wait: it lands as that many more events begin inside one.
    std::int64_t killInWaitIn_ = 0;
    std::unique_ptr<platform::sim::SimFileSystem> filesAtKill_;
    std::unique_ptr<platform::sim::SimProfile> profileAtKill_;
    Millis end_ = 0;
};

void FaultSim::Setup() {
    auto& rng = s_.rng;
    auto& world = s_.world;
    if (rng.Chance(70)) hostkit::WriteUserHandle(world.profile, world.desktop.Codec(), "Ann");
    if (rng.Chance(30)) world.host.SetTranscriptLimit(static_cast<std::size_t>(rng.Between(50, 400)));
    // Some runs begin with the machine set to start by itself, from an earlier run.
    if (const auto away = rng.Below(100); away < 40)
        hostkit::WriteAwaySettings(s_.platform, {true, static_cast<int>(rng.Between(1, 5))});
    else if (away < 50)
        hostkit::WriteAwaySettings(s_.platform, {false, static_cast<int>(rng.Between(1, 30))});
    s_.program = std::make_unique<app::Program>(s_.platform, s_.forms);
    Hook();
    world.desktop.ObserveCalls([this](const platform::sim::SimDesktop::Call& c) { OnCall(c); },
                               [this](platform::Hwnd found) { calls_.Found(found); });
    s_.input.beforeReading = [this] { away_.Look(); };
    world.loop.ObserveEvents(
        [this] {
            ++eventDepth_;
            bounds_.Begin("a handler of the program's own");
            away_.Look();
            if (killInWaitIn_ > 0 && eventDepth_ > 1 && --killInWaitIn_ == 0) Kill();
        },
        [this] {
            away_.Look();
            away_.CheckDue();
            bounds_.End();
            // The handler the kill landed in has run out: the dead program goes before anything else.
            if (--eventDepth_ == 0 && killPending_) {
                killPending_ = false;
                s_.world.loop.Post([this] { Restart(); });
            }
        });
    host_.OpenLobby();
    s_.program->Start();
}

void FaultSim::Hook() {
    // The windows are made now, without loading, so that what their scanners report is followed.
    lines_.Watch();
    // The watcher hands a window every line it found in one event; each line's handling is an
    // operation of its own (the request idle pauses a second for each line it answers).
    auto& request = s_.program->Request();
    request.Chat1.on_chat_msg = [this, inner = request.Chat1.on_chat_msg](const std::string& name, const std::string& said) {
        bounds_.Begin("the request idle's answer to one line");
        inner(name, said);
        bounds_.End();
    };
}

void FaultSim::ScheduleKill() {
    const Millis at = s_.Now() + s_.rng.Between(1, 2 * kHour);
    if (at >= end_) return;
    killTimer_ = s_.world.loop.StartTimer(at - s_.Now(), [this] {
        s_.world.loop.StopTimer(killTimer_);
        killTimer_ = 0;
        // Most of program time passes between events: half the kills are aimed at a moment
        // inside a handler's wait (a pause, a reply's wait, a box), the next few events in.
        if (eventDepth_ == 1 && s_.rng.Chance(50)) killInWaitIn_ = s_.rng.Between(1, 20);
        else Kill();
        ScheduleKill();
    });
}

void FaultSim::Kill() {
    killInWaitIn_ = 0;
    if (!s_.Live() || killPending_) return;
    // From its own timer the kill's event is one; from inside a wait, the event beginning there
    // is one: another running means a handler of the program is waiting.
    const bool inHandler = eventDepth_ > 1;
    ++s_.result.kills;
    if (inHandler) ++s_.result.killsInHandler;
    s_.Trace(inHandler ? "kill, inside a handler's wait" : "kill");
    filesAtKill_ = std::make_unique<platform::sim::SimFileSystem>(s_.world.files);
    profileAtKill_ = std::make_unique<platform::sim::SimProfile>(s_.world.profile);
    restart_.Killed(inHandler);
    // A C++ stack cannot be abandoned halfway: the handler runs out, its every write to the disk
    // after this instant is undone at the restart, and no step acts on the dead program meanwhile.
    if (inHandler) killPending_ = true;
    else Restart();
}

void FaultSim::Restart() {
    if (!s_.result.ok || s_.world.loop.Quitting()) return;
    auto& world = s_.world;
    world.files = *filesAtKill_;
    world.profile = *profileAtKill_;
    // The process goes without any handler: the windows die with it, but nothing it would have
    // said, written or kept on the way out reaches the room, a conversation, a file or the profile.
    const auto lines = [this] {
        std::size_t n = 0;
        for (const auto* host : host_.AllHosts())
            n += host->Lines().size() + host->SentInstantMessages().size() + host->ImReplies().size();
        return n;
    };
    const std::size_t linesBefore = lines();
    s_.restarting = true;
    s_.program.reset();
    s_.Counted();
    if (lines() != linesBefore) s_.Fail("the killed program's windows, as they went, sent a line to the host");
    else if (!world.files.SameFiles(*filesAtKill_) || !world.profile.SameFiles(*profileAtKill_))
        s_.Fail("the killed program's windows, as they went, wrote to a file or the profile");
    if (!s_.result.ok) return;
    s_.program = std::make_unique<app::Program>(s_.platform, s_.forms);
    // Its windows are made before anyone looks at them.
    Hook();
    s_.restarting = false;
    restart_.Restarted();
    lines_.Restarted();
    away_.Restarted();
    s_.Trace("started again");
    s_.program->Start();
}

void FaultSim::OnCall(const platform::sim::SimDesktop::Call& call) {
    if (!s_.Live()) return;
    ++s_.result.windowCalls;
    calls_.Count();
    host_.BetweenCalls(call.name);
    away_.Look();
    calls_.Check(call);
    if (call.name == std::string("PostMessage") && call.message == platform::msg::kClose) typed_.ClosingAsked(call.window);
}

void FaultSim::RunStep(const std::string& kind, const std::string& what, Millis bound, const std::function<void()>& act) {
    if (!s_.Live()) return;
    ++s_.result.steps;
    s_.Trace(kind + " " + what);
    // The step is the event that runs it: its bound is the step's.
    bounds_.Bind(kind + " " + what, bound);
    away_.Look();
    ++s_.depth;
    act();
    --s_.depth;
    AfterStep();
}

void FaultSim::AfterStep() {
    if (!s_.Live()) return;
    // A step inside a handler's wait finds the program's own text in a box the handler is using.
    if (eventDepth_ <= 1) typed_.Check();
    controls_.Check();
    lines_.Check();
    away_.Look();
    away_.CheckDue();
    away_.CheckKept();
}

void FaultSim::ScheduleNext() {
    auto& rng = s_.rng;
    Millis delay;
    const auto band = rng.Below(100);
    if (band < 70) delay = rng.Between(1, 1000);
    else if (band < 95) delay = rng.Between(1000, 10'000);
    else delay = rng.Between(10'000, 90'000);
    auto& loop = s_.world.loop;
    auto id = std::make_shared<platform::TimerId>(0);
    *id = loop.StartTimer(delay, [this, id] {
        s_.world.loop.StopTimer(*id);
        // The next is on its way before this one runs: steps keep coming inside its waits.
        if (s_.Now() < end_) ScheduleNext();
        Step();
    });
}

void FaultSim::Step() {
    if (!s_.Live() || killPending_) return;
    auto& rng = s_.rng;
    auto& forms = s_.forms;
    host_.Prune();
    if (exitAt_ >= 0 && s_.Now() >= exitAt_) {
        exitAt_ = -1;
        return Exit(static_cast<int>(rng.Below(5)));
    }
    const auto which = rng.Below(100);
    const Millis outerBoxes = forms.boxDuration;
    Actor* actor;
    Millis bound = 1;
    if (which < 45 && !forms.ModalUp()) {
        actor = &person_;
        const auto band = rng.Below(100);
        forms.boxDuration = band < 80 ? 0 : band < 95 ? rng.Between(100, 20'000) : rng.Between(60'000, 150'000);
        bound = kOperationBound + kBoxesPerAct * forms.boxDuration;
        ++s_.result.userActions;
    } else if (which < 75) {
        actor = &host_;
        ++s_.result.hostEvents;
    } else {
        actor = &room_;
        ++s_.result.chatLines;
    }
    const std::vector<Act> acts = actor->Acts();
    if (!acts.empty()) {
        std::vector<unsigned> weights;
        for (const auto& a : acts) weights.push_back(a.weight);
        const Act& act = acts[rng.Weighted(weights)];
        RunStep(actor->Kind(), act.what, bound, act.run);
    }
    // A step inside another's wait leaves the outer person's pace as it was.
    forms.boxDuration = outerBoxes;
}

void FaultSim::Exit(int how) {
    if (killTimer_) s_.world.loop.StopTimer(std::exchange(killTimer_, 0));
    RunStep("person:", "exits (" + std::to_string(how) + ")", kOperationBound, [this, how] { person_.Exit(how); });
}

FaultSimResult FaultSim::Run(Millis duration) {
    Setup();
    auto& loop = s_.world.loop;
    end_ = duration;
    if (s_.rng.Chance(15)) exitAt_ = s_.rng.Between(0, duration);
    ScheduleNext();
    ScheduleKill();
    while (s_.Live() && s_.Now() < end_) {
        calls_.NewSlice();
        loop.RunUntil(std::min(end_, s_.Now() + 1000));
    }
    if (s_.Live()) Exit(static_cast<int>(s_.rng.Below(4)));
    s_.result.programTime = s_.Now();
    exit_.Check();
    s_.program.reset();
    return s_.result;
}

}  // namespace

FaultSimResult RunFaultSim(std::uint64_t seed, Millis duration) {
    FaultSim sim(seed);
    return sim.Run(duration);
}

}  // namespace gi::testing::fault
