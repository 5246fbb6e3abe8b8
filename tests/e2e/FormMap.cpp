// e2e_forms: the program's forms as they are defined, for the end-to-end tests that click on
// them: every window a person sees with its client size and each control's (or hot area's)
// rectangle, and the captions of the two command menus. Printed as JSON on standard output:
//
//   {"forms": {"Form1": {"client": [w, h], "controls": {"Label3": [left, top, width, height], ...}}, ...},
//    "menus": {"mnu_iDLEOPTION": ["Chat/IM AFK machine", ...], "mnu_misc": [...]}}
//
// Positions and sizes are in twips, as the forms declare them. The windows are made as the
// program makes them, on the simulated desktop, and never shown: nothing here needs the host.
#include <cstdio>
#include <string>

#include "afk/Form3.h"
#include "app/Program.h"
#include "forms/Control.h"
#include "forms/Menu.h"
#include "forms/headless/HeadlessBackend.h"
#include "host/sim/SimWorld.h"
#include "idlers/Form4.h"
#include "idlers/Form5.h"
#include "idlers/Form6.h"
#include "idlers/Form7.h"
#include "idlers/Form8.h"
#include "shell/Form1.h"
#include "shell/Form2.h"
#include "shell/FrmSplash.h"

namespace {

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::string FormJson(const gi::forms::Form& form) {
    std::string out = Quoted(form.Name()) + ": {\"client\": [" + Number(form.ClientSize().width) + ", " +
                      Number(form.ClientSize().height) + "], \"controls\": {";
    const char* separator = "";
    for (const gi::forms::Control* control : form.Controls()) {
        const auto& b = control->Bounds();
        out += separator + Quoted(control->Name()) + ": [" + Number(b.left) + ", " + Number(b.top) + ", " +
               Number(b.width) + ", " + Number(b.height) + "]";
        separator = ", ";
    }
    return out + "}}";
}

std::string MenuJson(const gi::forms::MenuItem& menu) {
    std::string out = Quoted(menu.Name()) + ": [";
    const char* separator = "";
    for (const auto& item : menu.Items()) {
        out += separator + Quoted(item->Caption());
        separator = ", ";
    }
    return out + "]";
}

}  // namespace

int main() {
    gi::host::sim::SimWorld world;
    gi::forms::headless::HeadlessBackend backend{world.desktop, world.loop};
    gi::app::Program program{world.platform, backend};

    const gi::forms::Form* shown[] = {&program.Splash(),   &program.Welcome(), &program.Afk(),
                                      &program.ChatLink(), &program.Regular(), &program.Advertise(),
                                      &program.Request(),  &program.Recorder()};
    std::string json = "{\"forms\": {";
    const char* separator = "";
    for (const gi::forms::Form* form : shown) {
        json += separator + FormJson(*form);
        separator = ", ";
    }
    auto& menus = program.Menus();
    json += "}, \"menus\": {" + MenuJson(menus.mnu_iDLEOPTION) + ", " + MenuJson(menus.mnu_misc) + "}}\n";
    std::fputs(json.c_str(), stdout);
    return 0;
}
