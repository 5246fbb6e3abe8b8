/*
 * Three free functions act on one form through the window system or event loop they are handed,
 * and keep no state between calls.
 */
#include "hostkit/FormOps.h"

#include <cmath>

namespace gi::hostkit {

void StayOnTop(platform::WindowSystem& ws, const FormWindow& form) {
    ws.SetWindowPos(form.WindowHandle(), platform::kHwndTopmost, 0, 0, 0, 0, platform::kSwpNoSizeNoMove);
}

void DragForm(platform::WindowSystem& ws, const FormWindow& form) {
    // The mouse-down left the capture with the clicked control; while it holds it, the system's
    // move loop gets no mouse input.
    ws.ReleaseCapture();
    // SC_MOVE (0xF010) with the caption hit-test code 2, sign-widened from 16 bits.
    constexpr std::uintptr_t kMoveByCaption = 0xFFFFF012u;
    ws.SendMessageA(form.WindowHandle(), platform::msg::kSysCommand, kMoveByCaption, 0);
}

void SlideFormOffScreen(platform::EventLoop& loop, FormWindow& form) {
    do {
        loop.DoEvents();
        form.SetLeft(std::floor(form.Left()) + 300);
    } while (!(form.Left() > form.ScreenWidth()) && !loop.Quitting());
}

}  // namespace gi::hostkit
