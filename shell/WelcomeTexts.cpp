#include "shell/WelcomeTexts.h"

#include "frame/BuildSettings.h"
#include "files/ProfileString.h"

namespace gi::shell {

std::string WelcomeText(const std::string& handle) {
    return "Welcome to Gryvel Idle " + handle +
           ". If you need help with anything move your mouse cursor over the problem and help will appear here.";
}

std::string TitleBarHelp(const std::string& handle) {
    return "This is the Title bar " + handle + ". You can move the window with this by clicking and draging it.";
}

std::string IdleOptionsHelp(const std::string& handle) {
    return "Well " + handle + ", This will display all the different types of idles you can use.";
}

std::string HandleNotStoredText(const std::string& reason) {
    std::string text = std::string("Your handle could not be stored in ") + files::kProfileFile;
    return reason.empty() ? text + "." : text + ": " + reason;
}

std::string CrashReportNotice(const std::string& reportPath) {
    return "The last time it ran, Gryvel Idle ended by itself. What happened is written in the file " + reportPath +
           ". Please send that file to the author, at " + frame::kContactEmail +
           " (Misc options > Contact MoRV), and say what you were doing just before. This is said only once.";
}

std::string MiscOptionsHelp(const std::string& handle) {
    return handle + ", This will display all the options this prog has that dont have to do with idling.";
}

}  // namespace gi::shell
