#include "idlers/IdlerWindow.h"

#include "forms/TextBox.h"
#include "frame/FeatureFrame.h"
#include "frame/Program.h"
#include "host/ChatLine.h"
#include "frame/RoomLine.h"
#include "host/Pause.h"
#include "files/KeptSettings.h"

namespace gi::idlers {

IdlerWindow::IdlerWindow(frame::Program& program, std::string name, forms::Size client, int pictureId)
    : Form(program.Forms(), std::move(name), client, pictureId), program_(program), timer_(program.Platform().loop, kTickInterval) {
    timer_.on_timer = [this] { Tick(); };
}

void IdlerWindow::Wire(forms::Label& titleBar, forms::CommandButton& startStop, forms::CommandButton& minimize,
                       forms::CommandButton& exitBack) {
    startStop_ = &startStop;
    frame::WireFrame(program_, *this, titleBar, minimize, exitBack);
    startStop.on_click = [this] { StartStop_Click(); };
    // Enter in a line of the window's own text is what a person does once the lines are typed:
    // it presses Start (or Stop), as a click on the button would.
    for (forms::Control* control : Controls())
        if (auto* box = dynamic_cast<forms::TextBox*>(control); box && !box->MultiLine())
            box->on_enter = [&startStop] { startStop.Click(); };
}

void IdlerWindow::StartStop_Click() {
    if (starting_) {
        ++queuedClicks_;
        return;
    }
    if (startStop_->Caption() == "Start") {
        startStop_->SetCaption("Stop");
        StoreRemembered();
        starting_ = true;
        StartSequence();
        starting_ = false;
        timer_.SetEnabled(true);
        const bool stopAgain = queuedClicks_ % 2 == 1;
        queuedClicks_ = 0;
        if (stopAgain) StartStop_Click();
    } else {
        startStop_->SetCaption("Start");
        StopSequence();
        timer_.SetEnabled(false);
    }
}

void IdlerWindow::Remember(forms::TextBox& box, files::TextSetting setting) {
    remembered_.push_back({&box, setting});
    box.SetText(program_.Settings().Text(setting));
}

void IdlerWindow::StoreRemembered() {
    for (const Remembered& r : remembered_) program_.Settings().Write(program_.Platform(), r.setting, r.box->Text());
}

void IdlerWindow::Send(std::string_view body) {
    // A line the host did not take is lost, never sent late: the person learns of it on return.
    // It may go out after a wait behind others, when this window is gone: the account, which
    // lives as long as the way, is told, with the title as it was.
    frame::SendToRoom(program_, host::StyledChatLine(body),
                      [&account = program_.Away().Account(), title = Title()](host::Delivery delivery) {
                          if (delivery == host::Delivery::NotAnswered) account.IdleLineDropped(title);
                      });
}

void IdlerWindow::Pause1() { host::Pause(program_.Platform().loop, 1); }

}  // namespace gi::idlers
