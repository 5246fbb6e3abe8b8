#include "app/Program.h"

#include "idlers/Form4.h"
#include "idlers/Form5.h"
#include "idlers/Form6.h"
#include "shell/Form1.h"
#include "shell/Form2.h"
#include "shell/FrmSplash.h"

namespace gi::app {

namespace {
template <typename T>
T& Lazy(std::unique_ptr<T>& slot, Program& program) {
    if (!slot) slot = std::make_unique<T>(program);
    return *slot;
}
}  // namespace

Program::Program(platform::Platform& platform, forms::Backend& forms) : platform_(platform), forms_(forms) {}

Program::~Program() = default;

shell::FrmSplash& Program::Splash() { return Lazy(splash_, *this); }
shell::Form1& Program::Welcome() { return Lazy(welcome_, *this); }
shell::Form2& Program::Menus() {
    auto& menus = Lazy(menus_, *this);
    menus.Load();  // created hidden, never shown
    return menus;
}
idlers::Form4& Program::ChatLink() { return Lazy(chatLink_, *this); }
idlers::Form5& Program::Regular() { return Lazy(regular_, *this); }
idlers::Form6& Program::Advertise() { return Lazy(advertise_, *this); }

void Program::Start() { Splash().Show(); }

void Program::End() { platform_.loop.Quit(0); }

}  // namespace gi::app
