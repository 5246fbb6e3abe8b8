#include "hostkit/platform/sim/SimHost.h"

namespace gi::platform::sim {

SimHost::SimHost(SimDesktop& desktop, std::string screenName)
    : desktop_(desktop), screenName_(std::move(screenName)) {
    frame_ = desktop_.Create(kNoWindow, "AOL Frame25", "America  Online");
    area_ = desktop_.Create(frame_, "MDIClient");
}

std::vector<Hwnd> SimHost::AddChildren(Hwnd parent, const std::string& className, int count) {
    std::vector<Hwnd> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(desktop_.Create(parent, className));
        if (className == "_AOL_Icon") WireIcon(out.back());
    }
    return out;
}

SimHost::Room SimHost::OpenChatRoom(const std::string& caption) {
    Room r;
    r.window = desktop_.Create(area_, "AOL Child", caption);
    desktop_.BringToFront(r.window);
    r.transcript = desktop_.Create(r.window, "RICHCNTL");
    r.input = desktop_.Create(r.window, "RICHCNTL");
    r.people = desktop_.Create(r.window, "_AOL_Listbox");
    r.icon = AddChildren(r.window, "_AOL_Icon", 1).front();
    r.label = desktop_.Create(r.window, "_AOL_Static");
    rooms_[r.window] = r;
    WireInput(r.window, r.input);
    return r;
}

Hwnd SimHost::OpenDocument(const std::string& caption) {
    const Hwnd doc = desktop_.Create(area_, "AOL Child", caption);
    desktop_.BringToFront(doc);
    return doc;
}

void SimHost::WireInput(Hwnd room, Hwnd input) {
    desktop_.SetHook(input, [this, room, input](const ReceivedMessage& m) {
        if (m.message != msg::kChar || m.wParam != 13) return false;
        // Enter sends the box's text under the user's name and empties the box.
        const std::string text = desktop_.TextAnsi(input);
        desktop_.SetTextAnsi(input, "");
        AppendToTranscript(room, desktop_.Codec().ToAnsi(screenName_) + ":\t" + text);
        return true;
    });
}

void SimHost::WireIcon(Hwnd icon) {
    desktop_.SetHook(icon, [this, icon](const ReceivedMessage& m) {
        if (m.message == msg::kLButtonDown) buttonDown_[icon] = true;
        // A click is a press and then a release on the same icon; a release alone is ignored. It
        // is recorded even when the icon has no action.
        if (m.message == msg::kLButtonUp && buttonDown_[icon]) {
            buttonDown_[icon] = false;
            pressed_.push_back(icon);
            const auto it = iconActions_.find(icon);
            if (it != iconActions_.end()) {
                auto action = it->second;
                action();
            }
        }
        return false;
    });
}

void SimHost::OnIconPressed(Hwnd icon, std::function<void()> action) {
    if (!desktop_.Exists(icon)) return;
    WireIcon(icon);
    iconActions_[icon] = std::move(action);
}

void SimHost::Say(Hwnd room, const std::string& screenName, const std::string& textUtf8) {
    AppendToTranscript(room, desktop_.Codec().ToAnsi(screenName + ":\t" + textUtf8));
}

void SimHost::AppendToTranscript(Hwnd room, const std::string& ansiLine) {
    const auto it = rooms_.find(room);
    if (it == rooms_.end() || !desktop_.Exists(room)) return;
    lines_.push_back({desktop_.Loop().Now(), room, ansiLine});
    std::string text = desktop_.TextAnsi(it->second.transcript) + ansiLine + "\r\n";
    if (transcriptLimit_ > 0) {
        std::size_t count = 0;
        for (char c : text) count += c == '\n';
        while (count > transcriptLimit_) {
            text.erase(0, text.find('\n') + 1);
            --count;
        }
    }
    desktop_.SetTextAnsi(it->second.transcript, std::move(text));
}

std::vector<std::string> SimHost::LinesOf(Hwnd room) const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.room == room) out.push_back(desktop_.Codec().FromAnsi(l.ansi));
    return out;
}

// Takes lines of all rooms by their prefix, whose colon keeps "Meg" from matching "Me". What Say
// adds under the user's name counts too.
std::vector<std::string> SimHost::UserLines() const {
    std::vector<std::string> out;
    const std::string prefix = desktop_.Codec().ToAnsi(screenName_) + ":\t";
    for (const auto& l : lines_)
        if (l.ansi.compare(0, prefix.size(), prefix) == 0) out.push_back(desktop_.Codec().FromAnsi(l.ansi.substr(prefix.size())));
    return out;
}

}  // namespace gi::platform::sim
