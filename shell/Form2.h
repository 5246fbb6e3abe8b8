#pragma once
#include <cstddef>
#include <string>

#include "forms/Form.h"
#include "forms/Menu.h"
#include "platform/Timer.h"
#include "frame/Features.h"
#include "shell/ShellProgram.h"

namespace gi::shell {

inline constexpr const char* kNoScrollOff = "No scroll Idle   [Start] ";
inline constexpr const char* kNoScrollOn = "No scroll Idle   [Stop]";

// The hidden form that holds the two command menus and the no-scroll idle's timer.
class Form2 final : public forms::Form {
public:
    explicit Form2(ShellProgram& program);

    forms::MenuItem mnu_iDLEOPTION{"mnu_iDLEOPTION", "Idle Options"};
    forms::MenuItem mnu_misc{"mnu_misc", "Misc options"};
    forms::MenuItem& MNU_Noscroll() { return *mnu_iDLEOPTION.Find("MNU_Noscroll"); }
    platform::Timer Timer1;
    // No-scroll idle presses the host's modal icon once a minute.
    static constexpr platform::Millis kNoScrollInterval = 60'000;
    // The items that open a feature window come from frame::kFeatures; No-scroll Idle, this
    // form's own item, is the fourth of "Idle Options".
    static constexpr std::size_t kNoScrollPlace = 3;

private:
    void AddFeatures(forms::MenuItem& menu, frame::FeatureMenu which);
    void MNU_Noscroll_Click();
    void mnu_changehandle_Click();
    void mnu_about_Click();
    void mnu_greetz_Click();
    void mnu_Exit_Click();
    // "Ims On" and "IMs Off": one switch at a time, in the order chosen.
    enum class ImsSwitch { kNone, kOn, kOff };
    void SwitchIms(ImsSwitch chosen);

    // Brings a feature window up in place of the welcome window, in the order its row asks.
    void OpenFeature(const frame::Feature& feature);

    ShellProgram& program_;
    bool switching_ = false;
    ImsSwitch queuedSwitch_ = ImsSwitch::kNone;  // the switch chosen while one ran
    // Runs the queued switch as an event of its own, once the one before has returned.
    platform::Timer queuedTimer_;
};

}  // namespace gi::shell
