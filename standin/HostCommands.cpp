// The control commands the stand-in understands: one verb per line, arguments TAB-separated
// (protocol/ControlCommand.h). Texts arrive in UTF-8 and reach the host's windows in the ANSI
// code page, as everything does in an 8-bit program.
#include <cmath>
#include <string>

#include "host/HostNames.h"
#include "platform/win32/Wide.h"
#include "standin/ChatRoomDocument.h"
#include "standin/Host.h"
#include "standin/HostWindows.h"

namespace gi::standin {
namespace {
std::string Ansi(const std::string& utf8) { return platform::win32::ToAnsiCodePage(utf8); }

// Seconds as a decimal number in [0, 600]; -1 for anything else.
double ParseSeconds(const std::string& text) {
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789.") != std::string::npos) return -1;
    char* end = nullptr;
    const double s = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(s) || s < 0 || s > 600) return -1;
    return s;
}

// A whole number in [low, high]; -1 for anything else.
int ParseCount(const std::string& text, int low, int high) {
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
    const int n = std::stoi(text);
    return n >= low && n <= high ? n : -1;
}
}  // namespace

void Host::InstallCommands() {
    // say NAME TEXT: someone says a line in the front-most chat room.
    commands_["say"] = {2, 2, [this](const auto& a) {
                            auto* room = FrontRoom();
                            if (!room) return Fail("no chat room open", "say");
                            room->Say(Ansi(a[0]), Ansi(a[1]));
                        }};
    // say-in ROOM NAME TEXT: the same, in the room with that caption.
    commands_["say-in"] = {3, 3, [this](const auto& a) {
                               auto* room = dynamic_cast<ChatRoomDocument*>(FindDocument(Ansi(a[0])));
                               if (!room) return Fail("no such chat room", a[0]);
                               room->Say(Ansi(a[1]), Ansi(a[2]));
                           }};
    // room CAPTION: a chat room opens in front.
    commands_["room"] = {1, 1, [this](const auto& a) {
                             if (!OpenChatRoom(Ansi(a[0]))) Fail("cannot open a chat room", a[0]);
                         }};
    // doc CAPTION: a document window without chat children opens in front.
    commands_["doc"] = {1, 1, [this](const auto& a) {
                            if (!OpenPlainDocument(Ansi(a[0]))) Fail("cannot open a document", a[0]);
                        }};
    // front CAPTION: the document comes to the front (is activated, as a click on it would).
    commands_["front"] = {1, 1, [this](const auto& a) {
                              auto* doc = FindDocument(Ansi(a[0]));
                              if (!doc) return Fail("no such document", a[0]);
                              ::SendMessageA(area_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(doc->Window()), 0);
                              Record("front", doc->Caption(), doc->Kind());
                          }};
    // close CAPTION: the document closes; else the modal window, upload window or message box.
    commands_["close"] = {1, 1, [this](const auto& a) {
                              if (auto* doc = FindDocument(Ansi(a[0])))
                                  return static_cast<void>(::SendMessageA(
                                      area_, WM_MDIDESTROY, reinterpret_cast<WPARAM>(doc->Window()), 0));
                              if (HWND w = FindHostWindow(Ansi(a[0]))) return static_cast<void>(::DestroyWindow(w));
                              Fail("no such document", a[0]);
                          }};
    // im FROM [TEXT [LEADING]]: someone sends the user an instant message; the conversation
    // window opens in front, captioned LEADING "Instant Message From: " FROM.
    commands_["im"] = {1, 3, [this](const auto& a) {
                           const std::string text = a.size() > 1 ? Ansi(a[1]) : "";
                           const std::string leading = a.size() > 2 ? Ansi(a[2]) : "";
                           if (!OpenInstantMessage(Ansi(a[0]), text, leading)) Fail("cannot open an IM window", a[0]);
                       }};
    // composer-outcome close|msgbox: what follows a send from the composer.
    commands_["composer-outcome"] = {1, 1, [this](const auto& a) {
                                         if (a[0] != "close" && a[0] != "msgbox")
                                             return Fail("composer-outcome takes close or msgbox", a[0]);
                                         composerShowsMessageBox_ = a[0] == "msgbox";
                                     }};
    // msgbox: the host's message box "America Online" shows.
    commands_["msgbox"] = {0, 0, [this](const auto&) {
                               if (!ShowHostMessageBox(*this, frame_.get())) Fail("cannot show the message box", "");
                           }};
    // modal [ICONS [CAPTION]]: a top-level modal window with ICONS icons (default 1).
    commands_["modal"] = {0, 2, [this](const auto& a) {
                              const int icons = a.empty() ? 1 : ParseCount(a[0], 0, 20);
                              if (icons < 0) return Fail("modal takes 0 to 20 icons", a[0]);
                              const std::string caption = a.size() > 1 ? Ansi(a[1]) : "Modal";
                              if (!CreateModal(*this, frame_.get(), host::names::kModal, caption.c_str(), icons))
                                  Fail("cannot open a modal window", caption);
                          }};
    // upload [gauge|nogauge [CLASS]]: an upload window "File Transfer" as the frame's last child,
    // of class CLASS (default "_AOL_Modal"), with an "_AOL_Gauge" unless nogauge.
    commands_["upload"] = {0, 2, [this](const auto& a) {
                               if (!a.empty() && a[0] != "gauge" && a[0] != "nogauge")
                                   return Fail("upload takes gauge or nogauge", a[0]);
                               const std::string cls = a.size() > 1 ? a[1] : host::names::kModal;
                               if (cls.empty() || !RegisterModalClass(instance_, cls.c_str()) ||
                                   !CreateUploadWindow(*this, frame_.get(), cls.c_str(), "File Transfer",
                                                       a.empty() || a[0] == "gauge"))
                                   Fail("cannot open an upload window", cls);
                           }};
    // hang SECONDS: the host stops answering messages (its only thread sleeps), as a hung
    // program does; messages sent meanwhile wait in its queue or time out at their sender.
    commands_["hang"] = {1, 1, [this](const auto& a) {
                             const double seconds = ParseSeconds(a[0]);
                             if (seconds < 0) return Fail("hang takes seconds from 0 to 600", a[0]);
                             Record("hang", "", a[0]);
                             ::Sleep(static_cast<DWORD>(std::lround(seconds * 1000)));
                             Record("awake", "", a[0]);
                         }};
    // mark TOKEN: echoed as a record; everything sent to the host before it has been handled.
    commands_["mark"] = {1, 1, [this](const auto& a) { Record("mark", "", a[0]); }};
    // quit: the host closes its frame and ends.
    commands_["quit"] = {0, 0, [this](const auto&) {
                             quitting_ = true;
                             ::PostMessageA(frame_.get(), WM_CLOSE, 0, 0);
                         }};
}

}  // namespace gi::standin
