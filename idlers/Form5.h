#pragma once
#include "forms/CommandButton.h"
#include "forms/Label.h"
#include "forms/TextBox.h"
#include "idlers/IdlerWindow.h"

namespace gi::idlers {

// Regular scroll idle: the user's two lines, with a banner, once a minute.
class Form5 final : public IdlerWindow {
public:
    explicit Form5(frame::Program& program);

    forms::Label Label4{*this, "Label4", {120, 120, 3135, 495}};
    forms::Label Label1{*this, "Label1", {1200, 840, 975, 255}, "What to Say"};
    forms::Label Label2{*this, "Label2", {120, 1080, 495, 255}, "Line1:"};
    forms::TextBox Text1{*this, "Text1", {720, 1080, 2175, 285}};
    forms::Label Label3{*this, "Label3", {120, 1440, 495, 255}, "Line2:"};
    forms::TextBox Text2{*this, "Text2", {720, 1440, 2175, 285}};
    forms::CommandButton Command1{*this, "Command1", {870, 1920, 1455, 375}, "Start"};
    forms::CommandButton SSCommand1{*this, "SSCommand1", {120, 2520, 1215, 375}, "Exit(Back)"};
    forms::CommandButton SSCommand2{*this, "SSCommand2", {1680, 2520, 1215, 375}, "Minimize"};
    platform::Timer& Timer1 = timer_;

private:
    void StartSequence() override;
    void Tick() override;
};

}  // namespace gi::idlers
