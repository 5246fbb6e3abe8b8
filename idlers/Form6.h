#pragma once
#include "forms/CommandButton.h"
#include "forms/Label.h"
#include "idlers/IdlerWindow.h"

namespace gi::idlers {

// Advertise idle: four fixed lines about the program once a minute, the last a download link.
class Form6 final : public IdlerWindow {
public:
    explicit Form6(frame::Program& program);

    forms::Label Label2{*this, "Label2", {120, 120, 3135, 495}};
    // Across the window, centred: in a face wider than the narrow one the line runs past the
    // middle part it was given.
    forms::Label Label1{*this, "Label1", {120, 840, 3030, 255}, "Advertise this prog as you Idle!", {},
                        forms::Align::kCenter};
    forms::CommandButton SSCommand1{*this, "SSCommand1", {720, 1440, 1815, 375}, "Start"};
    forms::CommandButton SSCommand3{*this, "SSCommand3", {120, 2160, 1215, 375}, "Exit(Back)"};
    forms::CommandButton SSCommand2{*this, "SSCommand2", {1695, 2160, 1215, 375}, "Minimize"};
    platform::Timer& Timer1 = timer_;

private:
    void StartSequence() override;
    void Tick() override;
};

}  // namespace gi::idlers
