#include "afk/Form3.h"

#include <algorithm>

#include "frame/FeatureFrame.h"
#include "frame/Pictures.h"
#include "frame/Program.h"
#include "hostkit/ChatLine.h"
#include "hostkit/ChatRoom.h"
#include "hostkit/ImConversation.h"
#include "hostkit/InstantMessage.h"
#include "hostkit/Pause.h"
#include "hostkit/ProfileString.h"
#include "hostkit/WindowText.h"

namespace gi::afk {

namespace {

// Both timers run as often as the timer service allows.
constexpr platform::Millis kEveryTick = 1;
// Timer2 only waits for Check1 to be ticked, and a tick of the box wakes it: its naps can be long.
constexpr platform::Millis kBoxWatchNap = 10'000;
// How long an answered window stays open before it is closed.
constexpr std::int32_t kReplyPauseSeconds = 3;

// Only the first five characters decide, so lower-casing them as ASCII is enough: the rest of
// the line may be anything, in any script.
bool IsMessage(std::string_view said) {
    constexpr std::string_view kPrefix = "/msg ";
    if (said.size() < kPrefix.size()) return false;
    for (std::size_t i = 0; i < kPrefix.size(); ++i) {
        char c = said[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kPrefix[i]) return false;
    }
    return true;
}

// Clears a flag when the scope ends, however it ends.
class FlagUp {
public:
    explicit FlagUp(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagUp() { flag_ = false; }
    FlagUp(const FlagUp&) = delete;
    FlagUp& operator=(const FlagUp&) = delete;

private:
    bool& flag_;
};

}  // namespace

Form3::Form3(frame::Program& program)
    : Form(program.Forms(), "Form3", {4500, 5760}, frame::kAfkPicture),
      Timer1(program.Platform().loop, kEveryTick),
      Timer2(program.Platform().loop, kEveryTick),
      Chat1(program.Watcher()),
      program_(program),
      away_(program.Platform(), Check2, Text2, Text3,
            {.start = [this] { SSCommand1_Click(); },
             .stop = [this] { SSCommand3_Click(); },
             .tally = [this] { return AwayWatch::Tally{List1.ListCount(), answered_}; },
             .bringForward = [this] { ComeForward(); }}),
      conversations_(program.Platform().windows, program.Platform().loop) {
    frame::WireFrame(program_, *this, Label3, SSCommand4, SSCommand2);
    Text3.SetReadOnly(true);
    // Uncaptioned on the window: named for screen readers.
    List2.SetReaderName("Messages");
    Text3.SetReaderName("While you were away");
    SSCommand1.on_click = [this] { SSCommand1_Click(); };
    SSCommand3.on_click = [this] { SSCommand3_Click(); };
    // Start announces the absence in the room each time it is pressed, and the box below the
    // reason decides whether IMs are answered: Enter after the reason goes on to that box
    // instead of starting at once.
    Text1.on_enter = [this] { Focus(Check1); };
    Chat1.on_chat_msg = [this](const std::string& name, const std::string& said) { Chat1_ChatMsg(name, said); };
    Timer1.on_timer = [this] { Timer1_Timer(); };
    Timer2.on_timer = [this] { Timer2_Timer(); };
    // The watch naps between ticks; a tick of the box is what it waits for, so it wakes it.
    Check1.on_click = [this] { Timer2.Wake(); };
}

void Form3::Send(std::string_view body) {
    hostkit::ChatSend(program_.Platform().windows, hostkit::StyledChatLine(body));
}

void Form3::SSCommand1_Click() {
    away_.Started();
    auto& p = program_.Platform();
    const std::string handle = hostkit::ReadUserHandle(p.profile, p.codec);
    Send(hostkit::HeadingBody("Gryvël AFK Machine"));
    Send(">" + std::string(hostkit::kFollowOrnament) + " " + handle + " is AFK because");
    Send(">Type /msg and a short message to leave " + handle + " a message");
    Chat1.StartScan();
    Timer2.SetEnabled(true);
    if (Check1.Value() == forms::kTicked) Timer1.SetEnabled(true);
}

void Form3::SSCommand3_Click() {
    away_.Stopped();
    Send(hostkit::HeadingBody("Gryvël AFK Machine Off"));
    Chat1.StopScan();
    Timer1.SetEnabled(false);
    Timer2.SetEnabled(false);
}

void Form3::ComeForward() {
    // Shown as the menu shows it, in place of the welcome window, if it went back there.
    if (!Visible()) program_.OpenFromWelcome(*this);
    BringForward();
}

void Form3::Chat1_ChatMsg(const std::string& Screen_Name, const std::string& What_Said) {
    if (!IsMessage(What_Said)) return;
    List1.AddItem(Screen_Name);
    List2.AddItem(What_Said);
    Send(hostkit::kCreditBanner);
    Send(hostkit::FollowBody(Screen_Name + " your message was added"));
}

void Form3::Timer2_Timer() {
    if (Check1.Value() == forms::kTicked) Timer1.SetEnabled(true);
    Timer2.Sleep(kBoxWatchNap);
}

void Form3::Timer1_Timer() {
    if (replying_) return;
    if (unchecked_ != platform::kNoWindow) return CheckAnswered();
    if (!conversations_.LookDue()) return Rest();
    const platform::Hwnd im = ConversationToAnswer();
    if (im == platform::kNoWindow) {
        conversations_.FoundNothing(!passedOver_.empty());
        return Rest();
    }
    conversations_.FoundOne();
    Answer(im);
}

void Form3::Rest() {
    if (const platform::Millis nap = conversations_.Nap()) Timer1.Sleep(nap);
}

platform::Hwnd Form3::ConversationToAnswer() {
    auto& p = program_.Platform();
    const auto windows = hostkit::IMWindows(p);
    const auto open = [&windows](platform::Hwnd w) { return std::find(windows.begin(), windows.end(), w) != windows.end(); };
    // What this walk no longer sees has closed; a handle the platform gives again later is a
    // new window and starts afresh.
    std::erase_if(closing_, [&](platform::Hwnd w) { return !open(w); });
    std::erase_if(passedOver_, [&](const auto& entry) { return !open(entry.first); });
    conversations_.LookBegins(!closing_.empty());
    std::string handle;
    bool handleRead = false;
    for (const platform::Hwnd im : windows) {
        if (std::find(closing_.begin(), closing_.end(), im) != closing_.end()) continue;
        // A conversation the host is still building (no reply box or send icon yet) is left for
        // a later tick: answering it now would type into nothing and then close it unanswered.
        const platform::Hwnd box = hostkit::ConversationBox(p.windows, im);
        if (box == platform::kNoWindow) {
            conversations_.WindowOnItsWay();
            continue;
        }
        // A window passed over costs two calls a look until its conversation grows.
        const int length = p.windows.WindowTextLength(box);
        const auto passed = passedOver_.find(im);
        if (passed != passedOver_.end() && passed->second == length) continue;
        if (!hostkit::ImWindowReady(p.windows, im)) {
            conversations_.WindowOnItsWay();
            continue;
        }
        // The handle is read afresh, as every user of it does, but only once a conversation is
        // about to be read: the idle path makes no profile read.
        if (!handleRead) {
            handle = hostkit::ReadUserHandle(p.profile, p.codec);
            handleRead = true;
        }
        auto incoming = hostkit::ReadIncomingMessages(p.windows, im, handle);
        // A read a hung host refused looks like an empty conversation: it may hold an away
        // reply, so it is neither answered nor passed over until the host answers again.
        if (!p.windows.Answering(im)) {
            conversations_.WindowOnItsWay();
            continue;
        }
        if (!incoming.empty() && hostkit::IsAutomatedReply(incoming.back())) {
            passedOver_[im] = length;
            continue;
        }
        passedOver_.erase(im);
        answeredIncoming_ = std::move(incoming);
        return im;
    }
    return platform::kNoWindow;
}

void Form3::Answer(platform::Hwnd im) {
    auto& p = program_.Platform();
    // Raised before the reply: RespondToIM already lets events run, ticks of this timer too.
    FlagUp busy(replying_);
    hostkit::RespondToIM(p, im, std::string(kAwayReplyPrefix) + Text1.Text());
    // Not taken: answered later, not closed.
    if (!p.windows.Answering(im)) return Timer1.Sleep(hostkit::ConversationWatcher::kHostRetryNap);
    ++answered_;
    hostkit::Pause(p.loop, kReplyPauseSeconds);
    // The answered window is closed if it is still there: a window in front of it now is
    // another conversation, and waits for a later tick. One that got a new message during the
    // pause stays open too; a later tick reads it like any other. (The other side's away reply
    // may be word for word ours, so messages are counted, not compared.)
    unchecked_ = im;
    CheckAnswered();
}

void Form3::CheckAnswered() {
    auto& p = program_.Platform();
    const platform::Hwnd im = unchecked_;
    if (!hostkit::IsIMWindow(p, im)) {
        unchecked_ = platform::kNoWindow;
        return;
    }
    const auto after = hostkit::ReadIncomingMessages(p.windows, im, hostkit::ReadUserHandle(p.profile, p.codec));
    // A read the host did not answer says nothing of what came meanwhile: the window is neither
    // closed nor answered again until a read is answered.
    if (!p.windows.Answering(im)) return Timer1.Sleep(hostkit::ConversationWatcher::kHostRetryNap);
    unchecked_ = platform::kNoWindow;
    if (after.size() > answeredIncoming_.size()) return;
    hostkit::CloseWindow(p.windows, im);
    closing_.push_back(im);
}

}  // namespace gi::afk
