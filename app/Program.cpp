#include "app/Program.h"

#include "afk/Form3.h"
#include "app/ProgramTitles.h"
#include "idlers/Form4.h"
#include "idlers/Form5.h"
#include "idlers/Form6.h"
#include "idlers/Form7.h"
#include "idlers/Form8.h"
#include "shell/Form1.h"
#include "shell/Form2.h"
#include "shell/FrmSplash.h"

namespace gi::app {

namespace {
template <typename T>
T& Lazy(std::unique_ptr<T>& slot, Program& program) {
    if (!slot) {
        slot = std::make_unique<T>(program);
        program.Adopt(*slot);
    }
    return *slot;
}
}  // namespace

Program::Program(platform::Platform& platform, forms::Backend& forms)
    : platform_(platform), forms_(forms), watcher_(platform.windows, platform.loop) {
    forms_.SetTitles({kProgramName, kApplicationTitle});
}

// The windows go first: their scanners stop listening before the watcher they share goes.
Program::~Program() {
    afk_.reset();
    request_.reset();
    recorder_.reset();
}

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
afk::Form3& Program::Afk() { return Lazy(afk_, *this); }
idlers::Form7& Program::Request() { return Lazy(request_, *this); }
idlers::Form8& Program::Recorder() { return Lazy(recorder_, *this); }

forms::Form& Program::FeatureWindow(Feature feature) {
    switch (feature) {
        case Feature::kAfk: return Afk();
        case Feature::kChatLink: return ChatLink();
        case Feature::kRegular: return Regular();
        case Feature::kAdvertise: return Advertise();
        case Feature::kRequest: return Request();
        case Feature::kRecorder: return Recorder();
    }
    return Afk();
}

void Program::BackToWelcome(forms::Form& from) {
    Welcome().Show();
    from.Hide();
}

void Program::OpenFromWelcome(forms::Form& feature) {
    feature.Show(&Welcome());
    Welcome().Hide();
}

void Program::Start() { Splash().Show(); }

void Program::End() { platform_.loop.Quit(0); }

void Program::Adopt(forms::Form& window) {
    // A log-off or shut-down ends the program as it is: no slide, nothing said in the room.
    window.on_session_end = [this] { End(); };
    window.on_started_again = [this] { ComeForward(); };
}

void Program::ComeForward() {
    forms::Form* windows[] = {splash_.get(), welcome_.get(),  afk_.get(),     chatLink_.get(),
                              regular_.get(), advertise_.get(), request_.get(), recorder_.get()};
    bool any = false;
    for (forms::Form* window : windows)
        if (window && window->Visible()) {
            window->BringForward();
            any = true;
        }
    if (!any) {
        Welcome().Show();
        Welcome().BringForward();
    }
}

}  // namespace gi::app
