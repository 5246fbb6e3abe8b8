#pragma once
#include <string_view>
#include <vector>

#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/TextBox.h"
#include "platform/Timer.h"
#include "files/SettingsCatalogue.h"

namespace gi::frame {
class Program;
}

namespace gi::idlers {

// What every idler window shares: the frame (frame/FeatureFrame.h) (a title label that drags it, "Minimize",
// "Exit(Back)"), staying on top from its load, and the Start/Stop button whose caption is the
// whole running state, with a one-minute timer enabled exactly while it reads "Stop".
//
// A click on the Start/Stop button while the window's own start sequence is still sending is
// queued: when the sequence ends, the queued click runs (an odd number of them stops the idler
// again), so the caption and the timer always agree.
//
// What the person types into the window's boxes is theirs to keep between runs: the boxes it
// names with Remember show their kept settings (frame::Program::Settings, read at the program's
// start) from the window's making, and each Start stores what they hold then (the text the
// idler posts). A store that fails is not told: the idler runs
// with the text on the window all the same; only the next run will not show it.
class IdlerWindow : public forms::Form {
public:
    bool Running() const { return timer_.Enabled(); }

protected:
    IdlerWindow(frame::Program& program, std::string name, forms::Size client, int pictureId);

    // Binds the shared behaviour to the window's own controls; called once from the derived
    // window's constructor.
    void Wire(forms::Label& titleBar, forms::CommandButton& startStop, forms::CommandButton& minimize,
              forms::CommandButton& exitBack);

    // The lines after the caption became "Stop", before the timer starts.
    virtual void StartSequence() = 0;
    // Runs after the caption became "Start", before the timer stops.
    virtual void StopSequence() {}
    virtual void Tick() = 0;

    // `box`'s text is the kept setting `setting` (a text row of files/SettingsCatalogue.h);
    // put back now.
    void Remember(forms::TextBox& box, files::TextSetting setting);

    // Sends one chat line: the font tag and `body`.
    void Send(std::string_view body);
    // Pause of one second.
    void Pause1();

    // An idler's timer ticks once a minute.
    static constexpr platform::Millis kTickInterval = 60'000;
    frame::Program& program_;
    platform::Timer timer_;

private:
    void StartStop_Click();
    void StoreRemembered();

    struct Remembered {
        forms::TextBox* box;
        files::TextSetting setting;
    };
    std::vector<Remembered> remembered_;

    forms::CommandButton* startStop_ = nullptr;
    bool starting_ = false;
    int queuedClicks_ = 0;
};

}  // namespace gi::idlers
