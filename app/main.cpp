// The program on the real platform: real windows, real messages, the real event loop.
#include <windows.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/Program.h"
#include "app/SecondStart.h"
#include "forms/win32/Win32Backend.h"
#include "frame/BuildSettings.h"
#include "platform/CrashReport.h"
#include "platform/win32/Win32CrashReport.h"
#include "platform/win32/Win32Platform.h"

namespace {

#ifdef GI_CRASH_TEST
// A build for the test of the crash report only: GI_PLANT_CRASH=<how>@<step> crashes the
// program the way `how` names when a step of its trail begins with `step`.
std::string g_plantHow;
std::string g_plantAt;

// "access": a processor exception; "throw": a C++ exception nothing catches; "abort": a failed
// check of the program's own. Anything else plants nothing.
void PlantCrash(std::string_view how) {
    if (how == "access") {
        // Both volatile: the compiler may neither know the address nor drop the store.
        volatile int* volatile nowhere = nullptr;
        *nowhere = 1;
    } else if (how == "throw") {
        throw std::runtime_error("planted for the test of the crash report");
    } else if (how == "abort") {
        std::abort();
    }
}

void PlantIfAsked() {
    const char* asked = std::getenv("GI_PLANT_CRASH");
    if (!asked) return;
    const std::string_view text(asked);
    const auto at = text.find('@');
    if (at == std::string_view::npos) return;
    g_plantHow = std::string(text.substr(0, at));
    g_plantAt = std::string(text.substr(at + 1));
    gi::platform::ProgramTrail().SetWatch([](std::string_view step) {
        if (step.substr(0, g_plantAt.size()) == g_plantAt) PlantCrash(g_plantHow);
    });
}
#endif

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // A second start brings the running program forward instead of announcing it again.
    const gi::app::SecondStart second(L"Local\\GryvelIdle.Running");
    if (second.AnotherRuns()) {
        gi::app::SecondStart::AskRunningForward(5000);
        return 0;
    }
    // The program ends at once when its welcome window closes, wherever that happens.
    gi::platform::win32::Win32Platform real(/*endProcessOnQuit=*/true);
    gi::platform::win32::InstallCrashReport(
        real.files, {.version = gi::frame::kVersion, .contact = gi::frame::kContactEmail, .clock = &real.loop});
#ifdef GI_CRASH_TEST
    PlantIfAsked();
#endif
    gi::forms::win32::Win32Backend forms(real.loop, instance);
    gi::app::Program program(real.platform, forms);
    program.Start();
    return real.loop.Run();
}
