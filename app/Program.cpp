#include "app/Program.h"

#include <cassert>

#include "app/FeatureMakers.h"
#include "frame/Features.h"
#include "frame/ProgramTitles.h"
#include "platform/CrashReport.h"
#include "shell/Form1.h"
#include "shell/Form2.h"
#include "shell/FrmSplash.h"
#include "shell/WelcomeTexts.h"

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
    : platform_(platform),
      forms_(forms),
      watcher_(platform.windows, platform.loop),
      away_(platform, watcher_, settings_),
      features_(std::size(frame::kFeatures)) {
    forms_.SetTitles({frame::kProgramName, frame::kApplicationTitle});
    // Back after a start by itself: the AFK window comes forward with what happened, made now
    // if the person never opened it in this run.
    away_.Listen([this](const away::AwayEvent& event) {
        if (event.kind == away::AwayEvent::Kind::kRunning) return ShowAwayInTitles();
        if (event.kind != away::AwayEvent::Kind::kBack) return;
        forms::Form& afk = FeatureWindow("Form3");
        if (!afk.Visible()) OpenFromWelcome(afk);
        afk.BringForward();
    });
}

// The feature windows go first, the last made row first: their scanners stop listening before
// the watcher they share goes, and no window outlives the welcome window that owns it.
Program::~Program() {
    while (!features_.empty()) features_.pop_back();
}

shell::FrmSplash& Program::Splash() { return Lazy(splash_, *this); }
shell::Form1& Program::Welcome() { return Lazy(welcome_, *this); }
shell::Form2& Program::Menus() {
    auto& menus = Lazy(menus_, *this);
    menus.Load();  // created hidden, never shown
    return menus;
}

forms::Form& Program::FeatureWindowAt(std::size_t row) {
    auto& slot = features_[row];
    if (!slot) {
        slot = FeatureMakers()[row].make(*this);
        Adopt(*slot);
    }
    return *slot;
}

forms::Form& Program::FeatureWindow(std::string_view form) {
    for (std::size_t row = 0; row < features_.size(); ++row)
        if (frame::kFeatures[row].form == form) return FeatureWindowAt(row);
    // A name outside the table is a fault in the caller's code, which a test that runs it finds;
    // a build without assertions gets the first feature rather than anything undefined.
    assert(false && "not a design name of frame::kFeatures");
    return FeatureWindowAt(0);
}

forms::Form& Program::FeatureWindow(const std::type_info& window) {
    const auto makers = FeatureMakers();
    for (std::size_t row = 0; row < makers.size(); ++row)
        if (makers[row].window == window) return FeatureWindowAt(row);
    assert(false && "not a feature window's class");
    return FeatureWindowAt(0);
}

void Program::BackToWelcome(forms::Form& from) {
    Welcome().Show();
    from.Hide();
}

void Program::OpenFromWelcome(forms::Form& feature) {
    feature.Show(&Welcome());
    Welcome().Hide();
}

void Program::Start() {
    Splash().Show();
    // A crash of the last run is told once, in front of the first window.
    if (const auto report = platform::CrashReportToTell(platform_.files))
        forms_.MsgBox(Splash(), shell::CrashReportNotice(*report));
}

void Program::End() { platform_.loop.Quit(0); }

void Program::ShowAwayInTitles() {
    const bool away = away_.Running();
    if (welcome_) welcome_->SetTitle(away ? frame::AwayTitle(frame::kProgramName, away_.AwaySince()) : std::string());
    for (std::size_t row = 0; row < features_.size(); ++row) {
        if (!features_[row] || frame::kFeatures[row].form != "Form3") continue;
        const std::string normal(frame::kFeatures[row].title);
        features_[row]->SetTitle(away ? frame::AwayTitle(normal, away_.AwaySince()) : normal);
    }
}

void Program::Adopt(forms::Form& window) {
    // A window made while the machine runs says so from its first showing.
    ShowAwayInTitles();
    // A log-off or shut-down ends the program as it is: no slide, nothing said in the room.
    window.on_session_end = [this] { End(); };
    window.on_started_again = [this] { ComeForward(); };
}

void Program::ComeForward() {
    std::vector<forms::Form*> windows = {splash_.get(), welcome_.get()};
    for (const auto& feature : features_) windows.push_back(feature.get());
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
