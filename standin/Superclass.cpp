#include "standin/Superclass.h"

namespace gi::standin {

bool RegisterSuperclass(HINSTANCE instance, const char* baseName, const char* newName) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    if (!::GetClassInfoExA(nullptr, baseName, &wc)) return false;
    wc.hInstance = instance;
    wc.lpszClassName = newName;
    wc.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
    return ::RegisterClassExA(&wc) != 0;
}

}  // namespace gi::standin
