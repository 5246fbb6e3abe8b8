#pragma once
#include <cstdint>

#include "forms/CommandButton.h"
#include "forms/Label.h"
#include "forms/TextBox.h"
#include "idlers/IdlerWindow.h"

namespace gi::idlers {

// Chat link idle: a link into the room once a minute, with the minutes idled so far.
class Form4 final : public IdlerWindow {
public:
    explicit Form4(frame::Program& program);

    // Ticks since the window was first opened in this run: carried across Stop and Start, and
    // wide enough never to wrap.
    std::uint64_t Minutes() const { return minutes_; }

    forms::Label Label3{*this, "Label3", {240, 120, 2895, 375}};
    forms::Label Label1{*this, "Label1", {1320, 720, 615, 255}, "Link to:"};
    forms::TextBox Text1{*this, "Text1", {240, 960, 2775, 375}};
    forms::Label Label2{*this, "Label2", {1080, 1440, 975, 255}, "What to say"};
    forms::TextBox Text2{*this, "Text2", {240, 1680, 2775, 375}};
    forms::CommandButton Command1{*this, "Command1", {840, 2280, 1455, 375}, "Start"};
    forms::CommandButton SSCommand1{*this, "SSCommand1", {120, 2760, 1095, 375}, "Exit(Back)"};
    forms::CommandButton SSCommand2{*this, "SSCommand2", {1920, 2760, 1215, 375}, "Minimize"};
    platform::Timer& Timer1 = timer_;

private:
    void StartSequence() override;
    void Tick() override;
    std::string LinkLine() const;

    std::uint64_t minutes_ = 0;
};

}  // namespace gi::idlers
