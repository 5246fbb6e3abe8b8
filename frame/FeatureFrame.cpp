#include "frame/FeatureFrame.h"

#include <string>

#include "frame/Features.h"

namespace gi::frame {

void WireFrame(Program& program, forms::Form& window, forms::Label& titleBar, forms::CommandButton& minimize,
               forms::CommandButton& exitBack) {
    if (const Feature* feature = FindFeature(window.Name())) window.SetTitle(std::string(feature->title));
    window.on_load = [&window] { window.StayOnTop(); };
    titleBar.on_mouse_down = [&window](forms::MouseButton, double, double) { window.Drag(); };
    minimize.on_click = [&window] { window.Minimize(); };
    auto back = [&program, &window] { program.BackToWelcome(window); };
    exitBack.on_click = back;
    // Alt+F4, the taskbar's close or another program's close request goes back too: a feature
    // window is never closed, and the welcome window is never left hidden.
    window.on_query_unload = back;
    // Esc is the back button's key.
    window.on_escape = back;
}

}  // namespace gi::frame
