// Controls that stand on a form's picture draw the picture behind them, not a block of the
// system's grey. Read back through WM_PRINTCLIENT, as the control paints itself.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "forms/CheckBox.h"
#include "forms/Form.h"
#include "forms/TextBox.h"
#include "forms/win32/Win32Backend.h"
#include "platform/win32/Win32EventLoop.h"

using namespace gi;
using namespace gi::forms;

namespace {

constexpr int kTestPicture = 101;  // FormsTest.rc: 8 x 6 pixels of pure red

// The pixels a window paints into its client area, in a memory bitmap.
class Painted {
public:
    explicit Painted(HWND hwnd) {
        RECT r;
        ::GetClientRect(hwnd, &r);
        const HDC screen = ::GetDC(nullptr);
        dc_ = ::CreateCompatibleDC(screen);
        bits_ = ::CreateCompatibleBitmap(screen, r.right, r.bottom);
        ::ReleaseDC(nullptr, screen);
        old_ = ::SelectObject(dc_, bits_);
        ::SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT | PRF_ERASEBKGND);
    }
    ~Painted() {
        ::SelectObject(dc_, old_);
        ::DeleteObject(bits_);
        ::DeleteDC(dc_);
    }
    Painted(const Painted&) = delete;
    Painted& operator=(const Painted&) = delete;
    COLORREF At(int x, int y) const { return ::GetPixel(dc_, x, y); }

private:
    HDC dc_;
    HBITMAP bits_;
    HGDIOBJ old_;
};

TEST(FormsOnPicture, ACheckBoxShowsThePictureBehindIt) {
    platform::win32::Win32EventLoop loop;
    win32::Win32Backend backend{loop, ::GetModuleHandleW(nullptr)};
    const double px = backend.TwipsPerPixel();
    Form pictured{backend, "Pictured", {3000, 1500}, kTestPicture};
    // One pixel in from the corner, on the red picture; the rest of it on the plain colour.
    CheckBox check{pictured, "Check1", {px, px, 2400, 300}, "Respond to IMs", ""};
    TextBox log{pictured, "Text1", {px, 600, 1500, 600}, true};
    pictured.Show();
    loop.DoEvents();

    const HWND box = win32::Win32Backend::ControlWindow(check);
    ASSERT_TRUE(box);
    {
        const Painted shot(box);
        // Above the tick square: the picture's pixel (2, 1) lies at the box's (1, 0), its (7, 2)
        // at (6, 1); the form's (13, 2), beyond the picture, at (12, 1).
        EXPECT_EQ(shot.At(1, 0), RGB(255, 0, 0)) << "the picture behind the check box";
        EXPECT_EQ(shot.At(6, 1), RGB(255, 0, 0));
        EXPECT_EQ(shot.At(12, 1), ::GetSysColor(COLOR_BTNFACE)) << "beyond the picture: the form's plain colour";
    }
    // A read-only text box keeps the colours of the system: the log stays readable.
    const HWND text = win32::Win32Backend::ControlWindow(log);
    ASSERT_TRUE(text);
    const HDC dc = ::GetDC(text);
    const auto brush = ::SendMessageW(reinterpret_cast<HWND>(pictured.WindowHandle()), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(text));
    ::ReleaseDC(text, dc);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), ::GetSysColorBrush(COLOR_3DFACE));
}

}  // namespace
