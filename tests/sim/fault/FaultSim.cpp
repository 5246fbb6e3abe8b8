// The driver of a seeded run: it owns the seed's chance, the virtual clock's slices and the
// schedule of steps; the person, the host and the room act (PersonActor, HostActor, RoomActor),
// and the checkers hold the invariants (the *Checker files). A failure names its seed, which
// replays the run step for step.
#include "fault/FaultSim.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fault/checkers/AwayChecker.h"
#include "fault/checkers/CallChecker.h"
#include "fault/checkers/ControlStateChecker.h"
#include "fault/checkers/ConversationChecker.h"
#include "fault/actors/DiskActor.h"
#include "fault/checkers/ExitChecker.h"
#include "fault/checkers/HealedEndChecker.h"
#include "fault/actors/HostActor.h"
#include "fault/JournalBytes.h"
#include "fault/checkers/JournalChecker.h"
#include "fault/checkers/PaceChecker.h"
#include "fault/actors/PersonActor.h"
#include "fault/ProgramView.h"
#include "fault/checkers/ReportedLinesChecker.h"
#include "fault/checkers/RestartChecker.h"
#include "fault/actors/RoomActor.h"
#include "fault/Stage.h"
#include "fault/checkers/TimeBoundChecker.h"
#include "fault/checkers/TypedTextChecker.h"
#include "afk/Form3.h"
#include "files/ProfileString.h"
#include "files/SettingWrite.h"
#include "fault/FeatureWindows.h"
#include "idlers/Form7.h"

