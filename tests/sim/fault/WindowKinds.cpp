/*
 * Tells what a simulated window is from its class, its parents, its caption and its place among
 * its siblings, keeping no state of its own. KindOf tests the classes one after another; for
 * documents and the boxes and icons in them it relies on DocumentKind, which sorts a document into
 * room, conversation or composer. ComposerRecipient uses the same sorting to climb from any part
 * of a composer to its addressee.
 */
#include "WindowKinds.h"

#include <algorithm>

#include "hostkit/HostNames.h"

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
    // The class alone is not enough: the document must sit in a document area, and that in a
    // frame.
    return ClassIs(d, w, hostkit::host::kDocument) && ClassIs(d, d.ParentOf(w), hostkit::host::kDocumentArea) &&
           ClassIs(d, d.ParentOf(d.ParentOf(w)), hostkit::host::kFrame);
}

bool IsImCaption(const std::string& caption) {
    // The mark may start at most kImCaptionMaxLead bytes into the caption; further along it is
    // taken for ordinary text.
    const auto at = caption.find(hostkit::host::kImMark);
    // The host's captions are single-byte.
    return at != std::string::npos && at <= static_cast<std::size_t>(hostkit::host::kImCaptionMaxLead);
}

enum class Doc { kNone, kRoom, kIm, kComposer };

// The caption is tried before the children, so a conversation is known as one even while its boxes
// are still missing. A room is known only by its children: lacking just one of the listed kinds,
// the document counts as none.
Doc DocumentKind(const SimDesktop& d, Hwnd w) {
    if (!IsDocument(d, w)) return Doc::kNone;
    const std::string caption = d.TextAnsi(w);
    if (caption == hostkit::host::kComposerCaption) return Doc::kComposer;
    if (IsImCaption(caption)) return Doc::kIm;
    for (const char* kind : hostkit::host::kChatRoomKinds)
        if (ChildrenOfClass(d, w, kind).empty()) return Doc::kNone;
    return Doc::kRoom;
}

// Whether a window is built far enough to use: the rich-text boxes asked for are there, and enough
// icons for one to stand at the send icon's position. More of either does no harm.
bool Whole(const SimDesktop& d, Hwnd w, std::size_t richBoxes) {
    return ChildrenOfClass(d, w, hostkit::host::kRichText).size() >= richBoxes &&
           ChildrenOfClass(d, w, hostkit::host::kIcon).size() >= static_cast<std::size_t>(hostkit::host::kSendIcon);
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

// The order of the tests matters little between classes, but within one class the first match
// decides. Whatever matches no rule, a window already gone included, is kOther.
WindowKind KindOf(const SimDesktop& d, Hwnd w) {
    if (w == kNoWindow || !d.Exists(w)) return WindowKind::kOther;
    const std::string cls = d.ClassOf(w);
    const Hwnd parent = d.ParentOf(w);
    if (cls == SimDesktop::kProgramFormClass) return WindowKind::kProgramForm;
    if (cls == hostkit::host::kFrame && parent == kNoWindow) return WindowKind::kFrame;
    if (cls == hostkit::host::kKeywordBox && ClassIs(d, parent, hostkit::host::kComboBox)) return WindowKind::kKeywordBox;
    // The class only has to contain the modal name here, while the icon test further down wants it
    // exactly. The gauge child is what tells an upload window from other modal windows.
    if (cls.find(hostkit::host::kModal) != std::string::npos && ClassIs(d, parent, hostkit::host::kFrame) &&
        !ChildrenOfClass(d, w, hostkit::host::kGauge).empty())
        return WindowKind::kUploadWindow;
    // The caption is checked too, so a button in a message box with another caption is kOther.
    if (cls == hostkit::host::kMessageBoxButton && ClassIs(d, parent, hostkit::host::kMessageBox) &&
        d.TextAnsi(parent) == hostkit::host::kMessageBoxCaption)
        return WindowKind::kHostBoxButton;
    if (cls == hostkit::host::kDocument) {
        switch (DocumentKind(d, w)) {
            // A conversation needs both rich-text boxes and its send icon to count as built; until
            // then it is kImUnbuilt and its parts are kOther.
            case Doc::kIm: return Whole(d, w, 2) ? WindowKind::kImWindow : WindowKind::kImUnbuilt;
            case Doc::kComposer: return WindowKind::kComposer;
            default: return WindowKind::kOther;
        }
    }
    if (cls == hostkit::host::kRichText) {
        // The position from 1 among the parent's rich-text boxes.
        const auto n = IndexAmong(ChildrenOfClass(d, parent, hostkit::host::kRichText), w) + 1;
        switch (DocumentKind(d, parent)) {
            case Doc::kRoom: return n == hostkit::host::kInputBox ? WindowKind::kChatInput : WindowKind::kOther;
            case Doc::kIm:
                return n == hostkit::host::kReplyBox && Whole(d, parent, 2) ? WindowKind::kImReply : WindowKind::kOther;
            case Doc::kComposer:
                return n == hostkit::host::kMessageInput && Whole(d, parent, 1) ? WindowKind::kComposerMessage : WindowKind::kOther;
            default: return WindowKind::kOther;
        }
    }
    if (cls == hostkit::host::kIcon) {
        // Positions count only siblings of the icon class, so other children in between do not
        // shift them.
        const auto n = IndexAmong(ChildrenOfClass(d, parent, hostkit::host::kIcon), w) + 1;
        if (ClassIs(d, parent, hostkit::host::kModal) && d.ParentOf(parent) == kNoWindow) {
            // The front-most top-level modal window, and its first icon.
            Hwnd front = kNoWindow;
            // Top-level windows are taken front to back, so the first modal one found is in front.
            // An icon of a modal window behind it is kOther, even when it is that window's first.
            for (Hwnd top : d.ChildrenOf(kNoWindow))
                if (d.ClassOf(top) == hostkit::host::kModal) {
                    front = top;
                    break;
                }
            return front == parent && n == 1 ? WindowKind::kModalIcon : WindowKind::kOther;
        }
        switch (DocumentKind(d, parent)) {
            case Doc::kIm:
                return n == hostkit::host::kSendIcon && Whole(d, parent, 2) ? WindowKind::kImSendIcon : WindowKind::kOther;
            // No Whole test is needed for the icons, since an icon at the send position already
            // proves the earlier ones exist; the message box may still be missing.
            case Doc::kComposer: return n == hostkit::host::kSendIcon ? WindowKind::kComposerSend : WindowKind::kOther;
            default: return WindowKind::kOther;
        }
    }
    return WindowKind::kOther;
}

std::string ComposerRecipient(const SimDesktop& d, Hwnd part) {
    // Starts at the part itself, so the composer's own handle works as well, and climbs until a
    // composer is found or no parent is left.
    Hwnd composer = part;
    while (composer != kNoWindow && DocumentKind(d, composer) != Doc::kComposer) composer = d.ParentOf(composer);
    if (composer == kNoWindow) return {};
    // Only direct children are searched and the first addressee box wins. An empty result can mean
    // no composer, no such box, or a box with nothing in it.
    for (Hwnd c : d.ChildrenOf(composer))
        if (d.ClassOf(c) == hostkit::host::kAddressee) return d.TextAnsi(c);
    return {};
}

}  // namespace gi::testing::fault
