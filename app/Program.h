#pragma once
#include <memory>

#include "forms/Backend.h"
#include "forms/Form.h"
#include "hostkit/TranscriptWatcher.h"
#include "hostkit/platform/Platform.h"

namespace gi::shell {
class FrmSplash;
class Form1;
class Form2;
}  // namespace gi::shell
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

// The running program: the seam, the forms backend, and its windows, each created on first use
// and kept until the program ends.
class Program {
public:
    Program(platform::Platform& platform, forms::Backend& forms);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    platform::Platform& Platform() { return platform_; }
    forms::Backend& Forms() { return forms_; }

    shell::FrmSplash& Splash();
    shell::Form1& Welcome();
    shell::Form2& Menus();
    afk::Form3& Afk();
    idlers::Form4& ChatLink();
    idlers::Form5& Regular();
    idlers::Form6& Advertise();
    idlers::Form7& Request();
    idlers::Form8& Recorder();

    // The feature windows as the menus open them, by what they are: a window asks the program
    // for another window, never that window's own header.
    enum class Feature { kAfk, kChatLink, kRegular, kAdvertise, kRequest, kRecorder };
    forms::Form& FeatureWindow(Feature feature);
    // A feature window goes back: the welcome window shows, and `from` only hides, so whatever
    // runs in it goes on.
    void BackToWelcome(forms::Form& from);
    // The other way: `feature` shows in place of the welcome window, owned by it.
    void OpenFromWelcome(forms::Form& feature);

    // The one watcher of the room's transcript that every window's chat scanner shares.
    hostkit::TranscriptWatcher& Watcher() { return watcher_; }

    // Loads and shows the splash: the program's first window.
    void Start();
    // Ends the program at once: every window and timer with it; nothing is saved.
    void End();
    // Another start of the program found this one: the windows the user has up come forward
    // (restored if minimised); with none up, the welcome window shows.
    void ComeForward();

    // Hooks a newly made window to the program's own events; every window goes through it.
    void Adopt(forms::Form& window);

private:
    platform::Platform& platform_;
    forms::Backend& forms_;
    hostkit::TranscriptWatcher watcher_;
    std::unique_ptr<shell::FrmSplash> splash_;
    std::unique_ptr<shell::Form1> welcome_;
    std::unique_ptr<shell::Form2> menus_;
    std::unique_ptr<idlers::Form4> chatLink_;
    std::unique_ptr<idlers::Form5> regular_;
    std::unique_ptr<idlers::Form6> advertise_;
    std::unique_ptr<afk::Form3> afk_;
    std::unique_ptr<idlers::Form7> request_;
    std::unique_ptr<idlers::Form8> recorder_;
};

}  // namespace gi::app
