/*
 * Registers window classes in two ways, by copying an existing class's description under a new
 * name or by filling one in from scratch.
 */
#include "standin/Superclass.h"

namespace gi::standin {

bool RegisterSuperclass(HINSTANCE instance, const char* baseName, const char* newName) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    if (!::GetClassInfoExA(nullptr, baseName, &wc)) return false;
    wc.hInstance = instance;
    wc.lpszClassName = newName;
    // The copied style may carry the global flag; clearing it keeps the new class local to
    // `instance`.
    wc.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
    return ::RegisterClassExA(&wc) != 0;
}

bool RegisterHostClass(HINSTANCE instance, const char* name, WNDPROC proc, HBRUSH background) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return ::RegisterClassExA(&wc) != 0;
}

}  // namespace gi::standin
