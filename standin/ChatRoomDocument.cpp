#include "standin/ChatRoomDocument.h"

#include <richedit.h>

#include "host/HostNames.h"
#include "standin/IconControl.h"
#include "standin/RichCntl.h"

namespace gi::standin {
namespace {
// The 10 by 10 size is only a start; Layout gives each child its real place. Windows destroys
// children along with their parent, so the handles are not freed here.
HWND Child(HWND parent, const char* cls, DWORD style) {
    return ::CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent, nullptr,
                             ::GetModuleHandleA(nullptr), nullptr);
}
}  // namespace

ChatRoomDocument::ChatRoomDocument(HostServices& host, HWND window)
    : Document(host, window),
      transcript_(Child(window, host::names::kRichText, WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY)),
      input_(Child(window, host::names::kRichText, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL)),
      people_(Child(window, host::names::kListBox, WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT)),
      send_(CreateIcon(window, "Send")),
      headCount_(Child(window, host::names::kStatic, SS_LEFT)) {
    for (HWND w : {people_, headCount_})
        ::SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    AddPerson(host_.ScreenName());
    RECT r;
    ::GetClientRect(window_, &r);
    Layout(r.right, r.bottom);
}

void ChatRoomDocument::Layout(int width, int height) {
    constexpr int kGap = 6, kSide = 150, kLine = 28, kIcon = 64;
    // For a width of 600, left is 444 and mainWidth 432: the input spans 6 to 368, the send icon
    // 374 to 438, and the side column starts at 444, each a gap of 6 apart.
    const int left = width - kSide - kGap;
    const int mainWidth = left - 2 * kGap;
    ::MoveWindow(transcript_, kGap, kGap, mainWidth, height - kLine - 3 * kGap, TRUE);
    ::MoveWindow(input_, kGap, height - kLine - kGap, mainWidth - kIcon - kGap, kLine, TRUE);
    ::MoveWindow(send_, kGap + mainWidth - kIcon, height - kLine - kGap, kIcon, kLine, TRUE);
    ::MoveWindow(headCount_, left, kGap, kSide, 18, TRUE);
    ::MoveWindow(people_, left, kGap + 22, kSide, height - 22 - 2 * kGap, TRUE);
}

const char* ChatRoomDocument::BoxRole(HWND box) const {
    return box == input_ ? "input" : box == transcript_ ? "transcript" : "text";
}

bool ChatRoomDocument::OnEnter(HWND box) {
    if (box != input_) return false;
    SendInput();
    return true;
}

void ChatRoomDocument::OnIconPressed(HWND icon) {
    if (icon == send_) SendInput();
}

void ChatRoomDocument::SendInput() {
    // The text must be read before the box is emptied on the next line.
    const std::string text = RichCntlClass::Text(input_);
    RichCntlClass::SetTextQuietly(input_, "");
    // A chat client sends no empty lines: Enter on an empty box does nothing.
    if (!text.empty()) Say(host_.ScreenName(), text);
}

void ChatRoomDocument::Say(const std::string& nameAnsi, const std::string& textAnsi) {
    const std::string line = nameAnsi + ":\t" + textAnsi;
    // The room shows the line's markup drawn; the record keeps the bytes as they were said.
    RichCntlClass::AppendChatLine(transcript_, line + "\r\n");
    AddPerson(nameAnsi);
    host_.Record("say", Caption(), line);
}

void ChatRoomDocument::AddPerson(const std::string& nameAnsi) {
    // Starting at -1 searches the whole list. The match ignores case, so "Ann" and "ann" count as
    // one person.
    if (::SendMessageA(people_, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(nameAnsi.c_str())) !=
        LB_ERR)
        return;
    ::SendMessageA(people_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(nameAnsi.c_str()));
    // Counting the list itself keeps the label in step with it.
    const auto count = ::SendMessageA(people_, LB_GETCOUNT, 0, 0);
    const std::string label = std::to_string(count) + (count == 1 ? " person here" : " people here");
    ::SetWindowTextA(headCount_, label.c_str());
}

}  // namespace gi::standin
