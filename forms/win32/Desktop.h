#pragma once
// How a form's window is known on the desktop to other programs: the program's own second
// start, and the tools that drive it as a person would.
#include <windows.h>

#include <string>

namespace gi::forms::win32 {

// Every form's top-level window carries its design name ("Form5") in this property, as a
// global atom, so that it can be found whatever title a person reads.
inline constexpr wchar_t kFormNameProperty[] = L"GryvelIdle.Form";
// Posted to a form's window: another start of the program asks this one to come forward.
inline constexpr wchar_t kStartedAgainMessage[] = L"GryvelIdle.StartedAgain";

// The design name of a form's window, also of another process; empty for any other window.
inline std::wstring FormNameOf(HWND window) {
    const auto atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(::GetPropW(window, kFormNameProperty)));
    if (atom == 0) return {};
    wchar_t name[256] = {};
    const UINT length = ::GlobalGetAtomNameW(atom, name, 256);
    return std::wstring(name, length);
}

}  // namespace gi::forms::win32
