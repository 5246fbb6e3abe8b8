#include "fault/checkers/CallChecker.h"

#include "fault/WindowKinds.h"
#include "host/ChatLine.h"

namespace gi::testing::fault {

using platform::kNoWindow;

namespace {
// Window calls one slice of a second may make before the run counts as running away.
constexpr std::uint64_t kRunawayCalls = 2'000'000;
// Written out here, not taken from the program, so a changed reply is caught.
constexpr const char* kAwayPrefix = "This is an Automated Message, I am currently away from the keyboard. Reason: ";
}  // namespace

void CallChecker::Count() {
    if (++sliceCalls_ > kRunawayCalls)
        s_.Fail("runaway: more than " + std::to_string(kRunawayCalls) + " window calls without the clock moving on");
}

void CallChecker::Check(const platform::sim::SimDesktop::Call& call) {
    const std::uint64_t epoch = s_.world.loop.EventsRun();
    if (call.acts) CheckAct(call, epoch);
    if (std::string_view(call.name) == "ReadWindowText" && s_.world.desktop.Exists(call.window)) {
        const WindowKind kind = KindOf(s_.world.desktop, call.window);
        if (kind == WindowKind::kChatInput || kind == WindowKind::kImReply) {
            auto& reads = reads_[call.window];
            reads.push_back(s_.world.desktop.TextAnsi(call.window));
            if (reads.size() > 3) reads.erase(reads.begin());
        }
    }
    // A read of a conversation's text: what the program knew when it decided on a close.
    if (std::string_view(call.name) == "ReadWindowText" && s_.world.desktop.Exists(call.window) &&
        KindOf(s_.world.desktop, call.window) != WindowKind::kImReply)
        conversations_.OnRead(s_.world.desktop.ParentOf(call.window), epoch);
    if (call.window != kNoWindow && s_.world.desktop.Exists(call.window)) lastSeen_[call.window] = epoch;
}

bool CallChecker::PutBack(platform::Hwnd box, std::string_view text) const {
    const auto reads = reads_.find(box);
    if (reads == reads_.end()) return false;
    const auto own = own_.find(box);
    // What each read held of the person's: all of it, or what is left around the program's line.
    std::vector<std::string> theirs;
    for (const std::string& r : reads->second) {
        theirs.push_back(r);
        if (own == own_.end() || own->second.empty()) continue;
        const auto at = r.find(own->second);
        if (at != std::string::npos) theirs.push_back(r.substr(0, at) + r.substr(at + own->second.size()));
    }
    // One of them, or what was begun before the program's line and typed around it since.
    for (const std::string& x : theirs) {
        if (x == text) return true;
        for (const std::string& y : theirs)
            if (x + y == text) return true;
    }
    return false;
}

void CallChecker::CheckAct(const platform::sim::SimDesktop::Call& c, std::uint64_t epoch) {
    s_.Counted();
    auto& d = s_.world.desktop;
    const std::string call = std::string(c.name) + "(" + std::to_string(c.message) + ", " + std::to_string(c.wParam) + ")";
    if (c.window == kNoWindow) {
        // A post to no window lands in the program's own queue.
        if (std::string_view(c.name) == "PostMessage") s_.Fail(call + " to no window");
        return;
    }
    if (!d.Exists(c.window)) {
        const auto seen = lastSeen_.find(c.window);
        if (seen == lastSeen_.end() || seen->second < epoch)
            s_.Fail(call + " to a window the host destroyed: its handle was kept while events ran, with no fresh look-up");
        return;
    }
    const WindowKind kind = KindOf(d, c.window);
    const auto expect = [&](bool ok, const std::string& why) {
        if (!ok) s_.Fail(call + " to a " + KindName(kind) + " (" + d.ClassOf(c.window) + "): " + why);
    };
    const auto recipientOk = [&] {
        return !switching_.empty() && ComposerRecipient(d, c.window) == d.Codec().ToAnsi(switching_);
    };
    const std::string_view name = c.name;
    if (name == "SetWindowPos") return expect(kind == WindowKind::kProgramForm, "only the program's own forms are placed");
    if (name == "EnableWindow")
        return expect(kind == WindowKind::kFrame || kind == WindowKind::kUploadWindow, "only the frame and the upload window");
    if (name == "PostMessage") {
        if (c.message == platform::msg::kClose) {
            expect(kind == WindowKind::kImWindow || kind == WindowKind::kComposer, "closes only conversations and composers");
            if (kind == WindowKind::kImWindow) conversations_.OnClose(c.window);
            return;
        }
        return expect((c.message == platform::msg::kKeyDown || c.message == platform::msg::kKeyUp) && c.wParam == 32 &&
                          kind == WindowKind::kHostBoxButton,
                      "only the space bar to the host box's button");
    }
    const bool typingBox = kind == WindowKind::kChatInput || kind == WindowKind::kImReply;
    if (c.message == platform::msg::kSetSel) return expect(typingBox, "a caret placed in a box no operation types into");
    if (c.message == platform::msg::kSetText && typingBox && !c.ansi.empty()) {
        if (PutBack(c.window, c.ansi)) return;
        own_[c.window] = std::string(c.ansi);
    }
    switch (c.message) {
        case platform::msg::kSetText:
            if (kind == WindowKind::kChatInput)
                return expect(c.ansi.empty() || StartsWith(c.ansi, host::kFontTag), "not a chat line: " + Shorten(std::string(c.ansi)));
            if (kind == WindowKind::kImReply) return expect(c.ansi.empty() || StartsWith(c.ansi, kAwayPrefix), "not an away reply");
            if (kind == WindowKind::kComposerMessage)
                return expect(c.ansi == "=)" && recipientOk(), "not the switch running, to its own recipient");
            if (kind == WindowKind::kKeywordBox) {
                switching_ = c.ansi == "aol://9293:$IM_ON" ? "$IM_ON" : c.ansi == "aol://9293:$IM_OFF" ? "$IM_OFF" : "";
                return expect(!switching_.empty(), "not the keyword of a switch: " + Shorten(std::string(c.ansi)));
            }
            if (KindOf(d, d.ParentOf(c.window)) == WindowKind::kImUnbuilt)
                return s_.Fail(call + ": typed into a conversation window the host is still building");
            return expect(false, "text set into a window no operation names");
        case platform::msg::kChar:
            if (c.wParam == 13) return expect(kind == WindowKind::kChatInput || kind == WindowKind::kKeywordBox, "Enter");
            return expect(c.wParam == 32 && kind == WindowKind::kKeywordBox, "a character");
        case platform::msg::kLButtonDown:
        case platform::msg::kLButtonUp:
            if (kind == WindowKind::kComposerSend) return expect(recipientOk(), "a composer of another recipient");
            return expect(kind == WindowKind::kModalIcon || kind == WindowKind::kImSendIcon, "a click on an icon its operation does not name");
        case platform::msg::kSysCommand: return expect(kind == WindowKind::kProgramForm, "a drag of a window not the program's");
        default: return expect(false, "a message no operation sends");
    }
}

}  // namespace gi::testing::fault
