#include "shell/FrmSplash.h"

#include "frame/Pictures.h"
#include "shell/Form1.h"

namespace gi::shell {

FrmSplash::FrmSplash(ShellProgram& program)
    : Form(program.Forms(), "frmSplash", {4470, 4020}, frame::kSplashPicture), program_(program) {
    on_load = [this] { Form_Load(); };
    on_click = [this] { Form_Click(); };
    on_key_press = [this] { Form_Click(); };
    on_query_unload = [this] { Form_QueryUnload(); };
}

void FrmSplash::Form_Load() { StayOnTop(); }

void FrmSplash::Form_Click() {
    // The welcome window's load lets events in while it pauses: a second click or key then
    // must not load or show it again.
    if (dismissing_) return;
    dismissing_ = true;
    program_.Welcome().Show();
    Close();
}

void FrmSplash::Form_QueryUnload() {
    // Nothing has been announced yet, so a close request simply ends the program. Once the
    // welcome window is on its way (its load may be asking for the handle), the splash has
    // given way and a close request on it changes nothing.
    if (dismissing_) return;
    program_.End();
}

}  // namespace gi::shell
