#include "fault/checkers/ControlStateChecker.h"

#include "fault/FeatureWindows.h"
#include "idlers/Form7.h"
#include "idlers/Form8.h"
#include "shell/Form2.h"

namespace gi::testing::fault {

void ControlStateChecker::Check() {
    auto& p = *s_.program;
    for (const auto& w : FeatureWindows(p)) {
        if (!w.idler) continue;
        s_.Counted();
        if (!w.idler->Loaded() || person_.Clicking(w.idler->Name())) continue;
        if ((w.startStop->Caption() == "Stop") != w.idler->Running())
            s_.Fail(w.idler->Name() + ": the button reads \"" + w.startStop->Caption() + "\" while its timer is " +
                    (w.idler->Running() ? "on" : "off"));
    }
    const auto scanner = [&](idlers::IdlerWindow& w, bool scanning) {
        s_.Counted();
        if (w.Loaded() && !person_.Clicking(w.Name()) && scanning != w.Running())
            s_.Fail(w.Name() + ": its scanner is " + (scanning ? "on" : "off") + " while its timer is " + (w.Running() ? "on" : "off"));
    };
    scanner(p.Request(), p.Request().Chat1.Scanning());
    scanner(p.Recorder(), p.Recorder().Chat1.Scanning());
    if (person_.MenusMade()) {
        s_.Counted();
        auto& menus = p.Menus();
        if ((menus.MNU_Noscroll().Caption() == shell::kNoScrollOn) != menus.Timer1.Enabled())
            s_.Fail("no-scroll idle: the menu reads \"" + menus.MNU_Noscroll().Caption() + "\" while its timer is " +
                    (menus.Timer1.Enabled() ? "on" : "off"));
    }
}

}  // namespace gi::testing::fault
