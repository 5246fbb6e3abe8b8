// e2e_box: where a box of the program stands, for the end-to-end tests.
//
//   e2e_box TITLE    the visible dialog box titled TITLE:
//                    "box <left> <top> <right> <bottom>"        its place on the screen
//                    "owner <left> <top> <right> <bottom> <topmost>" or "owner none"
//                    "above-owner <0|1>"   the box comes before its owner in the z-order
//                    "child <class> <left> <top> <right> <bottom> <text>"  one line per control
//
// Places are screen pixels; texts are hex of the ANSI code page's bytes ("-" when empty).
// Exit codes: 0 done, 1 no such box, 2 bad arguments.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out.empty() ? "-" : out;
}

std::string Text(HWND window) {
    std::vector<char> buffer(512, '\0');
    DWORD_PTR copied = 0;
    if (!::SendMessageTimeoutA(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                               SMTO_ABORTIFHUNG | SMTO_BLOCK, 2000, &copied))
        return {};
    return std::string(buffer.data(), std::min<std::size_t>(copied, buffer.size() - 1));
}

void PrintRect(const char* what, HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    std::printf("%s%s%ld %ld %ld %ld", what, *what ? " " : "", r.left, r.top, r.right, r.bottom);
}

int PeekBox(const char* title) {
    HWND box = ::FindWindowA("#32770", title);
    if (!box || !::IsWindowVisible(box)) {
        std::printf("no box %s\n", title);
        return 1;
    }
    PrintRect("box", box);
    std::printf("\n");
    const HWND owner = ::GetWindow(box, GW_OWNER);
    if (owner) {
        PrintRect("owner", owner);
        std::printf(" %d\n", (::GetWindowLongW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0);
        bool above = false;
        for (HWND next = ::GetWindow(box, GW_HWNDNEXT); next; next = ::GetWindow(next, GW_HWNDNEXT))
            if (next == owner) above = true;
        std::printf("above-owner %d\n", above ? 1 : 0);
    } else {
        std::printf("owner none\n");
    }
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child)) continue;
        char className[64] = {};
        ::GetClassNameA(child, className, sizeof className);
        std::printf("child %s ", className);
        PrintRect("", child);
        std::printf(" %s\n", Hex(Text(child)).c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) return PeekBox(argv[1]);
    std::fprintf(stderr, "usage: e2e_box TITLE\n");
    return 2;
}
