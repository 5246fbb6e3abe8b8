// e2e_peek: what a person could read off the screen, for the end-to-end tests, as exact bytes,
// and what the desktop itself does to a program.
//
//   e2e_peek.exe window NAME     the direct children of the top-level window NAME (a form's
//                                design name, else a caption), in child order:
//                                "child <class> <text>", and for a list box one
//                                "item <index> <text>" line per entry
//   e2e_peek.exe clipboard       "clipboard <text>": the clipboard's plain text
//   e2e_peek.exe forms           one line per top-level form window of Gryvel Idle:
//                                "form <design name> <X window id> <visible> <minimised> <title> <enabled>"
//                                (X window id 0 while the window has never been shown)
//   e2e_peek.exe gui             the window thread's capture, active and focused windows, menu
//                                owner and menu modes: "gui capture <form> active <form> ..."
//   e2e_peek.exe at X Y          the window a click at screen point (X, Y) goes to
//   e2e_peek.exe close NAME      posts WM_CLOSE to form NAME, as another program may
//   e2e_peek.exe endsession      the log-off: WM_QUERYENDSESSION to every form window, then
//                                WM_ENDSESSION (TRUE) to each; "query <name> <answer>" lines
//   e2e_peek.exe roominput       where the host's front chat room has its input box on the
//                                screen, for a person's click: "rect <left> <top> <right> <bottom>"
//
// Texts are the ANSI code page's bytes, written as hex so that every byte survives. Exit codes:
// 0 done, 1 no such window or no text on the clipboard, 2 bad arguments. Every message sent to
// another program's window has a time limit, so a hung window cannot hang the test.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "forms/win32/Desktop.h"
#include "host/HostNames.h"

namespace {

using gi::forms::win32::FormNameOf;

constexpr UINT kTimeoutMs = 2000;

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out.empty() ? "-" : out;
}

bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result) {
    return ::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK, kTimeoutMs, result) != 0;
}

// The program's windows hold UTF-16; a person's view of them in the ANSI code page.
std::string Ansi(const wchar_t* text, std::size_t length) {
    if (length == 0) return {};
    const int size = ::WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) ::WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), out.data(), size, nullptr, nullptr);
    return out;
}

std::string Text(HWND window) {
    DWORD_PTR length = 0;
    if (!Send(window, WM_GETTEXTLENGTH, 0, 0, &length)) return {};
    std::vector<wchar_t> buffer(length + 2, L'\0');
    DWORD_PTR copied = 0;
    if (!Send(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()), &copied)) return {};
    return Ansi(buffer.data(), std::min<std::size_t>(copied, length));
}

void ListItems(HWND list) {
    DWORD_PTR count = 0;
    if (!Send(list, LB_GETCOUNT, 0, 0, &count) || static_cast<LRESULT>(count) == LB_ERR) return;
    for (DWORD_PTR i = 0; i < count; ++i) {
        DWORD_PTR length = 0;
        if (!Send(list, LB_GETTEXTLEN, i, 0, &length) || static_cast<LRESULT>(length) == LB_ERR) continue;
        std::vector<wchar_t> buffer(length + 2, L'\0');
        DWORD_PTR copied = 0;
        if (!Send(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer.data()), &copied)) continue;
        if (static_cast<LRESULT>(copied) == LB_ERR) continue;
        std::printf("item %lu %s\n", static_cast<unsigned long>(i),
                    Hex(Ansi(buffer.data(), std::min<std::size_t>(copied, length))).c_str());
    }
}

struct Form {
    HWND window;
    std::string name;
};

std::string Narrow(const std::wstring& text) { return Ansi(text.data(), text.size()); }

BOOL CALLBACK CollectForm(HWND window, LPARAM param) {
    const std::wstring name = FormNameOf(window);
    if (!name.empty()) reinterpret_cast<std::vector<Form>*>(param)->push_back({window, Narrow(name)});
    return TRUE;
}

// The program's form windows, top of the Z order first.
std::vector<Form> Forms() {
    std::vector<Form> forms;
    ::EnumWindows(&CollectForm, reinterpret_cast<LPARAM>(&forms));
    return forms;
}

HWND FormWindow(const char* name) {
    for (const Form& f : Forms())
        if (f.name == name) return f.window;
    return nullptr;
}

int ListForms() {
    for (const Form& f : Forms()) {
        // Where the X11 driver keeps the X window that shows a top-level window.
        const auto x = reinterpret_cast<ULONG_PTR>(::GetPropW(f.window, L"__wine_x11_whole_window"));
        std::printf("form %s %lu %d %d %s %d\n", f.name.c_str(), static_cast<unsigned long>(x),
                    ::IsWindowVisible(f.window) ? 1 : 0, ::IsIconic(f.window) ? 1 : 0, Hex(Text(f.window)).c_str(),
                    ::IsWindowEnabled(f.window) ? 1 : 0);
    }
    return 0;
}

// What the program's window thread holds of the input: the window with the mouse's capture,
// the active and focused windows, a menu's owner and whether a menu is being tracked, each
// named by its form (or "-" for none, or its handle for a window of no form).
std::string Named(HWND window) {
    if (!window) return "-";
    for (const Form& f : Forms())
        if (f.window == window) return f.name;
    char text[32];
    std::snprintf(text, sizeof text, "%p", static_cast<void*>(window));
    return text;
}

int GuiThread() {
    const HWND any = FormWindow("Form1");
    if (!any) return 1;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(any, nullptr), &info)) return 1;
    std::printf("gui capture %s active %s focus %s menuowner %s inmenu %d popup %d\n", Named(info.hwndCapture).c_str(),
                Named(info.hwndActive).c_str(), Named(info.hwndFocus).c_str(), Named(info.hwndMenuOwner).c_str(),
                (info.flags & GUI_INMENUMODE) ? 1 : 0, (info.flags & GUI_POPUPMENUMODE) ? 1 : 0);
    return 0;
}

