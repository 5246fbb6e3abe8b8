#include "idlers/Form5.h"

#include "frame/Pictures.h"
#include "host/ChatLine.h"

namespace gi::idlers {

Form5::Form5(frame::Program& program) : IdlerWindow(program, "Form5", {3255, 2955}, frame::kRegularPicture) {
    Wire(Label4, Command1, SSCommand2, SSCommand1);
    Remember(Text1, files::SettingId::RegularLine1);
    Remember(Text2, files::SettingId::RegularLine2);
}

void Form5::StartSequence() {
    Send(host::kCreditBanner);
    Pause1();
    Send(host::FollowBody("Regular Idler Started"));
    Pause1();
    Send(">" + Text1.Text());
    Pause1();
    Send(">" + Text2.Text());
}

void Form5::Tick() {
    Send(host::HeadingBody("Gryvël Idle [Regular Idle]"));
    Pause1();
    Send(">" + Text1.Text());
    Pause1();
    Send(">" + Text2.Text());
}

}  // namespace gi::idlers
