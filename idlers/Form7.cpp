#include "idlers/Form7.h"

#include <algorithm>

#include "frame/Pictures.h"
#include "frame/Program.h"
#include "host/ChatLine.h"
#include "host/WildcardMatch.h"

namespace gi::idlers {

namespace {

// A line as the room shows it: markup tags taken out (an unclosed "<" is kept with what
// follows it) and blanks at both ends trimmed.
std::string VisibleText(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '<') {
            const auto close = line.find('>', i + 1);
            if (close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
        }
        out += line[i++];
    }
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const auto first = std::find_if_not(out.begin(), out.end(), blank);
    const auto last = std::find_if_not(out.rbegin(), out.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

}  // namespace

Form7::Form7(frame::Program& program) : IdlerWindow(program, "Form7", {3600, 3900}, frame::kRequestPicture), Chat1(program.Watcher()) {
    Wire(Label3, SSCommand1, SSCommand2, SSCommand3);
    Remember(Text1, files::SettingId::RequestItem);
    Remember(Text2, files::SettingId::RequestResponse);
    List1.SetReaderName("Who answered");  // no caption on the window: the list speaks for itself
    Chat1.on_chat_msg = [this](const std::string& name, const std::string& said) { Chat1_ChatMsg(name, said); };
}

void Form7::SendOwn(std::string_view body) {
    std::string mine = VisibleText(host::StyledChatLine(body));
    const auto known = std::find(ownLines_.begin(), ownLines_.end(), mine);
    if (known != ownLines_.end()) ownLines_.erase(known);
    ownLines_.push_back(std::move(mine));
    if (ownLines_.size() > kOwnLinesKept) ownLines_.pop_front();
    Send(body);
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
    if (IsOwnLine(What_Said)) return;
    if (!host::WildcardMatchIgnoringCase(What_Said, Text2.Text())) return;
    SendOwn(host::HeadingBody("Gryvël Requester Idle"));
    Pause1();
    SendOwn(host::FollowBody(Screen_Name + " ,Will you send it over?"));
    List1.AddItem(Screen_Name);
}

}  // namespace gi::idlers
