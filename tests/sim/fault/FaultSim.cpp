#include "FaultSim.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FaultTexts.h"
#include "Prng.h"
#include "WindowKinds.h"
#include "afk/Form3.h"
#include "app/Program.h"
#include "forms/headless/HeadlessBackend.h"
#include "hostkit/ChatLine.h"
#include "hostkit/ProfileString.h"
#include "hostkit/platform/sim/SimWorld.h"
#include "idlers/Form4.h"
#include "idlers/Form5.h"
#include "idlers/Form6.h"
#include "idlers/Form7.h"
#include "idlers/Form8.h"
#include "shell/Form1.h"
#include "shell/Form2.h"
#include "shell/FrmSplash.h"

namespace gi::testing::fault {

using platform::Hwnd;
using platform::kNoWindow;
using platform::Millis;
using platform::sim::SimDesktop;
using platform::sim::SimHost;

namespace {

// The stated bounds, in program time. A person's act returns within an instant-message
// switch's two waits (30 s each) and some slack for the handlers that run inside them, plus
// the time the person leaves each of its boxes open (at most Change Handle's four: the menu, the
// input box, the box saying a refused handle was not stored, the box naming the new handle). A
// handler of the program's own (a timer's tick) returns within the same slack.
constexpr Millis kOperationBound = 75'000;
constexpr Millis kBoxesPerAct = 4;
// Window calls one slice of a second may make before the run counts as running away.
constexpr std::uint64_t kRunawayCalls = 2'000'000;
constexpr std::size_t kTraceSteps = 24;
constexpr const char* kAwayPrefix = "This is an Automated Message, I am currently away from the keyboard. Reason: ";

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool IsMsgLine(std::string_view said) {
    if (said.size() < 5) return false;
    for (std::size_t i = 0; i < 5; ++i) {
        char c = said[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != "/msg "[i]) return false;
    }
    return true;
}

// The host's windows never hold a NUL: what others say cannot carry one.
std::string NoNul(std::string text) {
    std::replace(text.begin(), text.end(), '\0', ' ');
    return text;
}

std::string Shorten(const std::string& text) {
    std::string out;
    for (char c : text.substr(0, 40)) out += (static_cast<unsigned char>(c) < 32) ? '.' : c;
    if (text.size() > 40) out += "...(" + std::to_string(text.size()) + ")";
    return out;
}

class FaultSim {
public:
    explicit FaultSim(std::uint64_t seed) : rng_(seed) { r_.seed = seed; }

    FaultSimResult Run(Millis duration);

private:
    // One conversation window as the driver made it and what happened in it.
    struct Conversation {
        std::string from;
        int incoming = 0;           // messages from the other side delivered
        int incomingAtReply = 0;    // as many as there were at the last reply
        int replies = 0;
        bool lastAutomated = false;  // the latest message from the other side is an away reply
        std::string handleAtReply;   // the stored handle when it was last answered
    };
    struct Act {
        unsigned weight;
        std::string what;
        std::function<void()> run;
    };
    // A step that is running: its start and the time its nested steps took.
    // An event that is running: its start, the time its nested events took, and its bound.
    struct Frame {
        Millis start;
        Millis nested;
        Millis bound;
        std::string what;
    };

    void Setup();
    void Fail(const std::string& what);
    void Trace(const std::string& what);
    void ScheduleNext();
    void Step();
    void RunStep(const std::string& kind, const std::string& what, Millis bound, const std::function<void()>& act);
    void CheckState();
    void OnCall(const SimDesktop::Call& call);
    void CheckAct(const SimDesktop::Call& call, std::uint64_t epoch);
    void CheckClose(Hwnd im);
    void OnReply(const platform::sim::ImReply& reply);
    void Exit(int how);
    void FinalChecks();
    void EndEvent();

    std::vector<Act> PersonActs();
    std::vector<Act> HostActs();
    std::vector<Act> RoomActs();
    void AddFormFrame(std::vector<Act>& acts, forms::Form& form, forms::CommandButton& back,
                      forms::CommandButton& minimise, const forms::Label& title);
    void AddIdler(std::vector<Act>& acts, idlers::IdlerWindow& w, forms::CommandButton& startStop);
    void Type(std::vector<Act>& acts, const std::string& name, forms::TextBox& box);
    void Menu(const std::string& area, const std::string& item);
    // The first start asks for the handle while the welcome window loads: the person's answer.
    void QueueFirstHandle();
    void Say(const std::string& name, const std::string& text);
    void DeliverIm(const std::string& from, const std::string& text);
    std::vector<Hwnd> Documents() const;
    void StartHost();
    void Prune();

    Prng rng_;
    FaultSimResult r_;
    platform::sim::SimWorld world_{"Ann"};
    forms::headless::HeadlessBackend forms_{world_.desktop, world_.loop};
    std::unique_ptr<app::Program> program_;

    SimHost* host_ = &world_.host;
    std::vector<std::unique_ptr<SimHost>> restarted_;
    bool hostUp_ = true;
    std::vector<SimHost::Room> rooms_;
    std::vector<Hwnd> documents_, modals_, uploads_, building_;
    std::map<Hwnd, Conversation> conversations_;

