#include "idlers/Form4.h"

#include <string>

#include "frame/Pictures.h"
#include "host/ChatLine.h"

namespace gi::idlers {

Form4::Form4(frame::Program& program) : IdlerWindow(program, "Form4", {3270, 3225}, frame::kChatLinkPicture) {
    Wire(Label3, Command1, SSCommand2, SSCommand1);
    Remember(Text1, files::SettingId::ChatLinkLink);
    Remember(Text2, files::SettingId::ChatLinkText);
}

std::string Form4::LinkLine() const {
    // Both boxes are read now, so an edit made while running goes out with the next line.
    const std::string target = Text1.Text();
    const std::string text = Text2.Text();
    return "><A HREF=" + target + ">" + text + "</A>";
}

void Form4::StartSequence() {
    Send(host::kCreditBanner);
    Pause1();
    Send(host::FollowBody("ChatLink Idler Started"));
    Pause1();
    Send(LinkLine());
}

void Form4::Tick() {
    ++minutes_;
    Send(host::HeadingBody("Gryvël Idle [ChatLink Idle]"));
    Send(host::FollowBody("Idle for " + std::to_string(minutes_) + " minutes"));
    Send(LinkLine());
}

}  // namespace gi::idlers
