#include "host/sim/SimHost.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "host/HostNames.h"

namespace gi::host::sim {

SimHost::SimHost(SimDesktop& desktop, std::string screenName)
    : desktop_(desktop), screenName_(std::move(screenName)) {
    frame_ = desktop_.Create(kNoWindow, host::names::kFrame, host::names::kFrameCaption);
    area_ = desktop_.Create(frame_, host::names::kDocumentArea);
    // The keyword box at the end of its chain of toolbars.
    Hwnd link = frame_;
    for (const char* className : host::names::kKeywordChain) link = desktop_.Create(link, className);
    keywordBox_ = link;
    WireKeywordBox();
}

std::vector<Hwnd> SimHost::AddChildren(Hwnd parent, const std::string& className, int count) {
    std::vector<Hwnd> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(desktop_.Create(parent, className));
        if (className == host::names::kIcon) WireIcon(out.back());
    }
    return out;
}

SimHost::Room SimHost::OpenChatRoom(const std::string& caption) {
    Room r;
    r.window = OpenDocument(caption);
    r.transcript = desktop_.Create(r.window, host::names::kRichText);
    r.input = desktop_.Create(r.window, host::names::kRichText);
    r.people = desktop_.Create(r.window, host::names::kListBox);
    r.icon = AddChildren(r.window, host::names::kIcon, 1).front();
    r.label = desktop_.Create(r.window, host::names::kStatic);
    rooms_[r.window] = r;
    WireInput(r.window, r.input);
    return r;
}

Hwnd SimHost::OpenDocument(const std::string& caption) {
    const Hwnd doc = desktop_.Create(area_, host::names::kDocument, caption);
    desktop_.BringToFront(doc);
    return doc;
}

void SimHost::WireInput(Hwnd room, Hwnd input) {
    roomOfInput_[input] = room;
    WireTyping(input, [this, room, input] { SendFromInput(room, input); });
}

void SimHost::SendFromInput(Hwnd room, Hwnd input) {
    // Enter sends the box's text under the user's name and empties the box.
    const std::string text = desktop_.TextAnsi(input);
    desktop_.SetTextAnsi(input, "");
    carets_[input] = {};
    AppendToTranscript(room, desktop_.Codec().ToAnsi(screenName_) + ":\t" + text);
}

void SimHost::WireTyping(Hwnd box, std::function<void()> enter) {
    desktop_.SetHook(box, [this, box, enter = std::move(enter)](const ReceivedMessage& m) {
        switch (m.message) {
            case msg::kSetText:
                carets_[box] = {};
                return false;  // the text itself is stored as by any window
            case msg::kSetSel: {
                const std::size_t end = desktop_.TextAnsi(box).size();
                const auto at = [end](std::intptr_t position) {
                    return position < 0 ? end : std::min(static_cast<std::size_t>(position), end);
                };
                carets_[box] = {at(static_cast<std::intptr_t>(m.wParam)), at(m.lParam)};
                return true;
            }
            case msg::kChar:
                if (m.wParam == host::names::kEnterChar) {
                    if (enter) enter();
                } else if (m.wParam >= 32 && m.wParam < 256) {
                    Insert(box, std::string(1, static_cast<char>(m.wParam)));
                }
                return true;
            default: return false;
        }
    });
}

SimHost::Selection SimHost::SelectionOf(Hwnd box) const {
    const auto it = carets_.find(box);
    const Selection s = it == carets_.end() ? Selection{} : it->second;
    const std::size_t end = desktop_.TextAnsi(box).size();
    return {std::min(s.anchor, end), std::min(s.caret, end)};
}

std::size_t SimHost::Caret(Hwnd box) const { return SelectionOf(box).caret; }

std::string SimHost::SelectedUtf8(Hwnd box) const {
    const Selection s = SelectionOf(box);
    const std::size_t from = std::min(s.anchor, s.caret);
    return desktop_.Codec().FromAnsi(desktop_.TextAnsi(box).substr(from, std::max(s.anchor, s.caret) - from));
}

void SimHost::Insert(Hwnd box, const std::string& keys) {
    const Selection s = SelectionOf(box);
    const std::size_t from = std::min(s.anchor, s.caret);
    std::string text = desktop_.TextAnsi(box);
    text.replace(from, std::max(s.anchor, s.caret) - from, keys);
    desktop_.SetTextAnsi(box, std::move(text));
    carets_[box] = {from + keys.size(), from + keys.size()};
}

void SimHost::Type(Hwnd box, const std::string& textUtf8) {
    if (!desktop_.Exists(box)) return;
    Insert(box, desktop_.Codec().ToAnsi(textUtf8));
}

Hwnd SimHost::ReplyBoxOf(Hwnd im) const {
    const auto it = ims_.find(im);
    return it == ims_.end() || !desktop_.Exists(im) ? kNoWindow : it->second.reply;
}

