#pragma once
#include <string>

#include "away/AwaySession.h"
#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/TextBox.h"
#include "frame/Fonts.h"
#include "away/AwayRow.h"

namespace gi::frame {
class Program;
}

namespace gi::afk {

// The Chat/IM AFK machine's window: it shows the program's away session (away::AwaySession)
// and hands it what the person does. Its boxes are bound to the session's settings, its
// buttons to its commands; the lists of collected messages, the account of the time away and
// the summary are drawn from the session's account alone, as its events come.
class Form3 final : public forms::Form {
public:
    explicit Form3(frame::Program& program);
    ~Form3() override;

    forms::Label Label3{*this, "Label3", {120, 120, 4260, 375}};
    forms::Label Label2{*this, "Label2", {240, 600, 1500, 255}, "Reason AFK"};
    forms::TextBox Text1{*this, "Text1", {240, 855, 4020, 285}};
    forms::CheckBox Check1{*this, "Check1", {240, 1260, 2400, 255}, "Respond to IMs",
                           "You must Click this before clicking Start"};
    forms::Label Label5{*this, "Label5", {525, 1575, 3735, 255}, "Answer each person once every"};
    forms::TextBox Text4{*this, "Text4", {525, 1860, 480, 285}};
    forms::Label Label6{*this, "Label6", {1080, 1890, 900, 255}, "minutes"};
    forms::CheckBox Check2{*this, "Check2", {240, 2205, 4020, 255}, "Start by itself when I am away for",
                           "When you come back, the first key or mouse move stops it again"};
    forms::TextBox Text2{*this, "Text2", {525, 2490, 480, 285}};
    forms::Label Label4{*this, "Label4", {1080, 2520, 900, 255}, "minutes"};
    forms::CommandButton SSCommand1{*this, "SSCommand1", {240, 2970, 1935, 375}, "Start"};
    forms::CommandButton SSCommand3{*this, "SSCommand3", {2325, 2970, 1935, 375}, "Stop"};
    forms::Label Label1{*this, "Label1", {240, 3510, 1500, 255}, "Chat messages"};
    forms::ListBox List1{*this, "List1", {240, 3765, 1335, 1305}, frame::ArialNarrow()};
    forms::ListBox List2{*this, "List2", {1635, 3765, 2625, 1305}, frame::ArialNarrow()};
    // Read-only: a text to read, and to copy, on two lines: in a face wider than the narrow one
    // the summary runs past one.
    forms::TextBox Text3{*this, "Text3", {240, 5130, 4020, 525}, true, frame::ArialNarrow()};
    forms::Label Label7{*this, "Label7", {240, 5790, 4020, 255}, "Account of your time away"};
    // The box shows the newest rows of the account, as many as a person reads on return; the
    // account keeps up to its own bound. A box of the whole account (10,000 rows, some 600 KB)
    // took seconds to fill under Wine at every start and at every row past the bound.
    static constexpr std::size_t kShownRows = 300;
    forms::TextBox Text5{*this, "Text5", {240, 6045, 4020, 1455}, true, frame::ArialNarrow()};
    forms::CommandButton SSCommand5{*this, "SSCommand5", {240, 7620, 1335, 375}, "Clear"};
    forms::CheckBox Check3{*this, "Check3", {1695, 7680, 2565, 255}, "Keep lines naming me",
                           "While you are away, room lines that name you go into the account"};
    forms::CommandButton SSCommand2{*this, "SSCommand2", {240, 8115, 1935, 375}, "Exit (back)"};
    forms::CommandButton SSCommand4{*this, "SSCommand4", {2325, 8115, 1935, 375}, "Minimize"};

    // The controls by what they are.
    forms::TextBox& ReasonBox = Text1;
    forms::CheckBox& RespondToIms = Check1;
    forms::TextBox& ReplyPeriodBox = Text4;
    forms::CheckBox& StartByItself = Check2;
    forms::TextBox& AwayMinutesBox = Text2;
    forms::CommandButton& StartButton = SSCommand1;
    forms::CommandButton& StopButton = SSCommand3;
    forms::ListBox& Senders = List1;
    forms::ListBox& Messages = List2;
    forms::TextBox& SummaryBox = Text3;
    forms::TextBox& AccountBox = Text5;
    forms::CommandButton& ClearButton = SSCommand5;
    forms::CheckBox& KeepNamedLines = Check3;
    forms::CommandButton& BackButton = SSCommand2;
    forms::CommandButton& MinimizeButton = SSCommand4;

    // The session this window shows.
    away::AwaySession& Session() { return away_; }

private:
    // Clear asks once; the lists of collected messages stay.
    void SSCommand5_Click();
    void OnAwayEvent(const away::AwayEvent& event);
    void ShowSettings();
    void DrawAccount();
    void AddRow(const away::AwayRow& row);

    frame::Program& program_;
    away::AwaySession& away_;
    away::AwaySession::ListenerId listening_ = 0;
    // Rows shown in Text5, at most kShownRows.
    std::size_t shownRows_ = 0;
};

}  // namespace gi::afk
