#pragma once
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "frame/Program.h"

namespace gi::frame {

// The frame every feature window shares (the AFK machine and the idlers alike), bound to its own
// controls: its title is its row's title in kFeatures, it stays on top from its load, the title
// label drags it, "Minimize" minimises it, and the back button (and Esc, and any close request)
// goes back to the welcome window and only hides this one, so whatever runs in it goes on.
void WireFrame(Program& program, forms::Form& window, forms::Label& titleBar, forms::CommandButton& minimize,
               forms::CommandButton& exitBack);

}  // namespace gi::frame
