#include "idlers/Form8.h"

#include <optional>

#include "frame/Pictures.h"
#include "frame/Program.h"
#include "away/AwayRow.h"
#include "host/ChatLine.h"
#include "files/ProfileString.h"
#include "files/TextFile.h"

namespace gi::idlers {

Form8::Form8(frame::Program& program)
    : IdlerWindow(program, "Form8", {4500, 4500}, frame::kRecorderPicture),
      Chat1(program.Watcher()),
      kept_(program.Platform().files, files::KeptChatLog::PathIn(program.Platform().files).path),
      offer_(program.Platform().loop, 1) {
    Wire(Label1, SSCommand1, SSCommand4, SSCommand5);
    // The question waits for the window to be on the screen: a tick after the first show.
    on_load = [this, frameLoad = on_load] {
        if (frameLoad) frameLoad();
        if (!kept_.Leftover().empty()) offer_.SetEnabled(true);
    };
    offer_.on_timer = [this] {
        offer_.SetEnabled(false);
        OfferLeftover();
    };
    // The log is a record: read, saved and copied, never edited.
    Text1.SetReadOnly(true);
    Text1.SetReaderName("Chat log");
    SSCommand2.on_click = [this] { SSCommand2_Click(); };
    SSCommand3.on_click = [this] { SSCommand3_Click(); };
    Chat1.on_chat_msg = [this](const std::string& name, const std::string& said) { Chat1_ChatMsg(name, said); };
}

void Form8::StartSequence() {
    Send(host::kCreditBanner);
    Pause1();
    Send(host::FollowBody("Chat Recorder Idler Started"));
    Chat1.StartScan();
}

void Form8::StopSequence() { Chat1.StopScan(); }

void Form8::Tick() {
    // Read at every tick: "Change Handle" may have changed it since the last one.
    auto& platform = program_.Platform();
    const std::string handle = files::ReadUserHandle(platform.profile, platform.codec);
    Send(host::kCreditBanner);
    Pause1();
    Send(host::FollowBody(handle + " is recording chat while idling."));
}

std::string Form8::OfferText(std::size_t lines, const std::string& from, const std::string& to) {
    return "The last record was not saved: " + std::to_string(lines) + (lines == 1 ? " line" : " lines") + " from " +
           from + " to " + to + ". Show it?";
}

namespace {

void AddEntry(std::string& log, const std::string& name, const std::string& said) {
    log.reserve(log.size() + name.size() + said.size() + 4);
    log += "\r\n";
    log += name;
    log += ":\t";
    log += said;
}

}  // namespace

void Form8::AppendEntry(const std::string& name, const std::string& said) {
    std::string entry;
    AddEntry(entry, name, said);
    Text1.AppendText(entry);
}

void Form8::Chat1_ChatMsg(const std::string& Screen_Name, const std::string& What_Said) {
    AppendEntry(Screen_Name, What_Said);
    const platform::FileResult kept = kept_.Append({program_.Platform().loop.WallClock(), Screen_Name, What_Said});
    if (kept.ok || notKeptTold_) return;
    // Told once: the person may be away, and the log on the window is whole.
    notKeptTold_ = true;
    GetBackend().MsgBox(*this, kNotKept + kept.reason + kNotKeptAfter, Title());
}

void Form8::OfferLeftover() {
    const std::vector<files::RecordedLine> leftover = kept_.Leftover();
    if (leftover.empty()) return;
    const platform::WallTime now = program_.Platform().loop.WallClock();
    const std::string question = OfferText(leftover.size(), away::AwayTimeText(leftover.front().when, now),
                                           away::AwayTimeText(leftover.back().when, now));
    if (!GetBackend().AskYesNo(*this, question, Title())) {
        kept_.Drop();
        return;
    }
    kept_.Keep();
    // Before what this run recorded: the log reads in the order it was said.
    std::string log;
    for (const auto& line : leftover) AddEntry(log, line.name, line.said);
    Text1.SetText(log + Text1.Text());
}

void Form8::SSCommand2_Click() {
    const std::optional<std::string> name = GetBackend().InputBox(*this, kSavePrompt, kSaveTitle);
    if (!name || name->empty()) return;
    auto& platform = program_.Platform();
    const platform::FileResult saved = files::SaveTextToFile(platform.files, platform.codec, Text1.Text(), *name);
    if (saved.ok) {
        kept_.MarkSaved(platform.loop.WallClock());
        return;
    }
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
