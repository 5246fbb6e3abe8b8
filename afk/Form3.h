#pragma once
#include <string>
#include <string_view>

#include "afk/AwayWatch.h"
#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/TextBox.h"
#include "forms/Timer.h"
#include "frame/Fonts.h"
#include "hostkit/AwayRow.h"
#include "hostkit/ChatScanner.h"
#include "hostkit/ImResponder.h"

namespace gi::frame {
class Program;
}

namespace gi::afk {

// The Chat/IM AFK machine. Start announces the user's absence in the room and starts
// collecting "/msg " lines into List1 (senders) and List2 (the lines as said); with Check1
// ticked, Timer1 answers the instant-message windows with the away reply and the reason in
// Text1 (hostkit::ImResponder), each person once in Text4's minutes.
//
// Each of these is a row of the program's account of the time away, written to the journal
// before the room or the conversation is told; the window shows the account in Text5 and, when
// made, refills List1 and List2 from it, so a message confirmed before a crash is there after.
// The reason, Check1 and the period are the person's settings, put back when the window is made.
//
// The scanner, the two timers and the responder are the whole running state.
class Form3 final : public forms::Form {
public:
    explicit Form3(frame::Program& program);
    ~Form3() override;

    forms::Label Label3{*this, "Label3", {120, 120, 4260, 375}};
    forms::Label Label2{*this, "Label2", {240, 600, 1500, 255}, "Reason AFK"};
    forms::TextBox Text1{*this, "Text1", {240, 855, 4020, 285}};
    forms::CheckBox Check1{*this, "Check1", {240, 1260, 2400, 255}, "Respond to IMs",
                           "You must Click this before clicking Start"};
    // The responder's period: a person answered is not answered again for these minutes.
    forms::Label Label5{*this, "Label5", {525, 1575, 3735, 255}, "Answer each person once every"};
    forms::TextBox Text4{*this, "Text4", {525, 1860, 480, 285}};
    forms::Label Label6{*this, "Label6", {1080, 1890, 900, 255}, "minutes"};
    // Ticked, the machine starts by itself after Text2's minutes without input (AwayWatch).
    forms::CheckBox Check2{*this, "Check2", {240, 2205, 4020, 255}, "Start by itself when I am away for",
                           "When you come back, the first key or mouse move stops it again"};
    forms::TextBox Text2{*this, "Text2", {525, 2490, 480, 285}};
    forms::Label Label4{*this, "Label4", {1080, 2520, 900, 255}, "minutes"};
    forms::CommandButton SSCommand1{*this, "SSCommand1", {240, 2970, 1935, 375}, "Start"};
    forms::CommandButton SSCommand3{*this, "SSCommand3", {2325, 2970, 1935, 375}, "Stop"};
    forms::Label Label1{*this, "Label1", {240, 3510, 1500, 255}, "Chat messages"};
    forms::ListBox List1{*this, "List1", {240, 3765, 1335, 1545}, frame::ArialNarrow()};
    forms::ListBox List2{*this, "List2", {1635, 3765, 2625, 1545}, frame::ArialNarrow()};
    // What happened while the person was away, once the machine that started by itself stops
    // (read-only: a line to read, and to copy).
    forms::TextBox Text3{*this, "Text3", {240, 5370, 4020, 285}, false, frame::ArialNarrow()};
    // The account of the time away (the program's, kept on disk): every start, stop, "/msg",
    // conversation answered or left open, newest at the bottom. Read-only text, to read and to
    // select and copy; named by its caption for screen readers.
    forms::Label Label7{*this, "Label7", {240, 5790, 4020, 255}, "Account of your time away"};
    // The box shows the newest rows of the account, as many as a person reads on return; the
    // journal keeps up to its own bound. A box of the whole account (10,000 rows, some 600 KB)
    // took seconds to fill under Wine at every start and at every row past the bound.
    static constexpr std::size_t kShownRows = 300;
    forms::TextBox Text5{*this, "Text5", {240, 6045, 4020, 1455}, true, frame::ArialNarrow()};
    forms::CommandButton SSCommand5{*this, "SSCommand5", {240, 7620, 1935, 375}, "Clear"};
    forms::CommandButton SSCommand2{*this, "SSCommand2", {240, 8115, 1935, 375}, "Exit (back)"};
    forms::CommandButton SSCommand4{*this, "SSCommand4", {2325, 8115, 1935, 375}, "Minimize"};
    forms::Timer Timer1;
    forms::Timer Timer2;
    hostkit::ChatScanner Chat1;

    // True while a reply tick is between its reply and its close.
    bool Replying() const { return responder_.Replying(); }
    // Conversations answered since the program started.
    int Answered() const { return responder_.Answered(); }
    const AwayWatch& Away() const { return away_; }
    hostkit::ImResponder& Responder() { return responder_; }

private:
    void SSCommand1_Click();
    void SSCommand3_Click();
    // Clear: asks once, then empties the account (on disk too); List1 and List2 stay.
    void SSCommand5_Click();
    // Back from away: the window in front, restored, where the person sees what happened.
    void ComeForward();
    void Chat1_ChatMsg(const std::string& Screen_Name, const std::string& What_Said);
    void Timer1_Timer();
    void Timer2_Timer();
    void Send(std::string_view body);
    // Takes Text4's number as the responder's period, when it holds one; true when it changed.
    bool ReadPeriod();
    // What the person typed, for the next run.
    void StoreSettings();
    // The earlier runs as the account kept them: the collected messages and every row.
    void ReadBack();
    void ShowRow(const hostkit::AwayRow& row);
    void Report(const hostkit::ImResponder::Report& report);

    frame::Program& program_;
    // Rows shown in Text5, at most kShownRows.
    std::size_t shownRows_ = 0;
    // Before the away watch, which counts what it answered.
    hostkit::ImResponder responder_;
    int periodMinutes_;
    // After every control it reads and writes.
    AwayWatch away_;
};

}  // namespace gi::afk
