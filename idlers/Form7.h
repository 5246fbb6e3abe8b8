#pragma once
#include <deque>
#include <string>
#include <string_view>

#include "forms/CommandButton.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/TextBox.h"
#include "frame/Fonts.h"
#include "host/ChatScanner.h"
#include "idlers/IdlerWindow.h"

namespace gi::idlers {

// Request idle: asks the room for an item once a minute and, when someone types the response
// (a wildcard pattern, case ignored, the whole line), asks them to send it over and lists them.
//
// The scanner reports the user's own lines too, so a response such as "*" would otherwise
// answer this window's own lines, and then its own answers, for ever. A reported line is
// therefore passed over when its text is one this window sent itself recently: compared with
// the markup tags taken out and the ends trimmed, so it is recognised whether the host hands
// back the raw line or only its visible text. The sender is not consulted: the stored handle is
// only what the user typed and need not be the screen name the host shows. Nor is any line that
// begins with the program's ornaments answered: another copy's lines are automatic too.
//
// Answers go to a person through the room's one way (away::RoomWay): at most a few a minute
// each, never late; the list still names everyone who answered.
class Form7 final : public IdlerWindow {
public:
    explicit Form7(frame::Program& program);

    // How many of this window's latest distinct lines are remembered as its own.
    static constexpr std::size_t kOwnLinesKept = 32;

    forms::Label Label3{*this, "Label3", {120, 120, 3360, 375}};
    forms::Label Label1{*this, "Label1", {240, 600, 1695, 255}, "What to Request"};
    forms::TextBox Text1{*this, "Text1", {240, 840, 3120, 285}};
    forms::Label Label2{*this, "Label2", {240, 1200, 1695, 255}, "How to respond"};
    forms::TextBox Text2{*this, "Text2", {240, 1440, 3120, 285}};
    forms::ListBox List1{*this, "List1", {240, 1800, 3120, 1035}, frame::Arial()};
    forms::CommandButton SSCommand1{*this, "SSCommand1", {1072, 2940, 1455, 375}, "Start"};
    forms::CommandButton SSCommand3{*this, "SSCommand3", {240, 3420, 1455, 375}, "Exit(Back)"};
    forms::CommandButton SSCommand2{*this, "SSCommand2", {1905, 3420, 1455, 375}, "Minimize"};
    platform::Timer& Timer1 = timer_;
    host::ChatScanner Chat1;

private:
    void StartSequence() override;
    void StopSequence() override;
    void Tick() override;
    void Chat1_ChatMsg(std::string Screen_Name, std::string What_Said);

    // Sends a line and remembers it as this window's own.
    void SendOwn(std::string_view body);
    // The same for a line that answers `who`'s line heard at `heard`.
    void AnswerOwn(const std::string& who, platform::Millis heard, std::string_view body);
    void RememberOwn(std::string_view body);
    bool IsOwnLine(const std::string& whatSaid) const;

    std::deque<std::string> ownLines_;
};

}  // namespace gi::idlers