namespace gi::testing::fault {

using platform::Millis;

constexpr Millis kHour = 3'600'000;
constexpr Millis kSecond = 1000;

// The healed end's bound, from the program's own periods with the host answering at once:
//  - the machine starts by itself within its 1 minute, plus the watch's longest look (20 s)
//    and 10 s for events running then: 90 s;
//  - then, for the three conversations and three "/msg" lines said at once: the scanner may
//    need its refind of the room (60 s) and a poll (1 s); each "/msg" costs its row and two
//    lines to the room; the reply timer may be in its 10 s nap, and each conversation takes its
//    reply, its 3 s pause and its close, one after another (3 x 4 s); an idler that runs sends
//    its next line within its 60 s tick. Together under 60 + 1 + 10 + 12 + 6 x 2 s = 95 s;
//    with room for the lines' sends and events of the others, 150 s;
//  - back, the machine stops within the watch's 2 s look for input and 10 s for events.
constexpr Millis kHealedStart = 90 * kSecond;
constexpr Millis kHealedDone = 150 * kSecond;
constexpr Millis kHealedStop = 12 * kSecond;
constexpr int kHealedConversations = 3, kHealedMessages = 3;
// Time zones far from UTC, where the local and the UTC day differ for half of each day.
constexpr std::int32_t kFarZones[] = {13 * 60, 14 * 60, -10 * 60, -11 * 60, 5 * 60 + 45};

namespace {

class FaultSim {
public:
    void Floods(bool on) { s_.floods = on; }
    explicit FaultSim(std::uint64_t seed) : s_(seed) {
        person_.TypesInto(host_, typed_);
        person_.on_clear_answered = [this] {
            away_.ClearAnswered();
            restart_.ClearAnswered();
            journal_.ClearAnswered();
        };
        person_.on_account_cleared = [this] {
            ++s_.result.accountClears;
            away_.Cleared();
            restart_.Cleared();
            journal_.Cleared();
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
    void ScheduleKill(bool power);
    void Kill(bool power = false);
    void PowerCut() { Kill(true); }
    // Every fault healed, the person away: what was asked must be done within a bound.
    void Liveness();
    // Runs the loop until `done` holds, in slices, at most `limit`; whether it held.
    bool RunWhile(const std::function<bool()>& done, Millis limit);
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
    JournalChecker journal_{s_, host_};
    PaceChecker pace_{s_, host_};
    HealedEndChecker healed_{s_, host_};
    DiskActor disk_{s_, [this] { PowerCut(); }};
    Millis exitAt_ = -1;
    // Events of the loop running, one inside another's wait: more than one is a handler waiting.
    int eventDepth_ = 0;
    platform::TimerId killTimer_[2] = {0, 0};
    // A kill that landed inside a handler's wait: the program is dead from that instant, and
    // what the disk held then is what the next start finds.
    bool killPending_ = false;
    // A kill aimed inside a wait: it lands as that many more events begin inside one.
    std::int64_t killInWaitIn_ = 0;
    bool powerInWait_ = false;
    std::unique_ptr<platform::sim::SimFileSystem> filesAtKill_;
    std::unique_ptr<platform::sim::SimProfile> profileAtKill_;
    Millis end_ = 0;
};

void FaultSim::Setup() {
    auto& rng = s_.rng;
    auto& world = s_.world;
    // Some seeds live far from UTC, shortly before the local day turns.
    if (s_.swarm.On("world: a time zone far from UTC")) {
        const std::int32_t zone = kFarZones[rng.Below(std::size(kFarZones))];
        // Within the hour before the local midnight: rows of one local day, a start on the next.
        const Millis timeOfDay = 23 * kHour + rng.Between(0, kHour - 60'000);
        world.loop.SetUtcOffsetMinutes(zone);
        world.loop.SetTimeOfDay(timeOfDay);
        s_.setup = "local time UTC" + std::string(zone < 0 ? "-" : "+") + std::to_string(std::abs(zone) / 60) + ":" +
                   (std::abs(zone) % 60 < 10 ? "0" : "") + std::to_string(std::abs(zone) % 60) + ", starting at " + std::to_string(timeOfDay / 60'000) + " min past midnight";
    } else {
        s_.setup = "local time UTC, 08:00";
    }
    if (rng.Chance(70)) files::WriteUserHandle(world.profile, world.desktop.Codec(), "Ann");
    if (rng.Chance(30)) world.host.SetTranscriptLimit(static_cast<std::size_t>(rng.Between(50, 400)));
    // Some runs begin with the machine set to start by itself, from an earlier run.
    if (const auto away = rng.Below(100); away < 50) {
        const bool byItself = away < 40;
        const int minutes = static_cast<int>(byItself ? rng.Between(1, 5) : rng.Between(1, 30));
        if (files::WriteSetting(s_.platform, files::SettingId::AwayStart, byItself).ok)
            files::WriteSetting(s_.platform, files::SettingId::AwayMinutes, minutes);
    }
    s_.program = std::make_unique<app::Program>(s_.platform, s_.forms);
    Hook();
    world.desktop.ObserveCalls([this](const platform::sim::SimDesktop::Call& c) { OnCall(c); },
                               [this](platform::Hwnd found) { calls_.Found(found); });
    s_.input.beforeReading = [this] { away_.Look(); };
    world.loop.ObserveEvents(
        [this] {
            ++eventDepth_;
            // A handler may show a box too (the recorder's "not kept on disk" inside the watcher's
            // tick), and the person answers it at their pace: the time they leave a box open is
            // theirs, as in a step of theirs, not the handler's. At the top level they answer at once.
            bounds_.Begin("a handler of the program's own", kOperationBound + kBoxesPerAct * s_.forms.boxDuration);
            away_.Look();
            if (killInWaitIn_ > 0 && eventDepth_ > 1 && --killInWaitIn_ == 0) Kill(powerInWait_);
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
    journal_.Restarted();
    pace_.Restarted();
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

void FaultSim::ScheduleKill(bool power) {
    // About once in two hours each as usual; this seed may have it more often, rarer, or never.
    const unsigned rate = s_.swarm.Weight(power ? "fault: power cut" : "fault: kill", 4);
    if (rate == 0) return;
    const Millis at = s_.Now() + s_.rng.Between(1, 8 * kHour / rate);
    if (at >= end_) return;
    killTimer_[power] = s_.world.loop.StartTimer(at - s_.Now(), [this, power] {
        s_.world.loop.StopTimer(killTimer_[power]);
        killTimer_[power] = 0;
        // Most of program time passes between events: half the kills are aimed at a moment
        // inside a handler's wait (a pause, a reply's wait, a box), the next few events in.
        if (eventDepth_ == 1 && s_.rng.Chance(50)) {
            killInWaitIn_ = s_.rng.Between(1, 20);
            powerInWait_ = power;
        } else {
            Kill(power);
        }
        ScheduleKill(power);
    });
}

void FaultSim::Kill(bool power) {
    killInWaitIn_ = 0;
    if (!s_.Live() || killPending_) return;
    // From its own timer the kill's event is one; from inside a wait, the event beginning there
    // is one: another running means a handler of the program is waiting.
    const bool inHandler = eventDepth_ > 1;
    // What the rooms heard until this instant is checked against the disk as it was.
    journal_.Look();
    pace_.Look();
    if (!s_.Live()) return;
    ++s_.result.kills;
    if (inHandler) ++s_.result.killsInHandler;
    s_.Trace(std::string(power ? "power cut" : "kill") + (inHandler ? ", inside a handler's wait" : ""));
    filesAtKill_ = std::make_unique<platform::sim::SimFileSystem>(s_.world.files);
    if (power) {
        ++s_.result.powerCuts;
        // The system may have written out some of what was not flushed; the rest is gone.
        filesAtKill_->PowerCut([this](const std::string&, std::size_t unflushed) {
            return s_.rng.Chance(50) ? 0 : static_cast<std::size_t>(s_.rng.Between(0, static_cast<std::int64_t>(unflushed)));
        });
    }
    profileAtKill_ = std::make_unique<platform::sim::SimProfile>(s_.world.profile);
    restart_.Killed(inHandler, power);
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
    journal_.Restarted();
    pace_.Restarted();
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
    journal_.Look();
    pace_.Look();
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
    journal_.Look();
    pace_.Look();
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
    // The healed end has begun: the actors are done.
    if (!s_.Live() || killPending_ || s_.Now() >= end_) return;
    auto& rng = s_.rng;
    auto& forms = s_.forms;
    host_.Prune();
    if (exitAt_ >= 0 && s_.Now() >= exitAt_) {
        exitAt_ = -1;
        return Exit(static_cast<int>(rng.Below(5)));
    }
    const Millis outerBoxes = forms.boxDuration;
    auto& sw = s_.swarm;
    const std::vector<unsigned> kinds = {forms.ModalUp() ? 0 : sw.Weight("actor: person", 45), sw.Weight("actor: host", 30),
                                         sw.Weight("actor: room", 25), sw.Weight("actor: disk", 4)};
    if (kinds[0] + kinds[1] + kinds[2] + kinds[3] == 0) return;
    const auto which = rng.Weighted(kinds);
    Actor* actor;
    Millis bound = 1;
    if (which == 0) {
        actor = &person_;
        const auto band = rng.Below(100);
        forms.boxDuration = band < 80 ? 0 : band < 95 ? rng.Between(100, 20'000) : rng.Between(60'000, 150'000);
        bound = kOperationBound + kBoxesPerAct * forms.boxDuration;
        ++s_.result.userActions;
    } else if (which == 1) {
        actor = &host_;
        ++s_.result.hostEvents;
    } else if (which == 2) {
        actor = &room_;
        ++s_.result.chatLines;
    } else {
        actor = &disk_;
        ++s_.result.diskFaults;
    }
    const std::vector<Act> acts = actor->Acts();
    std::vector<unsigned> weights;
    unsigned total = 0;
    for (const auto& a : acts) total += weights.emplace_back(sw.Weight(std::string(actor->Kind()) + " " + a.what, a.weight));
    if (total > 0) {
        const Act& act = acts[rng.Weighted(weights)];
        RunStep(actor->Kind(), act.what, bound, act.run);
    }
    // A step inside another's wait leaves the outer person's pace as it was.
    forms.boxDuration = outerBoxes;
}

void FaultSim::Exit(int how) {
    for (auto& timer : killTimer_)
        if (timer) s_.world.loop.StopTimer(std::exchange(timer, 0));
    RunStep("person:", "exits (" + std::to_string(how) + ")", kOperationBound, [this, how] { person_.Exit(how); });
}

bool FaultSim::RunWhile(const std::function<bool()>& done, Millis limit) {
    const Millis until = s_.Now() + limit;
    while (s_.Live() && !done()) {
        if (s_.Now() >= until) return false;
        calls_.NewSlice();
        s_.world.loop.RunUntil(std::min(until, s_.Now() + kSecond));
    }
    return s_.Live();
}

void FaultSim::Liveness() {
    auto& loop = s_.world.loop;
    for (auto& timer : killTimer_)
        if (timer) loop.StopTimer(std::exchange(timer, 0));
    killInWaitIn_ = 0;
    // A kill that landed in a wait is carried out, and whatever the person left up is answered.
    s_.forms.boxDuration = 0;
    if (!RunWhile([this] { return !killPending_ && !s_.forms.ModalUp(); }, 10 * 60 * kSecond) || !s_.program) return;
    s_.Trace("healed: the host answers, the disk writes");
    disk_.Heal();
    host_.Heal();
    s_.input.SetFailing(false);
    bool there = false;
    for (int tries = 0; tries < 12 && !there && s_.Live(); ++tries) {
        RunStep("person:", "heads for the AFK window", kOperationBound, [this, &there] { there = person_.TowardsAfk(); });
        RunWhile([] { return false; }, 2 * kSecond);
    }
    if (!s_.Live()) return;
    if (!there) return s_.Fail("healed: the person could not get to the AFK window in twelve acts");
    RunStep("person:", "leaves, the machine to start by itself", kOperationBound,
            [this] { person_.LeaveAway(end_ + 24 * kHour); });
    auto& p = *s_.program;
    if (!RunWhile([&p] { return view::AfkStartedByItself(p); }, kHealedStart)) {
        if (s_.Live()) s_.Fail("healed: the machine did not start by itself within " + std::to_string(kHealedStart) + " ms");
        return;
    }
    healed_.Begin();
    const Millis askedAt = s_.Now();
    const std::string tag = std::to_string(s_.result.livenessPhases);
    RunStep("host:", "healed: instant messages and \"/msg\" lines", kOperationBound, [&] {
        for (int i = 0; i < kHealedConversations; ++i) {
            const std::string from = "Healed" + tag + static_cast<char>('A' + i);
            host_.Deliver(from, "are you there?");
            healed_.Conversation(from, host_.Host().ConversationWith(from));
        }
        for (int i = 0; i < kHealedMessages; ++i) {
            const std::string who = "Leaver" + tag + static_cast<char>('A' + i);
            healed_.MessageLeft(who);
            room_.SayInFront(who, "/msg back soon " + who);
        }
    });
    if (!RunWhile([this] { return healed_.Done(); }, kHealedDone)) {
        if (!s_.Live()) return;
        // What stood in the way, for the story.
        std::string open;
        for (const platform::Hwnd w : host_.Documents())
            if (host_.Host().ReplyBoxOf(w) != platform::kNoWindow || conversations_.Known(w))
                open += " \"" + Shorten(s_.world.desktop.TextUtf8(w)) + "\"";
        s_.Fail("healed, " + std::to_string(kHealedDone) + " ms after the messages: " + healed_.Missing() + "; replies sent in all " +
                std::to_string(host_.Host().ImReplies().size()) + "; the reply timer " + (p.Away().Answering() ? "on" : "off") +
                ", Check1 " + std::to_string(static_cast<int>(p.Afk().Check1.Value())) + ", Text4 \"" + Shorten(p.Afk().Text4.Text()) +
                "\", Text1 \"" + Shorten(p.Afk().Text1.Text()) + "\"; conversation windows open:" + open);
        return;
    }
    s_.result.slowestHealed = std::max(s_.result.slowestHealed, s_.Now() - askedAt);
    RunStep("person:", "comes back", kOperationBound, [this] { person_.ComeBack(); });
    if (!RunWhile([&p] { return !view::AfkStartedByItself(p); }, kHealedStop)) {
        if (s_.Live()) s_.Fail("healed: the person came back and the machine that started by itself still runs " +
                               std::to_string(kHealedStop) + " ms later");
        return;
    }
    s_.Counted();
    if (!StartsWith(p.Afk().Text3.Text(), "Away: ")) return s_.Fail("healed: back, the AFK window says \"" + Shorten(p.Afk().Text3.Text()) + "\"");
    ++s_.result.livenessPhases;
}

FaultSimResult FaultSim::Run(Millis duration) {
    Setup();
    auto& loop = s_.world.loop;
    end_ = duration;
    if (s_.rng.Chance(15)) exitAt_ = s_.rng.Between(0, duration);
    ScheduleNext();
    ScheduleKill(false);
    ScheduleKill(true);
    while (s_.Live() && s_.Now() < end_) {
        calls_.NewSlice();
        loop.RunUntil(std::min(end_, s_.Now() + 1000));
    }
    if (s_.Live()) Liveness();
    if (s_.Live()) Exit(static_cast<int>(s_.rng.Below(4)));
    s_.result.programTime = s_.Now();
    s_.result.refusedWrites = s_.world.files.FailedWrites();
    s_.result.mix = s_.setup + "\n" + s_.swarm.Describe();
    exit_.Check();
    s_.program.reset();
    return s_.result;
}

}  // namespace

FaultSimResult RunFaultSim(std::uint64_t seed, Millis duration, bool floods) {
    FaultSim sim(seed);
    sim.Floods(floods);
    return sim.Run(duration);
}

}  // namespace gi::testing::fault
