// The program on the real platform: real windows, real messages, the real event loop.
#include <windows.h>

#include "app/Program.h"
#include "app/SecondStart.h"
#include "forms/win32/Win32Backend.h"
#include "platform/win32/Win32Platform.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // A second start brings the running program forward instead of announcing it again.
    const gi::app::SecondStart second(L"Local\\GryvelIdle.Running");
    if (second.AnotherRuns()) {
        gi::app::SecondStart::AskRunningForward(5000);
        return 0;
    }
    // The program ends at once when its welcome window closes, wherever that happens.
    gi::platform::win32::Win32Platform real(/*endProcessOnQuit=*/true);
    gi::forms::win32::Win32Backend forms(real.loop, instance);
    gi::app::Program program(real.platform, forms);
    program.Start();
    return real.loop.Run();
}
