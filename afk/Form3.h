#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "afk/AwayWatch.h"
#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/TextBox.h"
#include "forms/Timer.h"
#include "frame/Fonts.h"
#include "hostkit/ChatScanner.h"
#include "hostkit/ConversationWatcher.h"
#include "hostkit/platform/Hwnd.h"

namespace gi::frame {
class Program;
}

namespace gi::afk {

// The text every automatic reply begins with; the reason in Text1 follows it directly.
inline constexpr std::string_view kAwayReplyPrefix =
    "This is an Automated Message, I am currently away from the keyboard. Reason: ";

// The Chat/IM AFK machine. Start announces the user's absence in the room and starts
// collecting "/msg " lines into List1 (senders) and List2 (the lines as said); with Check1
// ticked, Timer1 answers each instant-message window once and closes it after a pause.
//
// The scanner and the two timers are the whole running state; what the reply tick remembers
// of the host's windows only spares it work and repeats. Only one reply tick runs at a time:
// ticks that fall due while one is in its pause return at once. After the pause the tick closes
// the window it answered, not whichever is in front then, so a conversation that arrived
// meanwhile waits for a later tick instead of being closed unread. A window whose last message
// is itself an automatic away reply is left open for the user and passed over, and the ones
// behind it are answered: two away users' machines never answer each other for ever. Closing
// is only a request that the host carries out when it gets to it, so windows asked to close are
// passed over while they are still there.
class Form3 final : public forms::Form {
public:
    explicit Form3(frame::Program& program);

    forms::Label Label3{*this, "Label3", {120, 120, 4260, 375}};
    forms::Label Label2{*this, "Label2", {240, 600, 1500, 255}, "Reason AFK"};
    forms::TextBox Text1{*this, "Text1", {240, 855, 4020, 285}};
    forms::CheckBox Check1{*this, "Check1", {240, 1260, 2400, 255}, "Respond to IMs",
                           "You must Click this before clicking Start"};
    // Ticked, the machine starts by itself after Text2's minutes without input (AwayWatch).
    forms::CheckBox Check2{*this, "Check2", {240, 1575, 4020, 255}, "Start by itself when I am away for",
                           "When you come back, the first key or mouse move stops it again"};
    forms::TextBox Text2{*this, "Text2", {525, 1860, 480, 285}};
    forms::Label Label4{*this, "Label4", {1080, 1890, 900, 255}, "minutes"};
    forms::CommandButton SSCommand1{*this, "SSCommand1", {240, 2340, 1935, 375}, "Start"};
    forms::CommandButton SSCommand3{*this, "SSCommand3", {2325, 2340, 1935, 375}, "Stop"};
    forms::Label Label1{*this, "Label1", {240, 2880, 1500, 255}, "Chat messages"};
    forms::ListBox List1{*this, "List1", {240, 3135, 1335, 1545}, frame::ArialNarrow()};
    forms::ListBox List2{*this, "List2", {1635, 3135, 2625, 1545}, frame::ArialNarrow()};
    // What happened while the person was away, once the machine that started by itself stops
    // (read-only: a line to read, and to copy).
    forms::TextBox Text3{*this, "Text3", {240, 4740, 4020, 285}, false, frame::ArialNarrow()};
    forms::CommandButton SSCommand2{*this, "SSCommand2", {240, 5160, 1935, 375}, "Exit (back)"};
    forms::CommandButton SSCommand4{*this, "SSCommand4", {2325, 5160, 1935, 375}, "Minimize"};
    forms::Timer Timer1;
    forms::Timer Timer2;
    hostkit::ChatScanner Chat1;

    // True while a reply tick is between its reply and its close.
    bool Replying() const { return replying_; }
    // Conversations answered since the program started.
    int Answered() const { return answered_; }
    const AwayWatch& Away() const { return away_; }

private:
    void SSCommand1_Click();
    void SSCommand3_Click();
    // Back from away: the window in front, restored, where the person sees what happened.
    void ComeForward();
    void Chat1_ChatMsg(const std::string& Screen_Name, const std::string& What_Said);
    void Timer1_Timer();
    void Timer2_Timer();
    void Send(std::string_view body);
    // The reply tick's two halves: which conversation to answer now, if any, and the answer.
    platform::Hwnd ConversationToAnswer();
    void Answer(platform::Hwnd im);
    // After the pause: closes the answered window unless a message came meanwhile.
    void CheckAnswered();
    // Nothing to do now: the reply tick naps as long as the watch allows.
    void Rest();

    frame::Program& program_;
    int answered_ = 0;
    // After every control it reads and writes.
    AwayWatch away_;
    bool replying_ = false;
    // Windows asked to close and not gone yet, as the last walk over the conversations saw them.
    std::vector<platform::Hwnd> closing_;
    // Windows left open for the user because their last message is an automatic reply, with the
    // length their conversation had then: they are read again only once it changed.
    std::map<platform::Hwnd, int> passedOver_;
    // The incoming messages of the conversation being answered, as read before the reply.
    std::vector<std::string> answeredIncoming_;
    // The window answered whose conversation is still to be read again (the host did not answer
    // that read); every tick tries that read first.
    platform::Hwnd unchecked_ = platform::kNoWindow;
    // When the reply tick looks over the conversations, and how long it naps in between.
    hostkit::ConversationWatcher conversations_;
};

}  // namespace gi::afk