void SimHost::SendReply(Hwnd im) {
    const auto it = ims_.find(im);
    if (it == ims_.end() || !desktop_.Exists(im) || it->second.icons.size() < host::names::kSendIcon) return;
    const auto action = iconActions_.find(it->second.icons[host::names::kSendIcon - 1]);
    if (action == iconActions_.end()) return;
    auto run = action->second;
    personSending_ = true;
    run();
    personSending_ = false;
}

void SimHost::PressEnter(Hwnd input) {
    const auto it = roomOfInput_.find(input);
    if (it != roomOfInput_.end() && desktop_.Exists(input)) SendFromInput(it->second, input);
}

void SimHost::WireIcon(Hwnd icon) {
    desktop_.SetHook(icon, [this, icon](const ReceivedMessage& m) {
        if (m.message == msg::kLButtonDown) buttonDown_[icon] = true;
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
    if (transcriptLimit_ == 0) {
        desktop_.AppendTextAnsi(it->second.transcript, ansiLine + "\r\n");
        return;
    }
    std::string text = desktop_.TextAnsi(it->second.transcript) + ansiLine + "\r\n";
    {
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

std::vector<std::string> SimHost::UserLines() const {
    std::vector<std::string> out;
    const std::string prefix = desktop_.Codec().ToAnsi(screenName_) + ":\t";
    for (const auto& l : lines_)
        if (l.ansi.compare(0, prefix.size(), prefix) == 0) out.push_back(desktop_.Codec().FromAnsi(l.ansi.substr(prefix.size())));
    return out;
}

void SimHost::After(Millis delay, std::function<void()> action) {
    if (delay <= 0) {
        action();
        return;
    }
    auto& loop = desktop_.Loop();
    auto id = std::make_shared<TimerId>(0);
    *id = loop.StartTimer(delay, [&loop, id, action = std::move(action)] {
        loop.StopTimer(*id);
        action();
    });
}

SimHost::ImWindow SimHost::ReceiveInstantMessage(const std::string& from, const std::string& textUtf8,
                                                 const std::string& leading, int icons) {
    ImWindow im;
    im.window = OpenDocument(leading + host::names::kImCaptionFrom + from);
    im.conversation = desktop_.Create(im.window, host::names::kRichText);
    im.reply = desktop_.Create(im.window, host::names::kRichText);
    WireTyping(im.reply, nullptr);
    im.icons = AddChildren(im.window, host::names::kIcon, icons);
    if (!textUtf8.empty()) desktop_.SetTextUtf8(im.conversation, from + ":\t" + textUtf8 + "\r\n");
    ims_[im.window] = im;
    if (im.icons.size() >= host::names::kSendIcon) WireImSend(im.window, from);
    return im;
}

SimHost::ImWindow SimHost::BeginInstantMessage(const std::string& from, const std::string& textUtf8) {
    ImWindow im;
    im.window = OpenDocument(host::names::kImCaptionFrom + from);
    ims_[im.window] = im;
    building_[im.window] = {from, textUtf8};
    return im;
}

bool SimHost::BuildInstantMessage(Hwnd window) {
    const auto b = building_.find(window);
    const auto it = ims_.find(window);
    if (b == building_.end() || it == ims_.end() || !desktop_.Exists(window)) return true;
    ImWindow& im = it->second;
    if (im.conversation == kNoWindow) {
        im.conversation = desktop_.Create(window, host::names::kRichText);
        if (!b->second.second.empty())
            desktop_.SetTextUtf8(im.conversation, b->second.first + ":\t" + b->second.second + "\r\n");
    } else if (im.reply == kNoWindow) {
        im.reply = desktop_.Create(window, host::names::kRichText);
        WireTyping(im.reply, nullptr);
    } else {
        im.icons.push_back(AddChildren(window, host::names::kIcon, 1).front());
    }
    if (im.icons.size() < host::names::kSendIcon) return false;
    WireImSend(window, b->second.first);
    building_.erase(b);
    return true;
}

void SimHost::WireImSend(Hwnd window, const std::string& from) {
    OnIconPressed(ims_.at(window).icons[host::names::kSendIcon - 1], [this, window, from] {
        const auto it = ims_.find(window);
        if (it == ims_.end() || !desktop_.Exists(window)) return;
        const std::string reply = desktop_.TextAnsi(it->second.reply);
        imReplies_.push_back({desktop_.Loop().Now(), window, from, reply, personSending_});
        desktop_.SetTextAnsi(it->second.reply, "");
        carets_[it->second.reply] = {};
        desktop_.SetTextAnsi(it->second.conversation, desktop_.TextAnsi(it->second.conversation) +
                                                          desktop_.Codec().ToAnsi(screenName_) + ":\t" + reply +
                                                          "\r\n");
        if (onImReply_) {
            auto action = onImReply_;
            action(imReplies_.back());
        }
    });
}

Hwnd SimHost::ConversationWith(const std::string& from) const {
    const std::string caption = host::names::kImCaptionFrom + from;
    for (Hwnd w : desktop_.ChildrenOf(area_)) {
        if (!ims_.count(w)) continue;
        const std::string text = desktop_.TextUtf8(w);
        if (text.size() >= caption.size() && text.compare(text.size() - caption.size(), caption.size(), caption) == 0)
            return w;
    }
    return kNoWindow;
}

SimHost::ImWindow SimHost::DeliverInstantMessage(const std::string& from, const std::string& textUtf8) {
    const Hwnd open = ConversationWith(from);
    if (open == kNoWindow) return ReceiveInstantMessage(from, textUtf8);
    const ImWindow& im = ims_.at(open);
    desktop_.AppendTextAnsi(im.conversation, desktop_.Codec().ToAnsi(from + ":\t" + textUtf8 + "\r\n"));
    return im;
}

void SimHost::WireKeywordBox() {
    desktop_.SetHook(keywordBox_, [this](const ReceivedMessage& m) {
        if (m.message != msg::kChar) return false;
        if (m.wParam == host::names::kSpaceChar) {
            desktop_.SetTextAnsi(keywordBox_, desktop_.TextAnsi(keywordBox_) + " ");
        } else if (m.wParam == host::names::kEnterChar) {
            const std::string text = desktop_.TextAnsi(keywordBox_);
            desktop_.SetTextAnsi(keywordBox_, "");
            Keyword(text);
        }
        return true;
    });
}

void SimHost::Keyword(const std::string& ansiText) {
    const auto first = ansiText.find_first_not_of(' ');
    const std::string text =
        first == std::string::npos ? std::string() : ansiText.substr(first, ansiText.find_last_not_of(' ') + 1 - first);
    keywords_.push_back(desktop_.Codec().FromAnsi(text));
    const std::string link = host::names::kImLink;
    if (text.size() < link.size() || !std::equal(link.begin(), link.end(), text.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
        return;
    const std::string to = desktop_.Codec().FromAnsi(text.substr(link.size()));
    After(composerOpenDelay_, [this, to] { OpenComposer(to); });
}

SimHost::Composer SimHost::OpenComposer(const std::string& to) {
    Composer c;
    c.to = to;
    c.window = OpenDocument(host::names::kComposerCaption);
    desktop_.Create(c.window, host::names::kAddressee, to);
    c.message = desktop_.Create(c.window, host::names::kRichText);
    c.icons = AddChildren(c.window, host::names::kIcon, composerIcons_);
    composers_[c.window] = c;
    if (c.icons.size() >= host::names::kSendIcon) {
        const Hwnd window = c.window;
        OnIconPressed(c.icons[host::names::kSendIcon - 1], [this, window] { ComposerSend(window); });
    }
    return c;
}

Hwnd SimHost::CurrentComposer() const {
    for (Hwnd w : desktop_.ChildrenOf(area_))
        if (composers_.count(w)) return w;
    return kNoWindow;
}

void SimHost::ComposerSend(Hwnd composer) {
    const auto it = composers_.find(composer);
    if (it == composers_.end() || !desktop_.Exists(composer)) return;
    const Composer c = it->second;
    After(composerSendDelay_, [this, c] {
        if (!desktop_.Exists(c.window)) return;
        sent_.push_back({desktop_.Loop().Now(), c.to, desktop_.TextAnsi(c.message)});
        if (c.to == host::names::kImsOffName) imsOn_ = false;
        if (c.to == host::names::kImsOnName) imsOn_ = true;
        if (sendOutcome_ == SendOutcome::CloseComposer) {
            desktop_.Destroy(c.window);
            composers_.erase(c.window);
        } else {
            ShowMessageBox();
        }
    });
}

Hwnd SimHost::ShowMessageBox() {
    const Hwnd box = desktop_.Create(kNoWindow, host::names::kMessageBox, host::names::kMessageBoxCaption);
    const Hwnd button = desktop_.Create(box, host::names::kMessageBoxButton, "OK");
    messageBox_ = box;
    desktop_.SetHook(button, [this, box](const ReceivedMessage& m) {
        if (m.wParam != host::names::kSpaceKey) return false;
        if (m.message == msg::kKeyDown) boxKeyDown_ = true;
        if (m.message == msg::kKeyUp && boxKeyDown_) {
            boxKeyDown_ = false;
            ++boxesDismissed_;
            if (messageBox_ == box) messageBox_ = kNoWindow;
            desktop_.Destroy(box);
        }
        return true;
    });
    return box;
}

Hwnd SimHost::OpenModal(int icons) {
    const Hwnd modal = desktop_.Create(kNoWindow, host::names::kModal, "Modal");
    AddChildren(modal, host::names::kIcon, icons);
    return modal;
}

Hwnd SimHost::OpenUploadWindow(bool withGauge, const std::string& className) {
    const Hwnd upload = desktop_.Create(frame_, className, "File Transfer");
    if (withGauge) desktop_.Create(upload, host::names::kGauge);
    return upload;
}

}  // namespace gi::host::sim
