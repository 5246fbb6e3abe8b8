#include "idlers/Form6.h"

#include <string>

#include "frame/BuildSettings.h"
#include "frame/Pictures.h"
#include "host/ChatLine.h"

namespace gi::idlers {

Form6::Form6(frame::Program& program) : IdlerWindow(program, "Form6", {3270, 2940}, frame::kAdvertisePicture) {
    Wire(Label2, SSCommand1, SSCommand2, SSCommand3);
}

void Form6::StartSequence() {
    Send(host::kCreditBanner);
    Pause1();
    Send(host::FollowBody("Advertise Idler Started"));
}

void Form6::Tick() {
    Send(host::kCreditBanner);
    Pause1();
    Send(host::FollowBody("Has 7 Different ways to Idle!"));
    Pause1();
    Send(host::HeadingBody("Plus some extra idling goodies!"));
    Pause1();
    // A single blank after the ornament here.
    Send(">" + std::string(host::kFollowOrnament) + " <A HREF=" + frame::kDownloadPageUrl + ">Get it Here!</A>");
}

}  // namespace gi::idlers
