#include "WindowKinds.h"

#include <algorithm>

namespace gi::testing::fault {

using platform::Hwnd;
using platform::kNoWindow;
using platform::sim::SimDesktop;

namespace {

bool ClassIs(const SimDesktop& d, Hwnd w, const char* name) { return w != kNoWindow && d.ClassOf(w) == name; }

// The children of `parent` of one class, in child order.
std::vector<Hwnd> ChildrenOfClass(const SimDesktop& d, Hwnd parent, const char* name) {
    std::vector<Hwnd> out;
    for (Hwnd c : d.ChildrenOf(parent))
        if (d.ClassOf(c) == name) out.push_back(c);
    return out;
}

bool IsDocument(const SimDesktop& d, Hwnd w) {
    return ClassIs(d, w, "AOL Child") && ClassIs(d, d.ParentOf(w), "MDIClient") &&
           ClassIs(d, d.ParentOf(d.ParentOf(w)), "AOL Frame25");
}

bool IsImCaption(const std::string& caption) {
    const auto at = caption.find("Instant Message");
    return at != std::string::npos && at <= 2;  // the host's captions are single-byte
}

enum class Doc { kNone, kRoom, kIm, kComposer };

Doc DocumentKind(const SimDesktop& d, Hwnd w) {
    if (!IsDocument(d, w)) return Doc::kNone;
    const std::string caption = d.TextAnsi(w);
    if (caption == "Send Instant Message") return Doc::kComposer;
    if (IsImCaption(caption)) return Doc::kIm;
    if (!ChildrenOfClass(d, w, "RICHCNTL").empty() && !ChildrenOfClass(d, w, "_AOL_Listbox").empty() &&
        !ChildrenOfClass(d, w, "_AOL_Icon").empty() && !ChildrenOfClass(d, w, "_AOL_Static").empty())
        return Doc::kRoom;
    return Doc::kNone;
}

bool Whole(const SimDesktop& d, Hwnd w, std::size_t richBoxes) {
    return ChildrenOfClass(d, w, "RICHCNTL").size() >= richBoxes && ChildrenOfClass(d, w, "_AOL_Icon").size() >= 9;
}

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
    return "?";
}

WindowKind KindOf(const SimDesktop& d, Hwnd w) {
    if (w == kNoWindow || !d.Exists(w)) return WindowKind::kOther;
    const std::string cls = d.ClassOf(w);
    const Hwnd parent = d.ParentOf(w);
    if (cls == SimDesktop::kProgramFormClass) return WindowKind::kProgramForm;
    if (cls == "AOL Frame25" && parent == kNoWindow) return WindowKind::kFrame;
    if (cls == "Edit" && ClassIs(d, parent, "_AOL_Combobox")) return WindowKind::kKeywordBox;
    if (cls.find("_AOL_Modal") != std::string::npos && ClassIs(d, parent, "AOL Frame25") &&
        !ChildrenOfClass(d, w, "_AOL_Gauge").empty())
        return WindowKind::kUploadWindow;
    if (cls == "Button" && ClassIs(d, parent, "#32770") && d.TextAnsi(parent) == "America Online")
        return WindowKind::kHostBoxButton;
    if (cls == "AOL Child") {
        switch (DocumentKind(d, w)) {
            case Doc::kIm: return Whole(d, w, 2) ? WindowKind::kImWindow : WindowKind::kImUnbuilt;
            case Doc::kComposer: return WindowKind::kComposer;
            default: return WindowKind::kOther;
        }
    }
    if (cls == "RICHCNTL") {
        const auto index = IndexAmong(ChildrenOfClass(d, parent, "RICHCNTL"), w);
        switch (DocumentKind(d, parent)) {
            case Doc::kRoom: return index == 1 ? WindowKind::kChatInput : WindowKind::kOther;
            case Doc::kIm: return index == 1 && Whole(d, parent, 2) ? WindowKind::kImReply : WindowKind::kOther;
            case Doc::kComposer:
                return index == 0 && Whole(d, parent, 1) ? WindowKind::kComposerMessage : WindowKind::kOther;
            default: return WindowKind::kOther;
        }
    }
    if (cls == "_AOL_Icon") {
        const auto index = IndexAmong(ChildrenOfClass(d, parent, "_AOL_Icon"), w);
        if (ClassIs(d, parent, "_AOL_Modal") && d.ParentOf(parent) == kNoWindow) {
            // The front-most top-level modal window, and its first icon.
            Hwnd front = kNoWindow;
            for (Hwnd top : d.ChildrenOf(kNoWindow))
                if (d.ClassOf(top) == "_AOL_Modal") {
                    front = top;
                    break;
                }
            return front == parent && index == 0 ? WindowKind::kModalIcon : WindowKind::kOther;
        }
        switch (DocumentKind(d, parent)) {
            case Doc::kIm: return index == 8 && Whole(d, parent, 2) ? WindowKind::kImSendIcon : WindowKind::kOther;
            case Doc::kComposer: return index == 8 ? WindowKind::kComposerSend : WindowKind::kOther;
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
        if (d.ClassOf(c) == "_AOL_Edit") return d.TextAnsi(c);
    return {};
}

}  // namespace gi::testing::fault
