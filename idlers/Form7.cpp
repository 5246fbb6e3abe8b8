#include "idlers/Form7.h"

#include <algorithm>

#include "away/RoomRules.h"
#include "frame/Pictures.h"
#include "frame/Program.h"
#include "host/ChatLine.h"
#include "host/WildcardMatch.h"

namespace gi::idlers {

using away::VisibleText;

Form7::Form7(frame::Program& program) : IdlerWindow(program, "Form7", {3600, 3900}, frame::kRequestPicture), Chat1(program.Watcher()) {
    Wire(Label3, SSCommand1, SSCommand2, SSCommand3);
    Remember(Text1, files::SettingId::RequestItem);
    Remember(Text2, files::SettingId::RequestResponse);
    List1.SetReaderName("Who answered");  // no caption on the window: the list speaks for itself
    Chat1.on_chat_msg = [this](const std::string& name, const std::string& said) { Chat1_ChatMsg(name, said); };
}

void Form7::RememberOwn(std::string_view body) {
    std::string mine = VisibleText(host::StyledChatLine(body));
    const auto known = std::find(ownLines_.begin(), ownLines_.end(), mine);
    if (known != ownLines_.end()) ownLines_.erase(known);
    ownLines_.push_back(std::move(mine));
    if (ownLines_.size() > kOwnLinesKept) ownLines_.pop_front();
}

void Form7::SendOwn(std::string_view body) {
    RememberOwn(body);
    Send(body);
}

void Form7::AnswerOwn(const std::string& who, platform::Millis heard, std::string_view body) {
    RememberOwn(body);
    program_.Away().Room().Answer(who, heard, {host::StyledChatLine(body)}, false);
}

bool Form7::IsOwnLine(const std::string& whatSaid) const {
    return std::find(ownLines_.begin(), ownLines_.end(), VisibleText(whatSaid)) != ownLines_.end();
}

void Form7::StartSequence() {
    SendOwn(host::kCreditBanner);
    Pause1();
    SendOwn(host::FollowBody("Request Idler Started"));
    Pause1();
    const std::string item = Text1.Text();
    const std::string response = Text2.Text();
    SendOwn(">Does Anybody have " + item + "? Type " + response + " If you have it.");
    Chat1.StartScan();
}

void Form7::StopSequence() { Chat1.StopScan(); }

void Form7::Tick() {
    SendOwn(host::kCreditBanner);
    Pause1();
    SendOwn(host::FollowBody("Request Idler"));
    Pause1();
    SendOwn(">Does Anybody have " + Text1.Text() + "?");
}

// Taken by value: the pause below lets further lines arrive while this one is answered.
void Form7::Chat1_ChatMsg(std::string Screen_Name, std::string What_Said) {
    // Another program's line (another copy's answer above all) is never answered, whatever the
    // response: two copies would otherwise answer each other for ever.
    if (IsOwnLine(What_Said) || away::IsAutomaticLine(What_Said)) return;
    if (!host::WildcardMatchIgnoringCase(What_Said, Text2.Text())) return;
    // Listed whatever is said in the room: a person who floods is only not answered there.
    const platform::Millis heard = program_.Platform().loop.Now();
    if (program_.Away().Room().MayAnswer(Screen_Name, away::RoomWay::Answers::kRequest)) {
        AnswerOwn(Screen_Name, heard, host::HeadingBody("Gryvël Requester Idle"));
        Pause1();
        AnswerOwn(Screen_Name, heard, host::FollowBody(Screen_Name + " ,Will you send it over?"));
    }
    List1.AddItem(Screen_Name);
}

}  // namespace gi::idlers
