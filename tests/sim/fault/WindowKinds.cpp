#include "fault/WindowKinds.h"

#include <algorithm>

#include "host/HostNames.h"

namespace gi::testing::fault {

using platform::Hwnd;
using platform::kNoWindow;
using platform::sim::SimDesktop;

namespace {

// The kNoWindow test lets callers pass the result of ParentOf straight in, even for a top-level
// window.
bool ClassIs(const SimDesktop& d, Hwnd w, const char* name) { return w != kNoWindow && d.ClassOf(w) == name; }

// The children of `parent` of one class, in child order.
std::vector<Hwnd> ChildrenOfClass(const SimDesktop& d, Hwnd parent, const char* name) {
    std::vector<Hwnd> out;
    for (Hwnd c : d.ChildrenOf(parent))
        if (d.ClassOf(c) == name) out.push_back(c);
    return out;
}

bool IsDocument(const SimDesktop& d, Hwnd w) {
    return ClassIs(d, w, host::names::kDocument) && ClassIs(d, d.ParentOf(w), host::names::kDocumentArea) &&
           ClassIs(d, d.ParentOf(d.ParentOf(w)), host::names::kFrame);
}

bool IsImCaption(const std::string& caption) {
    const auto at = caption.find(host::names::kImMark);
    // The host's captions are single-byte.
    return at != std::string::npos && at <= static_cast<std::size_t>(host::names::kImCaptionMaxLead);
}

enum class Doc { kNone, kRoom, kIm, kComposer };

Doc DocumentKind(const SimDesktop& d, Hwnd w) {
    if (!IsDocument(d, w)) return Doc::kNone;
    const std::string caption = d.TextAnsi(w);
    if (caption == host::names::kComposerCaption) return Doc::kComposer;
    if (IsImCaption(caption)) return Doc::kIm;
    for (const char* kind : host::names::kChatRoomKinds)
        if (ChildrenOfClass(d, w, kind).empty()) return Doc::kNone;
    return Doc::kRoom;
}

bool Whole(const SimDesktop& d, Hwnd w, std::size_t richBoxes) {
    return ChildrenOfClass(d, w, host::names::kRichText).size() >= richBoxes &&
           ChildrenOfClass(d, w, host::names::kIcon).size() >= static_cast<std::size_t>(host::names::kSendIcon);
}

// Counts from 0 and gives -1 for a window not in the list. Callers add 1, so a missing window
// becomes 0 and real positions start at 1.
std::ptrdiff_t IndexAmong(const std::vector<Hwnd>& list, Hwnd w) {
    const auto it = std::find(list.begin(), list.end(), w);
    return it == list.end() ? -1 : it - list.begin();
}

}  // namespace

const char* KindName(WindowKind kind) {
    switch (kind) {
        case WindowKind::kProgramForm: return "program form";
        case WindowKind::kFrame: return "host frame";
        case WindowKind::kUploadWindow: return "upload window";
        case WindowKind::kKeywordBox: return "keyword box";
        case WindowKind::kChatInput: return "chat input";
        case WindowKind::kImWindow: return "conversation window";
        case WindowKind::kImUnbuilt: return "conversation window still being built";
        case WindowKind::kImReply: return "conversation reply box";
        case WindowKind::kImSendIcon: return "conversation send icon";
        case WindowKind::kComposer: return "composer";
        case WindowKind::kComposerMessage: return "composer message box";
        case WindowKind::kComposerSend: return "composer send icon";
        case WindowKind::kModalIcon: return "modal window's first icon";
        case WindowKind::kHostBoxButton: return "host box button";
        case WindowKind::kOther: return "other window";
    }
    // Reached only by a value outside the enumeration, as every listed kind returns above.
    return "?";
}

WindowKind KindOf(const SimDesktop& d, Hwnd w) {
    if (w == kNoWindow || !d.Exists(w)) return WindowKind::kOther;
    const std::string cls = d.ClassOf(w);
    const Hwnd parent = d.ParentOf(w);
    if (cls == SimDesktop::kProgramFormClass) return WindowKind::kProgramForm;
    if (cls == host::names::kFrame && parent == kNoWindow) return WindowKind::kFrame;
    if (cls == host::names::kKeywordBox && ClassIs(d, parent, host::names::kComboBox)) return WindowKind::kKeywordBox;
    if (cls.find(host::names::kModal) != std::string::npos && ClassIs(d, parent, host::names::kFrame) &&
        !ChildrenOfClass(d, w, host::names::kGauge).empty())
        return WindowKind::kUploadWindow;
    if (cls == host::names::kMessageBoxButton && ClassIs(d, parent, host::names::kMessageBox) &&
        d.TextAnsi(parent) == host::names::kMessageBoxCaption)
        return WindowKind::kHostBoxButton;
    if (cls == host::names::kDocument) {
        switch (DocumentKind(d, w)) {
            case Doc::kIm: return Whole(d, w, 2) ? WindowKind::kImWindow : WindowKind::kImUnbuilt;
            case Doc::kComposer: return WindowKind::kComposer;
            default: return WindowKind::kOther;
        }
    }
    if (cls == host::names::kRichText) {
        // The position from 1 among the parent's rich-text boxes.
        const auto n = IndexAmong(ChildrenOfClass(d, parent, host::names::kRichText), w) + 1;
        switch (DocumentKind(d, parent)) {
            case Doc::kRoom: return n == host::names::kInputBox ? WindowKind::kChatInput : WindowKind::kOther;
            case Doc::kIm:
                return n == host::names::kReplyBox && Whole(d, parent, 2) ? WindowKind::kImReply : WindowKind::kOther;
            case Doc::kComposer:
                return n == host::names::kMessageInput && Whole(d, parent, 1) ? WindowKind::kComposerMessage : WindowKind::kOther;
            default: return WindowKind::kOther;
        }
    }
    if (cls == host::names::kIcon) {
        const auto n = IndexAmong(ChildrenOfClass(d, parent, host::names::kIcon), w) + 1;
        if (ClassIs(d, parent, host::names::kModal) && d.ParentOf(parent) == kNoWindow) {
            // The front-most top-level modal window, and its first icon.
            Hwnd front = kNoWindow;
            for (Hwnd top : d.ChildrenOf(kNoWindow))
                if (d.ClassOf(top) == host::names::kModal) {
                    front = top;
                    break;
                }
            return front == parent && n == 1 ? WindowKind::kModalIcon : WindowKind::kOther;
        }
        switch (DocumentKind(d, parent)) {
            case Doc::kIm:
                return n == host::names::kSendIcon && Whole(d, parent, 2) ? WindowKind::kImSendIcon : WindowKind::kOther;
            case Doc::kComposer: return n == host::names::kSendIcon ? WindowKind::kComposerSend : WindowKind::kOther;
            default: return WindowKind::kOther;
        }
    }
    return WindowKind::kOther;
}

std::string ComposerRecipient(const SimDesktop& d, Hwnd part) {
    Hwnd composer = part;
    while (composer != kNoWindow && DocumentKind(d, composer) != Doc::kComposer) composer = d.ParentOf(composer);
    if (composer == kNoWindow) return {};
    for (Hwnd c : d.ChildrenOf(composer))
        if (d.ClassOf(c) == host::names::kAddressee) return d.TextAnsi(c);
    return {};
}

}  // namespace gi::testing::fault
