#include "standin/RichCntl.h"

#include <richedit.h>

#include "host/HostNames.h"
#include "standin/HostMessages.h"
#include "standin/ShortRuns.h"

namespace gi::standin {
namespace {
WNDPROC g_richEditProc = nullptr;

LRESULT CALLBACK RichCntlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND parent = ::GetParent(hwnd);
    switch (message) {
        case WM_SETTEXT:
            if (parent) ::SendMessageA(parent, kMsgTextSet, reinterpret_cast<WPARAM>(hwnd), lParam);
            break;
        case WM_CHAR:
            if (wParam == host::names::kEnterChar && parent &&
                ::SendMessageA(parent, kMsgEnterPressed, reinterpret_cast<WPARAM>(hwnd), 0) != 0)
                return 0;
            break;
        default: break;
    }
    return ::CallWindowProcA(g_richEditProc, hwnd, message, wParam, lParam);
}

struct Base {
    const wchar_t* library;
    const char* className;
};
// The 8-bit class first: the host is an 8-bit program. The newer library is the fallback.
constexpr Base kBases[] = {{L"riched20.dll", "RichEdit20A"}, {L"msftedit.dll", "RICHEDIT50W"}};
}  // namespace

bool RichCntlClass::Register(HINSTANCE instance) {
    for (const auto& base : kBases) {
        HMODULE lib = ::LoadLibraryW(base.library);
        if (!lib) continue;
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        if (!::GetClassInfoExA(nullptr, base.className, &wc)) {
            ::FreeLibrary(lib);
            continue;
        }
        g_richEditProc = wc.lpfnWndProc;
        wc.lpfnWndProc = RichCntlProc;
        wc.hInstance = instance;
        wc.lpszClassName = host::names::kRichText;
        wc.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
        if (!::RegisterClassExA(&wc)) {
            ::FreeLibrary(lib);
            return false;
        }
        library_ = lib;
        baseClass_ = base.className;
        return true;
    }
    return false;
}

// The original window procedure lives in this library, so windows of the class have to be gone
// before this runs.
RichCntlClass::~RichCntlClass() {
    if (library_) ::FreeLibrary(library_);
}

void RichCntlClass::SetTextQuietly(HWND box, const char* ansi) {
    ::CallWindowProcA(g_richEditProc, box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ansi));
}

namespace {
// Puts rich text at the end of the box and shows the end.
void AppendRichText(HWND box, const std::string& rtf) {
    // Start and end of the selection are both the text's end, so ST_SELECTION inserts there and
    // replaces nothing.
    const auto end = static_cast<LPARAM>(::CallWindowProcA(g_richEditProc, box, WM_GETTEXTLENGTH, 0, 0));
    ::CallWindowProcA(g_richEditProc, box, EM_SETSEL, static_cast<WPARAM>(end), end);
    SETTEXTEX how{ST_SELECTION, CP_ACP};
    ::CallWindowProcA(g_richEditProc, box, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how),
                      reinterpret_cast<LPARAM>(rtf.c_str()));
    ::CallWindowProcA(g_richEditProc, box, WM_VSCROLL, SB_BOTTOM, 0);
}
}  // namespace

// As rich text in short runs: one long run would cost the control time and memory that grow
// with the square of its length (ShortRuns.h).
void RichCntlClass::Append(HWND box, const std::string& ansi) { AppendRichText(box, RichTextInShortRuns(ansi, ::GetACP())); }

void RichCntlClass::AppendChatLine(HWND box, const std::string& ansi) {
    // A line that names faces gets a font table whose font 0 is the box's own, so the default face
    // name is fetched for it.
    CHARFORMATA own{};
    own.cbSize = sizeof own;
    ::CallWindowProcA(g_richEditProc, box, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&own));
    AppendRichText(box, RichTextInShortRuns(ParseChatMarkup(ansi), ::GetACP(), own.szFaceName));
}

std::string RichCntlClass::Text(HWND box) {
    const auto length = ::CallWindowProcA(g_richEditProc, box, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) return {};
    // One more for the terminator WM_GETTEXT writes: 5 characters need 6 bytes, 5 are reported
    // copied, and the string is cut back to 5.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const auto copied = ::CallWindowProcA(g_richEditProc, box, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

}  // namespace gi::standin