    std::deque<std::string> trace_;
    std::map<Hwnd, std::uint64_t> lastSeen_;
    // The recipient of the latest keyword the program entered: the switch that runs now.
    std::string switching_;
    std::map<std::string, int> clicking_;  // windows whose Start/Stop click is running
    std::vector<Frame> events_;
    int depth_ = 0;
    std::uint64_t sliceCalls_ = 0;
    bool menusMade_ = false;
    std::function<void()> armed_;
    std::string armedWhat_;
    std::uint64_t armedIn_ = 0;
    Millis exitAt_ = -1;
    Millis end_ = 0;

    std::vector<std::string> afkNames_, afkSaid_;
    std::size_t afkChecked_ = 0;
    std::string recorderLog_;
};

void FaultSim::Trace(const std::string& what) {
    trace_.push_back("t=" + std::to_string(world_.loop.Now()) + " d=" + std::to_string(depth_) + " " + what);
    if (trace_.size() > kTraceSteps) trace_.pop_front();
}

void FaultSim::Fail(const std::string& what) {
    if (!r_.ok) return;
    r_.ok = false;
    std::string text = "seed " + std::to_string(r_.seed) + ", step " + std::to_string(r_.steps) + ", t=" +
                       std::to_string(world_.loop.Now()) + " ms: " + what + "\nlast steps:\n";
    for (const auto& line : trace_) text += "  " + line + "\n";
    text += "replay: GI_FAULTSIM_SEED=" + std::to_string(r_.seed) + " sim_tests --gtest_filter=FaultSim.Replay";
    r_.failure = text;
}

void FaultSim::Setup() {
    if (rng_.Chance(70)) hostkit::WriteUserHandle(world_.profile, world_.desktop.Codec(), "Ann");
    if (rng_.Chance(30)) host_->SetTranscriptLimit(static_cast<std::size_t>(rng_.Between(50, 400)));
    program_ = std::make_unique<app::Program>(world_.platform, forms_);
    // Made now, without loading, so that what their scanners report can be followed.
    auto& afk = program_->Afk();
    afk.Chat1.on_chat_msg = [this, inner = afk.Chat1.on_chat_msg](const std::string& name, const std::string& said) {
        if (IsMsgLine(said)) {
            afkNames_.push_back(name);
            afkSaid_.push_back(said);
        }
        inner(name, said);
    };
    // The watcher hands a window every line it found in one event; each line's handling is an
    // operation of its own (the request idle pauses a second for each line it answers).
    auto& request = program_->Request();
    request.Chat1.on_chat_msg = [this, inner = request.Chat1.on_chat_msg](const std::string& name,
                                                                         const std::string& said) {
        events_.push_back({world_.loop.Now(), 0, kOperationBound, "the request idle's answer to one line"});
        inner(name, said);
        EndEvent();
    };
    auto& recorder = program_->Recorder();
    recorder.Chat1.on_chat_msg = [this, inner = recorder.Chat1.on_chat_msg](const std::string& name,
                                                                           const std::string& said) {
        recorderLog_ += "\r\n" + name + ":\t" + said;
        inner(name, said);
    };
    world_.desktop.ObserveCalls([this](const SimDesktop::Call& c) { OnCall(c); },
                                [this](Hwnd found) { lastSeen_[found] = world_.loop.EventsRun(); });
    host_->OnImReply([this](const platform::sim::ImReply& reply) { OnReply(reply); });
    world_.loop.ObserveEvents([this] { events_.push_back({world_.loop.Now(), 0, kOperationBound, "a handler of the program's own"}); },
                              [this] { EndEvent(); });
    rooms_.push_back(host_->OpenChatRoom("Lobby"));
    program_->Start();
}

void FaultSim::StartHost() {
    restarted_.push_back(std::make_unique<SimHost>(world_.desktop, "Ann"));
    host_ = restarted_.back().get();
    host_->OnImReply([this](const platform::sim::ImReply& reply) { OnReply(reply); });
    hostUp_ = true;
    rooms_.push_back(host_->OpenChatRoom("Lobby " + std::to_string(restarted_.size())));
    ++r_.hostRestarts;
}

void FaultSim::Prune() {
    auto& d = world_.desktop;
    std::erase_if(rooms_, [&](const SimHost::Room& room) { return !d.Exists(room.window); });
    for (auto* list : {&documents_, &modals_, &uploads_, &building_})
        std::erase_if(*list, [&](Hwnd w) { return !d.Exists(w); });
}

std::vector<Hwnd> FaultSim::Documents() const {
    if (!hostUp_) return {};
    return world_.desktop.ChildrenOf(host_->Area());
}

// ---------------------------------------------------------------------------------------------
// The checks made at every window call.

void FaultSim::OnCall(const SimDesktop::Call& call) {
    if (world_.loop.Quitting() || !r_.ok) return;
    ++r_.windowCalls;
    if (++sliceCalls_ > kRunawayCalls) Fail("runaway: more than " + std::to_string(kRunawayCalls) + " window calls without the clock moving on");
    if (armed_ && --armedIn_ == 0) {
        auto fault = std::move(armed_);
        armed_ = nullptr;
        ++r_.betweenCalls;
        Trace("between two calls (before " + std::string(call.name) + "): " + armedWhat_);
        fault();
    }
    const std::uint64_t epoch = world_.loop.EventsRun();
    if (call.acts) CheckAct(call, epoch);
    if (call.window != kNoWindow && world_.desktop.Exists(call.window)) lastSeen_[call.window] = epoch;
}

void FaultSim::CheckAct(const SimDesktop::Call& c, std::uint64_t epoch) {
    ++r_.checks;
    auto& d = world_.desktop;
    const std::string call = std::string(c.name) + "(" + std::to_string(c.message) + ", " + std::to_string(c.wParam) + ")";
    if (c.window == kNoWindow) {
        // A post to no window lands in the program's own queue.
        if (std::string_view(c.name) == "PostMessage") Fail(call + " to no window");
        return;
    }
    if (!d.Exists(c.window)) {
        const auto seen = lastSeen_.find(c.window);
        if (seen == lastSeen_.end() || seen->second < epoch)
            Fail(call + " to a window the host destroyed: its handle was kept while events ran, with no fresh look-up");
        return;
    }
    const WindowKind kind = KindOf(d, c.window);
    const auto expect = [&](bool ok, const std::string& why) {
        if (!ok) Fail(call + " to a " + KindName(kind) + " (" + d.ClassOf(c.window) + "): " + why);
    };
    const auto recipientOk = [&] {
        return !switching_.empty() && ComposerRecipient(d, c.window) == d.Codec().ToAnsi(switching_);
    };
    const std::string_view name = c.name;
    if (name == "SetWindowPos") return expect(kind == WindowKind::kProgramForm, "only the program's own forms are placed");
    if (name == "EnableWindow")
        return expect(kind == WindowKind::kFrame || kind == WindowKind::kUploadWindow, "only the frame and the upload window");
    if (name == "PostMessage") {
        if (c.message == platform::msg::kClose) {
            expect(kind == WindowKind::kImWindow || kind == WindowKind::kComposer, "closes only conversations and composers");
            if (kind == WindowKind::kImWindow) CheckClose(c.window);
            return;
        }
        return expect((c.message == platform::msg::kKeyDown || c.message == platform::msg::kKeyUp) && c.wParam == 32 &&
                          kind == WindowKind::kHostBoxButton,
                      "only the space bar to the host box's button");
    }
    switch (c.message) {
        case platform::msg::kSetText:
            if (kind == WindowKind::kChatInput)
                return expect(c.ansi.empty() || StartsWith(c.ansi, hostkit::kFontTag), "not a chat line: " + Shorten(std::string(c.ansi)));
            if (kind == WindowKind::kImReply) return expect(StartsWith(c.ansi, kAwayPrefix), "not an away reply");
            if (kind == WindowKind::kComposerMessage)
                return expect(c.ansi == "=)" && recipientOk(), "not the switch running, to its own recipient");
            if (kind == WindowKind::kKeywordBox) {
                switching_ = c.ansi == "aol://9293:$IM_ON" ? "$IM_ON" : c.ansi == "aol://9293:$IM_OFF" ? "$IM_OFF" : "";
                return expect(!switching_.empty(), "not the keyword of a switch: " + Shorten(std::string(c.ansi)));
            }
            if (KindOf(d, d.ParentOf(c.window)) == WindowKind::kImUnbuilt)
                return Fail(call + ": typed into a conversation window the host is still building");
            return expect(false, "text set into a window no operation names");
        case platform::msg::kChar:
            if (c.wParam == 13) return expect(kind == WindowKind::kChatInput || kind == WindowKind::kKeywordBox, "Enter");
            return expect(c.wParam == 32 && kind == WindowKind::kKeywordBox, "a character");
        case platform::msg::kLButtonDown:
        case platform::msg::kLButtonUp:
            if (kind == WindowKind::kComposerSend) return expect(recipientOk(), "a composer of another recipient");
            return expect(kind == WindowKind::kModalIcon || kind == WindowKind::kImSendIcon, "a click on an icon its operation does not name");
        case platform::msg::kSysCommand: return expect(kind == WindowKind::kProgramForm, "a drag of a window not the program's");
        default: return expect(false, "a message no operation sends");
    }
}

void FaultSim::CheckClose(Hwnd im) {
    ++r_.closes;
    const auto it = conversations_.find(im);
    if (it == conversations_.end()) return Fail("closed a conversation window the host never opened");
    const Conversation& c = it->second;
    if (c.replies == 0) return Fail("closed the conversation with " + Shorten(c.from) + " unanswered");
    if (c.incoming > c.incomingAtReply)
        Fail("closed the conversation with " + Shorten(c.from) + " holding a message that came after its answer");
}

void FaultSim::OnReply(const platform::sim::ImReply& reply) {
    if (world_.loop.Quitting() || !r_.ok) return;
    ++r_.replies;
    ++r_.checks;
    auto& c = conversations_[reply.window];
    // The program tells its own lines from the other side's by the stored handle: a handle changed
    // since the last answer makes that answer look like someone else's line, which may be answered.
    const std::string handle = hostkit::ReadUserHandle(world_.profile, world_.desktop.Codec());
    if (c.replies > 0 && c.incoming == c.incomingAtReply && handle == c.handleAtReply)
        Fail("answered the conversation with " + Shorten(c.from) + " twice with nothing new in it");
    if (c.lastAutomated) Fail("answered an automatic away reply from " + Shorten(c.from));
    ++c.replies;
    c.incomingAtReply = c.incoming;
    c.handleAtReply = handle;
}

// ---------------------------------------------------------------------------------------------
// The checks made after every step.

void FaultSim::CheckState() {
    if (!r_.ok || world_.loop.Quitting()) return;
    auto& p = *program_;
    const auto idler = [&](idlers::IdlerWindow& w, const forms::CommandButton& button) {
        ++r_.checks;
        if (!w.Loaded() || clicking_[w.Name()] > 0) return;
        if ((button.Caption() == "Stop") != w.Running())
            Fail(w.Name() + ": the button reads \"" + button.Caption() + "\" while its timer is " + (w.Running() ? "on" : "off"));
    };
    idler(p.ChatLink(), p.ChatLink().Command1);
    idler(p.Regular(), p.Regular().Command1);
    idler(p.Advertise(), p.Advertise().SSCommand1);
    idler(p.Request(), p.Request().SSCommand1);
    idler(p.Recorder(), p.Recorder().SSCommand1);
    for (idlers::IdlerWindow* w : {static_cast<idlers::IdlerWindow*>(&p.Request()), static_cast<idlers::IdlerWindow*>(&p.Recorder())}) {
        ++r_.checks;
        const bool scanning = w == &p.Request() ? p.Request().Chat1.Scanning() : p.Recorder().Chat1.Scanning();
        if (w->Loaded() && clicking_[w->Name()] == 0 && scanning != w->Running())
            Fail(w->Name() + ": its scanner is " + (scanning ? "on" : "off") + " while its timer is " + (w->Running() ? "on" : "off"));
    }
    if (menusMade_) {
        ++r_.checks;
        auto& menus = p.Menus();
        if ((menus.MNU_Noscroll().Caption() == shell::kNoScrollOn) != menus.Timer1.Enabled())
            Fail("no-scroll idle: the menu reads \"" + menus.MNU_Noscroll().Caption() + "\" while its timer is " +
                 (menus.Timer1.Enabled() ? "on" : "off"));
    }
    // The AFK lists: parallel, only growing, every "/msg" line its scanner reported once and in order.
    auto& afk = p.Afk();
    ++r_.checks;
    if (afk.List1.ListCount() != afkNames_.size() || afk.List2.ListCount() != afkSaid_.size()) {
        Fail("AFK lists hold " + std::to_string(afk.List1.ListCount()) + " and " + std::to_string(afk.List2.ListCount()) +
             " entries for " + std::to_string(afkNames_.size()) + " reported messages");
    } else if (afkChecked_ != afkNames_.size()) {
        if (afk.List1.Items() != afkNames_ || afk.List2.Items() != afkSaid_) Fail("AFK lists differ from the reported messages");
        afkChecked_ = afkNames_.size();
    }
    // The recorder's log: every reported line once, in order.
    ++r_.checks;
    const std::string& log = p.Recorder().Text1.Text();
    if (log.size() != recorderLog_.size() || (r_.steps % 256 == 0 && log != recorderLog_))
        Fail("the recorder's log (" + std::to_string(log.size()) + " bytes) is not the lines its scanner reported (" +
             std::to_string(recorderLog_.size()) + " bytes)");
}

// ---------------------------------------------------------------------------------------------
// Steps.

void FaultSim::RunStep(const std::string& kind, const std::string& what, Millis bound, const std::function<void()>& act) {
    if (!r_.ok || world_.loop.Quitting()) return;
    ++r_.steps;
    Trace(kind + " " + what);
    // The step is the event that runs it: its bound is the step's.
    if (!events_.empty()) {
        events_.back().bound = bound;
        events_.back().what = kind + " " + what;
    }
    ++depth_;
    act();
    --depth_;
    CheckState();
}

// Every event's own time (its nested events left out) stays within its bound: no wait of the
// program is unbounded, and a hung host costs each handler at most its calls' timeouts.
void FaultSim::EndEvent() {
    const Frame f = events_.back();
    events_.pop_back();
    const Millis elapsed = world_.loop.Now() - f.start;
    const Millis own = elapsed - f.nested;
    if (!events_.empty()) events_.back().nested += elapsed;
    if (!r_.ok || world_.loop.Quitting()) return;
    ++r_.checks;
    r_.longestStep = std::max(r_.longestStep, own);
    if (own > f.bound)
        Fail(f.what + " took " + std::to_string(own) + " ms of program time (nested events left out), over its bound of " +
             std::to_string(f.bound) + " ms");
}

void FaultSim::ScheduleNext() {
    Millis delay;
    const auto band = rng_.Below(100);
    if (band < 70) delay = rng_.Between(1, 1000);
    else if (band < 95) delay = rng_.Between(1000, 10'000);
    else delay = rng_.Between(10'000, 90'000);
    auto& loop = world_.loop;
    auto id = std::make_shared<platform::TimerId>(0);
    *id = loop.StartTimer(delay, [this, id] {
        world_.loop.StopTimer(*id);
        // The next is on its way before this one runs: steps keep coming inside its waits.
        if (world_.loop.Now() < end_) ScheduleNext();
        Step();
    });
}

void FaultSim::Step() {
    if (!r_.ok || world_.loop.Quitting()) return;
    Prune();
    if (exitAt_ >= 0 && world_.loop.Now() >= exitAt_) {
        exitAt_ = -1;
        return Exit(static_cast<int>(rng_.Below(5)));
    }
    const auto which = rng_.Below(100);
    const Millis outerBoxes = forms_.boxDuration;
    std::vector<Act> acts;
    std::string kind;
    Millis bound = 1;
    if (which < 45 && !forms_.ModalUp()) {
        acts = PersonActs();
        kind = "person:";
        const auto band = rng_.Below(100);
        forms_.boxDuration = band < 80 ? 0 : band < 95 ? rng_.Between(100, 20'000) : rng_.Between(60'000, 150'000);
        bound = kOperationBound + kBoxesPerAct * forms_.boxDuration;
        ++r_.userActions;
    } else if (which < 75) {
        acts = HostActs();
        kind = "host:";
        ++r_.hostEvents;
    } else {
        acts = RoomActs();
        kind = "room:";
        ++r_.chatLines;
    }
    if (acts.empty()) {
        forms_.boxDuration = outerBoxes;
        return;
    }
    std::vector<unsigned> weights;
    for (const auto& a : acts) weights.push_back(a.weight);
    const Act& act = acts[rng_.Weighted(weights)];
    RunStep(kind, act.what, bound, act.run);
    // A step inside another's wait leaves the outer person's pace as it was.
    forms_.boxDuration = outerBoxes;
}

// ---------------------------------------------------------------------------------------------
// What a person does.

namespace {
void ClickLabel(forms::Form& form, const forms::Label& label) {
    const auto& b = label.Bounds();
    form.MouseDown(forms::MouseButton::kLeft, b.left + b.width / 2, b.top + b.height / 2);
    form.MouseUp(forms::MouseButton::kLeft, b.left + b.width / 2, b.top + b.height / 2);
}
bool OnScreen(const forms::Form& form) {
    return form.Loaded() && form.Visible() && form.State() != forms::WindowState::kMinimized;
}
}  // namespace

void FaultSim::QueueFirstHandle() {
    const bool asks = !program_->Welcome().Loaded() &&
                      hostkit::ReadUserHandle(world_.profile, world_.desktop.Codec()).empty();
    if (asks && rng_.Chance(80)) forms_.AnswerInputBox(HandleText(rng_));
}

void FaultSim::Menu(const std::string& area, const std::string& item) {
    auto& welcome = program_->Welcome();
    const auto popups = forms_.Popups().size();
    forms_.ChooseInPopup(item);
    menusMade_ = true;
    ClickLabel(welcome, area == "idle" ? welcome.Label3 : welcome.Label4);
    if (forms_.Popups().size() <= popups) Fail("the " + area + " menu did not pop up");
}

void FaultSim::Type(std::vector<Act>& acts, const std::string& name, forms::TextBox& box) {
    acts.push_back({3, "types into " + name, [this, &box] {
                        std::string text = AnyText(rng_);
                        Trace("  text: " + Shorten(text));
                        box.TextFromUser(std::move(text));
                    }});
}

void FaultSim::AddFormFrame(std::vector<Act>& acts, forms::Form& form, forms::CommandButton& back,
                            forms::CommandButton& minimise, const forms::Label& title) {
    const std::string n = form.Name();
    acts.push_back({2, n + " Exit(Back)", [&back] { back.Click(); }});
    acts.push_back({1, n + " Minimize", [&minimise] { minimise.Click(); }});
    acts.push_back({1, n + " drag", [&form, &title] { ClickLabel(form, title); }});
    acts.push_back({1, n + " close request", [&form] { form.Unload(); }});
}

void FaultSim::AddIdler(std::vector<Act>& acts, idlers::IdlerWindow& w, forms::CommandButton& startStop) {
    acts.push_back({8, w.Name() + " " + startStop.Caption(), [this, &w, &startStop] {
                        ++clicking_[w.Name()];
                        startStop.Click();
                        --clicking_[w.Name()];
                    }});
}

std::vector<FaultSim::Act> FaultSim::PersonActs() {
    std::vector<Act> acts;
    auto& p = *program_;
    auto& splash = p.Splash();
    if (OnScreen(splash)) {
        acts.push_back({5, "splash key", [this, &splash] {
                            QueueFirstHandle();
                            splash.KeyPress();
                        }});
        acts.push_back({5, "splash click", [this, &splash] {
                            QueueFirstHandle();
                            splash.MouseDown(forms::MouseButton::kLeft, 10, 10);
                            splash.MouseUp(forms::MouseButton::kLeft, 10, 10);
                        }});
    }
    auto& welcome = p.Welcome();
    if (OnScreen(welcome)) {
        static const std::vector<std::string> idle = {"MNU_IDLEOPTON", "mnu_chatlink",    "mnu_regular",   "MNU_Noscroll",
                                                      "mnu_advertise", "mnu_requestidle", "Mnu_Chatrecord", ""};
        static const std::vector<std::string> misc = {"MNU_Imson", "Mnu_Imsoff", "mnu_line3", "mnu_changehandle", "mnu_upchat",
                                                      "mnu_unupchat", "mnu_about", "mnu_greetz", ""};
        for (const auto& item : idle)
            acts.push_back({3, "Idle Options > " + (item.empty() ? "(dismissed)" : item), [this, item] { Menu("idle", item); }});
        for (const auto& item : misc) {
            acts.push_back({item == "mnu_changehandle" ? 2u : 1u, "Misc options > " + (item.empty() ? "(dismissed)" : item),
                            [this, item] {
                                if (item == "mnu_changehandle" && rng_.Chance(75)) {
                                    std::string handle = HandleText(rng_);
                                    Trace("  handle: " + Shorten(handle));
                                    forms_.AnswerInputBox(std::move(handle));
                                }
                                Menu("misc", item);
                            }});
        }
        for (const forms::Label* l : {&welcome.Label1, &welcome.Label2, &welcome.Label3, &welcome.Label4})
            acts.push_back({1, "hover " + l->Name(), [&welcome, l] {
                                const auto& b = l->Bounds();
                                welcome.MouseMove(b.left + b.width / 2, b.top + b.height / 2);
                            }});
        acts.push_back({1, "welcome minimise", [&welcome] { ClickLabel(welcome, welcome.Label6); }});
        acts.push_back({1, "welcome drag", [&welcome] { ClickLabel(welcome, welcome.Label1); }});
    }
    if (auto& w = p.Afk(); OnScreen(w)) {
        AddFormFrame(acts, w, w.SSCommand2, w.SSCommand4, w.Label3);
        Type(acts, "Form3.Text1", w.Text1);
        acts.push_back({4, "Form3 Respond to IMs", [&w] { w.Check1.Click(); }});
        acts.push_back({5, "Form3 Start", [&w] { w.SSCommand1.Click(); }});
        acts.push_back({3, "Form3 Stop", [&w] { w.SSCommand3.Click(); }});
    }
    if (auto& w = p.ChatLink(); OnScreen(w)) {
        AddFormFrame(acts, w, w.SSCommand1, w.SSCommand2, w.Label3);
        AddIdler(acts, w, w.Command1);
        Type(acts, "Form4.Text1", w.Text1);
        Type(acts, "Form4.Text2", w.Text2);
    }
    if (auto& w = p.Regular(); OnScreen(w)) {
        AddFormFrame(acts, w, w.SSCommand1, w.SSCommand2, w.Label4);
        AddIdler(acts, w, w.Command1);
        Type(acts, "Form5.Text1", w.Text1);
        Type(acts, "Form5.Text2", w.Text2);
    }
    if (auto& w = p.Advertise(); OnScreen(w)) {
        AddFormFrame(acts, w, w.SSCommand3, w.SSCommand2, w.Label2);
        AddIdler(acts, w, w.SSCommand1);
    }
    if (auto& w = p.Request(); OnScreen(w)) {
        AddFormFrame(acts, w, w.SSCommand3, w.SSCommand2, w.Label3);
        AddIdler(acts, w, w.SSCommand1);
        Type(acts, "Form7.Text1", w.Text1);
        Type(acts, "Form7.Text2", w.Text2);
    }
    if (auto& w = p.Recorder(); OnScreen(w)) {
        AddFormFrame(acts, w, w.SSCommand5, w.SSCommand4, w.Label1);
        AddIdler(acts, w, w.SSCommand1);
        acts.push_back({2, "Form8 Save", [this, &w] {
                            if (rng_.Chance(80)) {
                                std::string name = rng_.Chance(10) ? std::string() : SaveName(rng_);
                                Trace("  file: " + Shorten(name));
                                forms_.AnswerInputBox(std::move(name));
                            }
                            w.SSCommand2.Click();
                        }});
        acts.push_back({1, "Form8 Copy", [&w] { w.SSCommand3.Click(); }});
    }
    // Restoring from the taskbar, and a second start of the program.
    for (forms::Form* f : std::initializer_list<forms::Form*>{&p.Welcome(), &p.Afk(), &p.ChatLink(), &p.Regular(),
                                                              &p.Advertise(), &p.Request(), &p.Recorder()})
        if (f->Loaded() && f->Visible() && f->State() == forms::WindowState::kMinimized)
            acts.push_back({3, "restore " + f->Name(), [f] { f->BringForward(); }});
    acts.push_back({1, "second start", [this] { program_->ComeForward(); }});
    return acts;
}

// ---------------------------------------------------------------------------------------------
// What the host does.

void FaultSim::DeliverIm(const std::string& from, const std::string& text) {
    const Hwnd open = host_->ConversationWith(from);
    if (open != kNoWindow && std::find(building_.begin(), building_.end(), open) != building_.end()) return;
    const auto im = host_->DeliverInstantMessage(from, text);
    auto& c = conversations_[im.window];
    c.from = from;
    ++c.incoming;
    c.lastAutomated = StartsWith(text, "This is an Automated Message");
}

std::vector<FaultSim::Act> FaultSim::HostActs() {
    std::vector<Act> acts;
    auto& d = world_.desktop;
    if (!hostUp_) {
        acts.push_back({1, "starts again", [this] { StartHost(); }});
        acts.push_back({1, "stays down", [] {}});
        return acts;
    }
    const auto docs = Documents();
    acts.push_back({4, "opens a room", [this] {
                        if (rooms_.size() < 4) rooms_.push_back(host_->OpenChatRoom("Room " + std::to_string(rng_.Below(100))));
                    }});
    if (!rooms_.empty()) acts.push_back({3, "closes a room", [this, &d] { d.Destroy(rng_.Pick(rooms_).window); }});
    if (!docs.empty()) acts.push_back({6, "brings a window forward", [this, &d, docs] { d.BringToFront(rng_.Pick(docs)); }});
    acts.push_back({2, "opens a document", [this] { documents_.push_back(host_->OpenDocument("News")); }});
    if (!documents_.empty()) acts.push_back({2, "closes a document", [this, &d] { d.Destroy(rng_.Pick(documents_)); }});
    acts.push_back({10, "an instant message", [this] {
                        const std::string from = ScreenName(rng_);
                        Trace("  from " + Shorten(from));
                        DeliverIm(from, NoNul(AnyText(rng_)));
                    }});
    acts.push_back({2, "an automatic away reply", [this] {
                        DeliverIm(ScreenName(rng_), "This is an Automated Message, I am currently away. Reason: lunch");
                    }});
    acts.push_back({1, "a conversation window with too few icons", [this] {
                        const auto im = host_->ReceiveInstantMessage(rng_.Chance(50) ? "Odd" : "Odd2", "hi", "",
                                                                     static_cast<int>(rng_.Between(0, 8)));
                        conversations_[im.window] = {"Odd", 1, 0, 0, false, {}};
                    }});
    acts.push_back({1, "a conversation window with a leading mark", [this] {
                        const auto im = host_->ReceiveInstantMessage("Lead", "hi", rng_.Chance(50) ? " *" : ">>>");
                        conversations_[im.window] = {"Lead", 1, 0, 0, false, {}};
                    }});
    acts.push_back({4, "begins building a conversation window", [this] {
                        const std::string from = ScreenName(rng_);
                        if (host_->ConversationWith(from) != kNoWindow) return;
                        const std::string text = rng_.Chance(80) ? NoNul(AnyText(rng_)) : std::string();
                        const auto im = host_->BeginInstantMessage(from, text);
                        building_.push_back(im.window);
                        conversations_[im.window] = {from, text.empty() ? 0 : 1, 0, 0, false, {}};
                    }});
    if (!building_.empty())
        acts.push_back({12, "builds on a conversation window", [this] {
                            const Hwnd w = rng_.Pick(building_);
                            if (host_->BuildInstantMessage(w)) std::erase(building_, w);
                        }});
    std::vector<Hwnd> ims;
    for (Hwnd w : docs)
        if (conversations_.count(w)) ims.push_back(w);
    if (!ims.empty()) {
        acts.push_back({4, "a conversation closed by hand", [this, &d, ims] { d.Destroy(rng_.Pick(ims)); }});
        acts.push_back({4, "another message in an open conversation", [this, ims] {
                            const Hwnd w = rng_.Pick(ims);
                            if (std::find(building_.begin(), building_.end(), w) != building_.end()) return;
                            DeliverIm(conversations_[w].from, NoNul(AnyText(rng_)));
                        }});
    }
    acts.push_back({2, "changes how composers behave", [this] {
                        host_->SetComposerIcons(rng_.Chance(80) ? 9 : static_cast<int>(rng_.Between(0, 8)));
                        const auto open = rng_.Below(10);
                        host_->SetComposerOpenDelay(open < 6 ? 0 : open < 9 ? rng_.Between(10, 5'000) : rng_.Between(31'000, 60'000));
                        const auto send = rng_.Below(10);
                        host_->SetComposerSendDelay(send < 7 ? 0 : send < 9 ? rng_.Between(10, 5'000) : rng_.Between(31'000, 60'000));
                        host_->SetSendOutcome(rng_.Chance(70) ? SimHost::SendOutcome::CloseComposer : SimHost::SendOutcome::ShowMessageBox);
                    }});
    if (const Hwnd composer = host_->CurrentComposer())
        acts.push_back({2, "a composer closed by hand", [&d, composer] { d.Destroy(composer); }});
    acts.push_back({1, "shows its message box", [this] { host_->ShowMessageBox(); }});
    if (const Hwnd box = host_->CurrentMessageBox()) acts.push_back({2, "its box dismissed by hand", [&d, box] { d.Destroy(box); }});
    acts.push_back({2, "opens a modal window", [this] { modals_.push_back(host_->OpenModal(static_cast<int>(rng_.Between(0, 3)))); }});
    if (!modals_.empty()) acts.push_back({2, "closes a modal window", [this, &d] { d.Destroy(rng_.Pick(modals_)); }});
    acts.push_back({1, "opens an upload window", [this] { uploads_.push_back(host_->OpenUploadWindow(rng_.Chance(70))); }});
    if (!uploads_.empty()) acts.push_back({1, "closes an upload window", [this, &d] { d.Destroy(rng_.Pick(uploads_)); }});
    acts.push_back({2, "hangs", [this, &d] {
                        const Millis hang = rng_.Chance(90) ? rng_.Between(200, 15'000) : rng_.Between(30'000, 90'000);
                        Trace("  for " + std::to_string(hang) + " ms");
                        ++r_.hangs;
                        d.Hang(host_->Frame(), hang);
                    }});
    acts.push_back({1, "exits", [this, &d] {
                        d.Destroy(host_->Frame());
                        hostUp_ = false;
                    }});
    acts.push_back({1, "trims its transcripts", [this] {
                        host_->SetTranscriptLimit(rng_.Chance(50) ? 0 : static_cast<std::size_t>(rng_.Between(20, 400)));
                    }});
    // Something the host does between two calls of the program, a few calls from now.
    if (!armed_) {
        acts.push_back({8, "arms a change between two calls", [this, &d, docs, ims] {
                            armedIn_ = rng_.Between(1, 40);
                            switch (rng_.Below(5)) {
                                case 0:
                                    if (ims.empty()) return;
                                    armedWhat_ = "a conversation closed by hand";
                                    armed_ = [&d, w = rng_.Pick(ims)] { d.Destroy(w); };
                                    break;
                                case 1:
                                    if (rooms_.empty()) return;
                                    armedWhat_ = "a room closed";
                                    armed_ = [&d, w = rng_.Pick(rooms_).window] { d.Destroy(w); };
                                    break;
                                case 2:
                                    if (docs.empty()) return;
                                    armedWhat_ = "a window brought forward";
                                    armed_ = [&d, w = rng_.Pick(docs)] { d.BringToFront(w); };
                                    break;
                                case 3:
                                    armedWhat_ = "a composer closed";
                                    armed_ = [this, &d] {
                                        if (hostUp_) d.Destroy(host_->CurrentComposer());
                                    };
                                    break;
                                default:
                                    armedWhat_ = "an instant message arrives";
                                    armed_ = [this] {
                                        if (hostUp_) DeliverIm("Quick", "between two calls");
                                    };
                                    break;
                            }
                        }});
    }
    return acts;
}

void FaultSim::Say(const std::string& name, const std::string& text) {
    if (rooms_.empty()) return;
    // Mostly into the room in front, where the program watches.
    Hwnd room = rooms_.front().window;
    for (Hwnd w : Documents())
        if (std::any_of(rooms_.begin(), rooms_.end(), [w](const SimHost::Room& r) { return r.window == w; })) {
            room = w;
            break;
        }
    if (rng_.Chance(15)) room = rng_.Pick(rooms_).window;
    host_->Say(room, name, NoNul(text));
}

std::vector<FaultSim::Act> FaultSim::RoomActs() {
    std::vector<Act> acts;
    if (!hostUp_ || rooms_.empty()) return acts;
    acts.push_back({12, "someone says a line", [this] { Say(ScreenName(rng_), OrdinaryText(rng_)); }});
    acts.push_back({6, "someone leaves a /msg", [this] { Say(ScreenName(rng_), (rng_.Chance(80) ? "/msg " : "/MSG ") + AnyText(rng_)); }});
    acts.push_back({4, "someone says a hostile line", [this] {
                        const std::string name = ScreenName(rng_);
                        const std::string text = HostileText(rng_);
                        Trace("  " + Shorten(name) + ": " + Shorten(text));
                        Say(name, text);
                    }});
    acts.push_back({3, "someone answers the request", [this] { Say(ScreenName(rng_), program_->Request().Text2.Text()); }});
    acts.push_back({1, "a flood", [this] {
                        const auto n = rng_.Between(10, 200);
                        Trace("  of " + std::to_string(n) + " lines");
                        for (std::int64_t i = 0; i < n; ++i)
                            Say(ScreenName(rng_), rng_.Chance(30) ? "/msg flood " + std::to_string(i) : AnyText(rng_));
                    }});
    return acts;
}

// ---------------------------------------------------------------------------------------------
// The end.

void FaultSim::Exit(int how) {
    auto& p = *program_;
    RunStep("person:", "exits (" + std::to_string(how) + ")", kOperationBound, [&] {
        forms_.boxDuration = 0;
        if (!p.Welcome().Loaded() || how == 4) {
            if (p.Splash().Visible()) p.Splash().Unload();
            else p.Afk().SessionEnding();
            return;
        }
        if (how == 0) ClickLabel(p.Welcome(), p.Welcome().Label5);
        else if (how == 1) {
            forms_.ChooseInPopup("mnu_Exit");
            menusMade_ = true;
            ClickLabel(p.Welcome(), p.Welcome().Label4);
        } else if (how == 2) p.Welcome().Unload();
        else p.Welcome().SessionEnding();
    });
}

void FaultSim::FinalChecks() {
    if (!r_.ok) return;
    auto& loop = world_.loop;
    ++r_.checks;
    if (!loop.Quitting()) return Fail("the program did not end on Exit");
    r_.exited = true;
    if (loop.ActiveTimers() != 0) return Fail(std::to_string(loop.ActiveTimers()) + " timers outlive Exit");
    const auto calls = r_.windowCalls;
    const auto events = loop.EventsRun();
    const auto desktopCalls = world_.desktop.Calls();
    loop.RunUntil(loop.Now() + 3'600'000);
    loop.Run();
    if (loop.EventsRun() != events || world_.desktop.Calls() != desktopCalls || r_.windowCalls != calls)
        Fail("the program went on after Exit");
    if (program_->Recorder().Text1.Text() != recorderLog_) Fail("the recorder's log is not the lines its scanner reported");
}

FaultSimResult FaultSim::Run(Millis duration) {
    Setup();
    auto& loop = world_.loop;
    end_ = duration;
    if (rng_.Chance(15)) exitAt_ = rng_.Between(0, duration);
    ScheduleNext();
    while (r_.ok && !loop.Quitting() && loop.Now() < end_) {
        sliceCalls_ = 0;
        loop.RunUntil(std::min(end_, loop.Now() + 1000));
    }
    if (r_.ok && !loop.Quitting()) Exit(static_cast<int>(rng_.Below(4)));
    r_.programTime = loop.Now();
    FinalChecks();
    program_.reset();
    return r_;
}

}  // namespace

FaultSimResult RunFaultSim(std::uint64_t seed, Millis duration) {
    FaultSim sim(seed);
    return sim.Run(duration);
}

}  // namespace gi::testing::fault
