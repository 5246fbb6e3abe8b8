#include "idlers/Form8.h"

#include <optional>

#include "frame/Pictures.h"
#include "frame/Program.h"
#include "hostkit/ChatLine.h"
#include "hostkit/ProfileString.h"
#include "hostkit/TextFile.h"

namespace gi::idlers {

Form8::Form8(frame::Program& program) : IdlerWindow(program, "Form8", {4500, 4500}, frame::kRecorderPicture), Chat1(program.Watcher()) {
    Wire(Label1, SSCommand1, SSCommand4, SSCommand5);
    // The log is a record: read, saved and copied, never edited.
    Text1.SetReadOnly(true);
    Text1.SetReaderName("Chat log");
    SSCommand2.on_click = [this] { SSCommand2_Click(); };
    SSCommand3.on_click = [this] { SSCommand3_Click(); };
    Chat1.on_chat_msg = [this](const std::string& name, const std::string& said) { Chat1_ChatMsg(name, said); };
}

void Form8::StartSequence() {
    Send(hostkit::kCreditBanner);
    Pause1();
    Send(hostkit::FollowBody("Chat Recorder Idler Started"));
    Chat1.StartScan();
}

void Form8::StopSequence() { Chat1.StopScan(); }

void Form8::Tick() {
    // Read at every tick: "Change Handle" may have changed it since the last one.
    auto& platform = program_.Platform();
    const std::string handle = hostkit::ReadUserHandle(platform.profile, platform.codec);
    Send(hostkit::kCreditBanner);
    Pause1();
    Send(hostkit::FollowBody(handle + " is recording chat while idling."));
}

void Form8::Chat1_ChatMsg(const std::string& Screen_Name, const std::string& What_Said) {
    std::string entry;
    entry.reserve(Screen_Name.size() + What_Said.size() + 4);
    entry += "\r\n";
    entry += Screen_Name;
    entry += ":\t";
    entry += What_Said;
    Text1.AppendText(entry);
}

void Form8::SSCommand2_Click() {
    const std::optional<std::string> name = GetBackend().InputBox(*this, kSavePrompt, kSaveTitle);
    if (!name || name->empty()) return;
    auto& platform = program_.Platform();
    const platform::FileResult saved = hostkit::SaveTextToFile(platform.files, platform.codec, Text1.Text(), *name);
    if (saved.ok) return;
    std::string message = "The chat log could not be saved to \"" + *name + "\".";
    if (!saved.reason.empty()) message += "\r\n\r\n" + saved.reason;
    GetBackend().MsgBox(*this, message, kSaveTitle);
}

void Form8::SSCommand3_Click() {
    if (program_.Platform().clipboard.SetText(Text1.Text())) return;
    // Most often another program holds the clipboard open: left unsaid, the person would paste
    // something older believing it the log.
    GetBackend().MsgBox(*this, kCopyFailed, kCopyTitle);
}

}  // namespace gi::idlers
