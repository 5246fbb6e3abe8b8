#pragma once
#include <string>
#include <utility>
#include <vector>

#include "app/Program.h"
#include "frame/Features.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/TextBox.h"
#include "idlers/IdlerWindow.h"

namespace gi::testing::fault {

// The six feature windows as the simulation drives and checks them: the frame they share, the
// idler's Start/Stop, and the boxes a person types anything into. The one place that names each
// window's controls; the person and the checkers read it.
struct FeatureWindow {
    const frame::Feature& feature;      // its row in the program's table of features
    forms::Form& form;
    const forms::Label& title;          // the title label, which drags the window
    forms::CommandButton& back;         // "Exit (back)"
    forms::CommandButton& minimise;
    idlers::IdlerWindow* idler;         // nothing for the AFK window
    forms::CommandButton* startStop;    // the idler's one button, "Start" or "Stop"
    std::vector<std::pair<std::string, forms::TextBox*>> boxes;
};

std::vector<FeatureWindow> FeatureWindows(app::Program& program);

}  // namespace gi::testing::fault
