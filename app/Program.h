#pragma once
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "forms/Backend.h"
#include "forms/Form.h"
#include "away/AwaySession.h"
#include "files/KeptSettings.h"
#include "host/TranscriptWatcher.h"
#include "platform/Platform.h"
#include "shell/ShellProgram.h"

namespace gi::afk {
class Form3;
}
namespace gi::idlers {
class Form4;
class Form5;
class Form6;
class Form7;
class Form8;
}  // namespace gi::idlers

namespace gi::app {

// The running program, the top of the house: the seam, the forms backend, and its windows, each
// created on first use and kept until the program ends. The windows know it only as
// frame::Program (the shell's as shell::ShellProgram); the feature windows are the rows of
// frame::kFeatures, made by app/FeatureMakers.
class Program final : public shell::ShellProgram {
public:
    Program(platform::Platform& platform, forms::Backend& forms);
    ~Program();

    platform::Platform& Platform() override { return platform_; }
    forms::Backend& Forms() override { return forms_; }
    host::TranscriptWatcher& Watcher() override { return watcher_; }
    away::AwaySession& Away() override { return away_; }
    files::KeptSettings& Settings() override { return settings_; }

    shell::FrmSplash& Splash() override;
    shell::Form1& Welcome() override;
    shell::Form2& Menus() override;

    forms::Form& FeatureWindow(std::string_view form) override;
    // A feature window by its class, for code that knows it (the tests): Window<idlers::Form5>().
    template <typename W>
    W& Window() {
        return static_cast<W&>(FeatureWindow(typeid(W)));
    }
    // The feature windows by the names the tests give them.
    template <typename W = afk::Form3> W& Afk() { return Window<W>(); }
    template <typename W = idlers::Form4> W& ChatLink() { return Window<W>(); }
    template <typename W = idlers::Form5> W& Regular() { return Window<W>(); }
    template <typename W = idlers::Form6> W& Advertise() { return Window<W>(); }
    template <typename W = idlers::Form7> W& Request() { return Window<W>(); }
    template <typename W = idlers::Form8> W& Recorder() { return Window<W>(); }

    void BackToWelcome(forms::Form& from) override;
    void OpenFromWelcome(forms::Form& feature) override;

    // Loads and shows the splash: the program's first window.
    void Start();
    void End() override;
    // Another start of the program found this one: the windows the user has up come forward
    // (restored if minimised); with none up, the welcome window shows.
    void ComeForward();

    // Hooks a newly made window to the program's own events; every window goes through it.
    void Adopt(forms::Form& window);

private:
    forms::Form& FeatureWindow(const std::type_info& window);
    // The welcome window and the AFK window say in their titles (the taskbar's, the window
    // switcher's) whether the AFK machine runs, and since when.
    void ShowAwayInTitles();
    forms::Form& FeatureWindowAt(std::size_t row);

    platform::Platform& platform_;
    forms::Backend& forms_;
    // Read before any window is made, as the account is loaded.
    files::KeptSettings settings_ = files::KeptSettings::Read(platform_);
    host::TranscriptWatcher watcher_;
    // After the watcher its scanner listens to.
    away::AwaySession away_;
    std::unique_ptr<shell::FrmSplash> splash_;
    std::unique_ptr<shell::Form1> welcome_;
    std::unique_ptr<shell::Form2> menus_;
    // One slot per row of frame::kFeatures, empty until that window is first asked for.
    std::vector<std::unique_ptr<forms::Form>> features_;
};

}  // namespace gi::app
