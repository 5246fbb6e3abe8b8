// The yardstick for start-up: the smallest Win32 program that shows one window.
#include <windows.h>

// Destroying the window posts WM_QUIT, which makes GetMessageW in WinMain return 0 and so ends the
// loop and the process.
static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_DESTROY) ::PostQuitMessage(0);
    return ::DefWindowProcW(h, m, w, l);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.lpszClassName = L"GryvelMinimal";
    ::RegisterClassW(&wc);
    // WS_VISIBLE shows the window during creation, so no ShowWindow call follows; a bare WS_POPUP
    // has no caption or border.
    HWND w = ::CreateWindowExW(0, wc.lpszClassName, L"GryvelMinimal", WS_POPUP | WS_VISIBLE, 100, 100, 300, 272,
                               nullptr, nullptr, instance, nullptr);
    (void)w;
    MSG m;
    while (::GetMessageW(&m, nullptr, 0, 0) > 0) ::DispatchMessageW(&m);
    return 0;
}
