// The control commands the stand-in understands: one verb per line, arguments TAB-separated
// (protocol/ControlCommand.h). Texts arrive in UTF-8 and reach the host's windows in the ANSI
// code page, as everything does in an 8-bit program.
#include <cmath>
#include <string>

#include "hostkit/platform/win32/Wide.h"
#include "standin/ChatRoomDocument.h"
#include "standin/Host.h"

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
    // close CAPTION: the document closes.
    commands_["close"] = {1, 1, [this](const auto& a) {
                              auto* doc = FindDocument(Ansi(a[0]));
                              if (!doc) return Fail("no such document", a[0]);
                              ::SendMessageA(area_, WM_MDIDESTROY, reinterpret_cast<WPARAM>(doc->Window()), 0);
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
