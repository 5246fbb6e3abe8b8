#include "shell/WelcomeTexts.h"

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

std::string MiscOptionsHelp(const std::string& handle) {
    return handle + ", This will display all the options this prog has that dont have to do with idling.";
}

}  // namespace gi::shell
