#include "shell/FrmSplash.h"

#include "app/Pictures.h"
#include "app/Program.h"
#include "hostkit/FormOps.h"
#include "shell/Form1.h"

namespace gi::shell {

FrmSplash::FrmSplash(app::Program& program)
    : Form(program.Forms(), "frmSplash", {4470, 4020}, app::kSplashPicture), program_(program) {
    on_load = [this] { Form_Load(); };
    on_click = [this] { Form_Click(); };
    on_key_press = [this] { Form_Click(); };
}

void FrmSplash::Form_Load() { hostkit::StayOnTop(program_.Platform().windows, *this); }

void FrmSplash::Form_Click() {
    // The welcome window's load lets events in while it pauses: a second click or key then
    // must not load or show it again.
    if (dismissing_) return;
    dismissing_ = true;
    program_.Welcome().Show();
    Close();
}

}  // namespace gi::shell
