#include "fault/checkers/ReportedLinesChecker.h"

#include "fault/ProgramView.h"
#include "afk/Form3.h"
#include "idlers/Form8.h"

namespace gi::testing::fault {

namespace {
bool IsMsgLine(std::string_view said) {
    if (said.size() < 5) return false;
    for (std::size_t i = 0; i < 5; ++i) {
        char c = said[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != "/msg "[i]) return false;
    }
    return true;
}
}  // namespace

void ReportedLinesChecker::Watch() {
    view::WatchAfkLines(*s_.program, [this](const std::string& name, const std::string& said) {
        if (IsMsgLine(said)) {
            afkNames_.push_back(name);
            afkSaid_.push_back(said);
        }
    });
    auto& recorder = s_.program->Recorder();
    recorder.Chat1.on_chat_msg = [this, inner = recorder.Chat1.on_chat_msg](const std::string& name,
                                                                           const std::string& said) {
        recorderLog_ += "\r\n" + name + ":\t" + said;
        inner(name, said);
    };
}

void ReportedLinesChecker::Restarted() {
    auto& afk = s_.program->Afk();
    afkNames_ = afk.List1.Items();
    afkSaid_ = afk.List2.Items();
    afkChecked_ = afkNames_.size();
    recorderLog_.clear();
}

void ReportedLinesChecker::Check() {
    auto& p = *s_.program;
    auto& afk = p.Afk();
    s_.Counted();
    if (afk.List1.ListCount() != afkNames_.size() || afk.List2.ListCount() != afkSaid_.size()) {
        s_.Fail("AFK lists hold " + std::to_string(afk.List1.ListCount()) + " and " + std::to_string(afk.List2.ListCount()) +
                " entries for " + std::to_string(afkNames_.size()) + " reported messages");
    } else if (afkChecked_ != afkNames_.size()) {
        if (afk.List1.Items() != afkNames_ || afk.List2.Items() != afkSaid_) s_.Fail("AFK lists differ from the reported messages");
        afkChecked_ = afkNames_.size();
    }
    // Compared whole now and then; its length every step.
    s_.Counted();
    const std::string& log = p.Recorder().Text1.Text();
    if (log.size() != recorderLog_.size() || (s_.result.steps % 256 == 0 && log != recorderLog_))
        s_.Fail("the recorder's log (" + std::to_string(log.size()) + " bytes) is not the lines its scanner reported (" +
                std::to_string(recorderLog_.size()) + " bytes)");
}

void ReportedLinesChecker::Final() {
    if (s_.program->Recorder().Text1.Text() != recorderLog_) s_.Fail("the recorder's log is not the lines its scanner reported");
}

}  // namespace gi::testing::fault