// The window a click at screen point (x, y) goes to, as the system finds it: its form (or
// handle), class and whether it is visible and enabled.
int WindowAt(const char* x, const char* y) {
    const POINT at{std::atol(x), std::atol(y)};
    const HWND window = ::WindowFromPoint(at);
    char cls[64] = "-";
    if (window) ::GetClassNameA(window, cls, sizeof cls);
    const HWND top = window ? ::GetAncestor(window, GA_ROOT) : nullptr;
    char topCls[64] = "-";
    if (top) ::GetClassNameA(top, topCls, sizeof topCls);
    std::printf("at %s class %s top %s class %s visible %d enabled %d topmost %d\n", Named(window).c_str(), cls,
                Named(top).c_str(), topCls, top && ::IsWindowVisible(top) ? 1 : 0, top && ::IsWindowEnabled(top) ? 1 : 0,
                top && (::GetWindowLongW(top, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0);
    // Where the system has the program's visible forms, beside where the screen shows them.
    for (const Form& f : Forms()) {
        RECT r{};
        if (!::IsWindowVisible(f.window) || !::GetWindowRect(f.window, &r)) continue;
        std::printf("form %s at %ld %ld %ld %ld topmost %d\n", f.name.c_str(), r.left, r.top, r.right, r.bottom,
                    (::GetWindowLongW(f.window, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0);
    }
    return 0;
}

int CloseForm(const char* name) {
    const HWND window = FormWindow(name);
    if (!window) {
        std::printf("no form %s\n", name);
        return 1;
    }
    return ::PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
}

int EndSession() {
    const std::vector<Form> forms = Forms();
    if (forms.empty()) return 1;
    bool allAgree = true;
    for (const Form& f : forms) {
        DWORD_PTR answer = 0;
        const bool answered = Send(f.window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, &answer);
        std::printf("query %s %s\n", f.name.c_str(), answered ? (answer ? "yes" : "no") : "timeout");
        allAgree = allAgree && answered && answer;
    }
    std::fflush(stdout);
    // As the system does: every window hears the outcome, whichever of them ends the program.
    for (const Form& f : forms) {
        DWORD_PTR ignored = 0;
        Send(f.window, WM_ENDSESSION, allAgree ? TRUE : FALSE, ENDSESSION_LOGOFF, &ignored);
    }
    return 0;
}

int PeekWindow(const char* caption) {
    HWND top = FormWindow(caption);
    if (!top) top = ::FindWindowA(nullptr, caption);
    if (!top) {
        std::printf("no window %s\n", caption);
        return 1;
    }
    for (HWND child = ::GetWindow(top, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char className[256] = {};
        ::GetClassNameA(child, className, sizeof className);
        std::printf("child %s %s\n", className, Hex(Text(child)).c_str());
        if (::lstrcmpiA(className, "ListBox") == 0) ListItems(child);
    }
    return 0;
}

int PeekClipboard() {
    // The clipboard may be held for a moment by the program that writes it.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (::OpenClipboard(nullptr)) {
            int code = 1;
            if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
                if (const char* text = static_cast<const char*>(::GlobalLock(data))) {
                    const std::size_t limit = ::GlobalSize(data);
                    std::printf("clipboard %s\n", Hex(std::string(text, strnlen(text, limit))).c_str());
                    code = 0;
                    ::GlobalUnlock(data);
                }
            }
            ::CloseClipboard();
            if (code) std::printf("no text on the clipboard\n");
            return code;
        }
        ::Sleep(20);
    }
    std::printf("the clipboard stayed busy\n");
    return 1;
}

}  // namespace

// The host's front room (the first document window with a list box) and its second rich-text
// box, found as a person finds it: by looking.
int RoomInput() {
    const HWND frame = ::FindWindowA(gi::host::names::kFrame, nullptr);
    const HWND area = frame ? ::FindWindowExA(frame, nullptr, gi::host::names::kDocumentArea, nullptr) : nullptr;
    for (HWND doc = area ? ::FindWindowExA(area, nullptr, gi::host::names::kDocument, nullptr) : nullptr; doc;
         doc = ::FindWindowExA(area, doc, gi::host::names::kDocument, nullptr)) {
        if (!::FindWindowExA(doc, nullptr, gi::host::names::kListBox, nullptr)) continue;
        const HWND first = ::FindWindowExA(doc, nullptr, gi::host::names::kRichText, nullptr);
        const HWND input = first ? ::FindWindowExA(doc, first, gi::host::names::kRichText, nullptr) : nullptr;
        RECT r{};
        if (!input || !::GetWindowRect(input, &r)) return 1;
        std::printf("rect %ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
        return 0;
    }
    return 1;
}

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "roominput") == 0) return RoomInput();
    if (argc == 3 && std::strcmp(argv[1], "window") == 0) return PeekWindow(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "clipboard") == 0) return PeekClipboard();
    if (argc == 2 && std::strcmp(argv[1], "forms") == 0) return ListForms();
    if (argc == 2 && std::strcmp(argv[1], "gui") == 0) return GuiThread();
    if (argc == 4 && std::strcmp(argv[1], "at") == 0) return WindowAt(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "close") == 0) return CloseForm(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "endsession") == 0) return EndSession();
    std::fprintf(stderr, "usage: e2e_peek window NAME | clipboard | forms | gui | at X Y | close NAME | endsession\n");
    return 2;
}
