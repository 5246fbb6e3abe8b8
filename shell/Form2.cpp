#include "shell/Form2.h"

#include "frame/BuildSettings.h"
#include "host/InstantMessage.h"
#include "host/Module1.h"
#include "shell/Form1.h"
#include "shell/WelcomeTexts.h"

namespace gi::shell {

namespace {
std::string ContactText() {
    return std::string(" You can reach the author of Gryvel Idle by e-mail at ") + frame::kContactEmail +
           ", or by instant message to the number " + frame::kContactImNumber +
           ". Thanks for idling, and see you in the rooms!";
}
constexpr const char* kGreetzText =
    " All of the code and all of the art in Gryvel Idle were made by its author alone. Greetz go out to "
    "Quill, Marrow, Tansy, Bexley, Orin, Sable and everybody who idled along the way.";
}  // namespace

Form2::Form2(ShellProgram& program)
    : Form(program.Forms(), "Form2", {1, 1}), Timer1(program.Platform().loop, kNoScrollInterval), program_(program),
      queuedTimer_(program.Platform().loop, 1) {
    queuedTimer_.on_timer = [this] {
        queuedTimer_.SetEnabled(false);
        const ImsSwitch next = queuedSwitch_;
        queuedSwitch_ = ImsSwitch::kNone;
        if (next != ImsSwitch::kNone) SwitchIms(next);
    };
    AddFeatures(mnu_iDLEOPTION, frame::FeatureMenu::kIdleOptions);

    mnu_misc.Add("MNU_Imson", "Ims On", [this] { SwitchIms(ImsSwitch::kOn); });
    mnu_misc.Add("Mnu_Imsoff", "IMs Off", [this] { SwitchIms(ImsSwitch::kOff); });
    mnu_misc.Add("mnu_line3", "-");
    mnu_misc.Add("mnu_changehandle", "Change Handle", [this] { mnu_changehandle_Click(); });
    mnu_misc.Add("mnu_line1", "-");
    mnu_misc.Add("mnu_upchat", "upchat", [this] { host::Module1::UpChat(program_.Platform().windows); });
    mnu_misc.Add("mnu_unupchat", "un-upchat", [this] { host::Module1::UnUpChat(program_.Platform().windows); });
    AddFeatures(mnu_misc, frame::FeatureMenu::kMiscOptions);
    mnu_misc.Add("mnu_line2", "-");
    mnu_misc.Add("mnu_about", "Contact MoRV", [this] { mnu_about_Click(); });
    mnu_misc.Add("mnu_greetz", "greetz", [this] { mnu_greetz_Click(); });
    mnu_misc.Add("mnu_Exit", "Exit", [this] { mnu_Exit_Click(); });

    // No-scroll idle: its only act on the host, once a minute.
    Timer1.on_timer = [this] { host::Module1::ClickModalIcon(program_.Platform().windows); };
}

// The features' items go into their menu in the table's order; No-scroll Idle, this form's own
// item, takes its place among them in "Idle Options".
void Form2::AddFeatures(forms::MenuItem& menu, frame::FeatureMenu which) {
    const bool idleOptions = which == frame::FeatureMenu::kIdleOptions;
    auto addNoScroll = [this, &menu] { menu.Add("MNU_Noscroll", kNoScrollOff, [this] { MNU_Noscroll_Click(); }); };
    for (const frame::Feature& feature : frame::kFeatures) {
        if (feature.menu != which) continue;
        if (idleOptions && menu.Items().size() == kNoScrollPlace) addNoScroll();
        menu.Add(std::string(feature.menuItem), std::string(feature.title), [this, &feature] { OpenFeature(feature); });
    }
    if (idleOptions && !menu.Find("MNU_Noscroll")) addNoScroll();  // fewer features than its place
}

void Form2::OpenFeature(const frame::Feature& feature) {
    if (feature.opening == frame::FeatureOpening::kHideWelcomeFirst) {
        auto& welcome = program_.Welcome();
        welcome.Hide();
        program_.FeatureWindow(feature.form).Show(&welcome);
        return;
    }
    program_.OpenFromWelcome(program_.FeatureWindow(feature.form));
}

// The host's composer does not say whom it is addressed to, so two switches waiting for their
// composers at once could each take the other's. A switch chosen while one runs (from inside its
// waits) therefore runs after it, as an event of its own, so that no one choice holds the
// program for more than its own two waits; of several chosen meanwhile, the last one counts.
void Form2::SwitchIms(ImsSwitch chosen) {
    if (switching_ || queuedTimer_.Enabled()) {
        queuedSwitch_ = chosen;
        return;
    }
    switching_ = true;
    queuedSwitch_ = ImsSwitch::kNone;
    if (chosen == ImsSwitch::kOn && !host::IMsOn(program_.Platform()))
        GetBackend().MsgBox(program_.Welcome(), host::kImsOnNotConfirmed);
    if (chosen == ImsSwitch::kOff && !host::IMsOff(program_.Platform()))
        GetBackend().MsgBox(program_.Welcome(), host::kImsOffNotConfirmed);
    switching_ = false;
    if (queuedSwitch_ != ImsSwitch::kNone && !program_.Platform().loop.Quitting()) queuedTimer_.SetEnabled(true);
}

void Form2::MNU_Noscroll_Click() {
    if (MNU_Noscroll().Caption() == kNoScrollOff) {
        MNU_Noscroll().SetCaption(kNoScrollOn);
        Timer1.SetEnabled(true);
    } else {
        MNU_Noscroll().SetCaption(kNoScrollOff);
        Timer1.SetEnabled(false);
    }
}

// This form is never shown: its boxes belong to the welcome window, from which its menus pop up.

void Form2::mnu_changehandle_Click() {
    auto& welcome = program_.Welcome();
    auto answer = GetBackend().InputBox(welcome, kHandlePrompt, kHandleTitle);
    // Cancel keeps the stored handle: only an answer given with OK replaces it.
    if (!answer) return;
    welcome.StoreHandle(*answer, welcome);
    GetBackend().MsgBox(welcome, "You handle is now: " + *answer);
    welcome.SetHelpText(WelcomeText(*answer));
}

void Form2::mnu_about_Click() { GetBackend().MsgBox(program_.Welcome(), ContactText(), " How to contact MoRV"); }
void Form2::mnu_greetz_Click() { GetBackend().MsgBox(program_.Welcome(), kGreetzText, "Greetz"); }
void Form2::mnu_Exit_Click() { program_.Welcome().Unload(); }

}  // namespace gi::shell
