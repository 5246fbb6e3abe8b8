#include "afk/Form3.h"

#include "app/Pictures.h"
#include "app/Program.h"
#include "hostkit/ChatLine.h"
#include "hostkit/ChatRoom.h"
#include "hostkit/InstantMessage.h"
#include "hostkit/Pause.h"
#include "hostkit/ProfileString.h"
#include "hostkit/WindowText.h"
#include "idlers/IdlerWindow.h"

namespace gi::afk {

namespace {

// Both timers run as often as the timer service allows.
constexpr platform::Millis kEveryTick = 1;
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

Form3::Form3(app::Program& program)
    : Form(program.Forms(), "Form3", {4500, 4800}, app::kAfkPicture),
      Timer1(program.Platform().loop, kEveryTick),
      Timer2(program.Platform().loop, kEveryTick),
      Chat1(program.Watcher()),
      program_(program) {
    idlers::WireFrame(program_, *this, Label3, SSCommand4, SSCommand2);
    SSCommand1.on_click = [this] { SSCommand1_Click(); };
    SSCommand3.on_click = [this] { SSCommand3_Click(); };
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
    auto& p = program_.Platform();
    const std::string handle = hostkit::ReadUserHandle(p.profile, p.codec);
    Send(hostkit::HeadingBody("Gryvël AFK Machine"));
    Send(">" + std::string(hostkit::kFollowOrnament) + " " + handle + " is AFK because");
    Send(">Type /msg and a short message to leave " + handle + " a message");
    Chat1.StartScan();
    Timer2.SetEnabled(true);
    if (Check1.Value() == 1) Timer1.SetEnabled(true);
}

void Form3::SSCommand3_Click() {
    Send(hostkit::HeadingBody("Gryvël AFK Machine Off"));
    Chat1.StopScan();
    Timer1.SetEnabled(false);
    Timer2.SetEnabled(false);
}

void Form3::Chat1_ChatMsg(const std::string& Screen_Name, const std::string& What_Said) {
    if (!IsMessage(What_Said)) return;
    List1.AddItem(Screen_Name);
    List2.AddItem(What_Said);
    Send(hostkit::kCreditBanner);
    Send(hostkit::FollowBody(Screen_Name + " your message was added"));
}

void Form3::Timer2_Timer() {
    if (Check1.Value() == 1) Timer1.SetEnabled(true);
    Timer2.Sleep(kQuietNap);
}

void Form3::Timer1_Timer() {
    if (replying_) return;
    auto& p = program_.Platform();
    // While there is nothing to answer the tick naps. When no window anywhere changed since a
    // search found nothing to answer, none can have appeared: the search is skipped, but still
    // made once a second in case a change went unreported.
    const std::uint64_t changes = p.windows.WindowChanges();
    const platform::Millis now = p.loop.Now();
    if (quiet_ && changes == changesWhenQuiet_ && now < nextSafetyLook_) {
        if (closing_ == platform::kNoWindow) Timer1.Sleep(kQuietNap);
        return;
    }
    const platform::Hwnd im = hostkit::FindIMWindow(p);
    // A conversation the host is still building (no reply box or send icon yet) is left for a
    // later tick: answering it now would type into nothing and then close it unanswered.
    if (im == platform::kNoWindow || im == closing_ || !hostkit::ImWindowReady(p.windows, im)) {
        if (im == platform::kNoWindow) closing_ = platform::kNoWindow;
        quiet_ = true;
        changesWhenQuiet_ = changes;
        nextSafetyLook_ = now + kSafetyLookMs;
        // With no conversation at all, nap; a close or a window being built will change soon.
        if (im == platform::kNoWindow) Timer1.Sleep(kQuietNap);
        return;
    }
    quiet_ = false;
    // Raised before the reply: RespondToIM already lets events run, ticks of this timer too.
    FlagUp busy(replying_);
    hostkit::RespondToIM(p, std::string(kAwayReplyPrefix) + Text1.Text());
    if (!p.windows.Answering(im)) return Timer1.Sleep(kQuietNap);  // not taken: answer it later, not close it
    hostkit::Pause(p.loop, kReplyPauseSeconds);
    const platform::Hwnd front = hostkit::FindIMWindow(p);
    if (front != platform::kNoWindow) {
        hostkit::CloseWindow(p.windows, front);
        closing_ = front;
    }
}

}  // namespace gi::afk
