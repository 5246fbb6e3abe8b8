#pragma once
#include <string_view>

#include "forms/Backend.h"
#include "forms/Form.h"
#include "away/AwaySession.h"
#include "files/KeptSettings.h"
#include "host/TranscriptWatcher.h"
#include "platform/Platform.h"

namespace gi::frame {

// The program as a window sees it: what the windows of every folder ask of it, and no more.
// The program that makes the windows (app/) stands above them and hands each one this; a window
// never learns which other windows there are beyond what it asks here.
class Program {
public:
    virtual platform::Platform& Platform() = 0;
    virtual forms::Backend& Forms() = 0;
    // The one watcher of the room's transcript that every window's chat scanner shares.
    virtual host::TranscriptWatcher& Watcher() = 0;
    // The one away session, the program's from its start. Its account of the time away, read
    // back from the user's journal at the start, is where every window that has something to
    // tell the person on their return writes its row.
    virtual away::AwaySession& Away() = 0;
    // The person's kept settings, read once at the program's start; a window writes its own
    // through them (KeptSettings::Write), so a window made later shows what was set meanwhile.
    virtual files::KeptSettings& Settings() = 0;

    // A feature window by its design name ("Form5", a row of kFeatures), made on first use and
    // kept until the program ends.
    virtual forms::Form& FeatureWindow(std::string_view form) = 0;
    // A feature window goes back: the welcome window shows, and `from` only hides, so whatever
    // runs in it goes on.
    virtual void BackToWelcome(forms::Form& from) = 0;
    // The other way: `feature` shows in place of the welcome window, owned by it.
    virtual void OpenFromWelcome(forms::Form& feature) = 0;

protected:
    Program() = default;
    ~Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
};

}  // namespace gi::frame
