#include "standin/ImDocuments.h"

#include <richedit.h>

#include "host/HostNames.h"
#include "standin/IconControl.h"
#include "standin/RichCntl.h"

namespace gi::standin {
namespace {
HWND Child(HWND parent, const char* cls, DWORD style, const char* text = "") {
    return ::CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent, nullptr,
                             ::GetModuleHandleA(nullptr), nullptr);
}

std::vector<HWND> Icons(HWND parent, int count) {
    std::vector<HWND> icons;
    for (int i = 1; i <= count; ++i)
        icons.push_back(CreateIcon(parent, i == host::names::kSendIcon ? "Send" : std::to_string(i).c_str()));
    return icons;
}

void LayOutIcons(const std::vector<HWND>& icons, int top, int width) {
    const int n = static_cast<int>(icons.size());
    // Equal shares inside a margin of 6 on both sides: width 312 with 10 icons gives steps of 30
    // and icons 28 wide. The test avoids dividing by zero when there are no icons.
    const int w = n > 0 ? (width - 12) / n : 0;
    for (int i = 0; i < n; ++i) ::MoveWindow(icons[static_cast<std::size_t>(i)], 6 + i * w, top, w - 2, 26, TRUE);
}

// The conversation box holds the message that opened the window before the reply box and the
// send icon exist, so a program that waits for those finds the message there.
HWND Conversation(HWND window, const std::string& fromAnsi, const std::string& textAnsi) {
    const HWND box = Child(window, host::names::kRichText, WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY);
    if (box && !textAnsi.empty()) RichCntlClass::Append(box, fromAnsi + ":\t" + textAnsi + "\r\n");
    return box;
}

void Fit(HWND window, std::function<void(int, int)> layout) {
    RECT r;
    ::GetClientRect(window, &r);
    layout(r.right, r.bottom);
}
}  // namespace

ImDocument::ImDocument(HostServices& host, HWND window, const std::string& fromAnsi, const std::string& textAnsi,
                       int icons)
    : Document(host, window),
      conversation_(Conversation(window, fromAnsi, textAnsi)),
      reply_(Child(window, host::names::kRichText, WS_BORDER | ES_AUTOHSCROLL)),
      icons_(Icons(window, icons)) {
    Fit(window_, [this](int w, int h) { Layout(w, h); });
}

// At height 300 the conversation spans 6 to 224, the reply box 230 to 258 and the icons 264 to
// 290.
void ImDocument::Layout(int width, int height) {
    ::MoveWindow(conversation_, 6, 6, width - 12, height - 82, TRUE);
    ::MoveWindow(reply_, 6, height - 70, width - 12, 28, TRUE);
    LayOutIcons(icons_, height - 36, width);
}

const char* ImDocument::BoxRole(HWND box) const {
    return box == reply_ ? "reply" : box == conversation_ ? "conversation" : "text";
}

void ImDocument::OnIconPressed(HWND icon) {
    if (icons_.size() < host::names::kSendIcon || icon != icons_[host::names::kSendIcon - 1]) return;
    const std::string reply = RichCntlClass::Text(reply_);
    RichCntlClass::SetTextQuietly(reply_, "");
    RichCntlClass::Append(conversation_, host_.ScreenName() + ":\t" + reply + "\r\n");
    host_.Record("im-reply", Caption(), reply);
}

ComposerDocument::ComposerDocument(HostServices& host, HWND window, const std::string& toAnsi, int icons,
                                   SendHandler onSend)
    : Document(host, window),
      to_(toAnsi),
      addressee_(Child(window, host::names::kAddressee, WS_BORDER | ES_AUTOHSCROLL, toAnsi.c_str())),
      message_(Child(window, host::names::kRichText, WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL)),
      icons_(Icons(window, icons)),
      onSend_(std::move(onSend)) {
    ::SendMessageA(addressee_, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    Fit(window_, [this](int w, int h) { Layout(w, h); });
}

std::string ComposerDocument::Message() const { return RichCntlClass::Text(message_); }

void ComposerDocument::Layout(int width, int height) {
    ::MoveWindow(addressee_, 6, 6, width - 12, 24, TRUE);
    ::MoveWindow(message_, 6, 36, width - 12, height - 80, TRUE);
    LayOutIcons(icons_, height - 36, width);
}

const char* ComposerDocument::BoxRole(HWND box) const { return box == message_ ? "message" : "text"; }

void ComposerDocument::OnIconPressed(HWND icon) {
    if (icons_.size() >= host::names::kSendIcon && icon == icons_[host::names::kSendIcon - 1] && onSend_) onSend_(*this);
}

}  // namespace gi::standin
