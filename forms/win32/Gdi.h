#pragma once
#include <windows.h>

#include "platform/win32/UniqueHandle.h"

namespace gi::forms::win32 {

struct MemoryDcTraits {
    using Type = HDC;
    static HDC Invalid() { return nullptr; }
    static void Close(HDC dc) { ::DeleteDC(dc); }
};
struct MenuTraits {
    using Type = HMENU;
    static HMENU Invalid() { return nullptr; }
    static void Close(HMENU menu) { ::DestroyMenu(menu); }
};
using UniqueMemoryDc = platform::win32::UniqueHandle<MemoryDcTraits>;
using UniqueMenu = platform::win32::UniqueHandle<MenuTraits>;

// Selects a GDI object into a device context for a scope and puts the old one back, so that
// objects are never deleted while still selected.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(::SelectObject(dc, object)) {}
    ~Selection() {
        if (old_) ::SelectObject(dc_, old_);
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace gi::forms::win32
