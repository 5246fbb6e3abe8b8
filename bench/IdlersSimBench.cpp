// How fast the simulation runs the program: 24 hours of program time with the three idlers of
// the idle menu running against the simulated host, in wall-clock milliseconds.
#include <chrono>
#include <cstdio>

#include "app/Program.h"
#include "forms/headless/HeadlessBackend.h"
#include "files/ProfileString.h"
#include "host/sim/SimWorld.h"
#include "idlers/Form4.h"
#include "idlers/Form5.h"
#include "idlers/Form6.h"
#include "shell/Form1.h"

int main() {
    gi::host::sim::SimWorld world("Bench");
    gi::forms::headless::HeadlessBackend forms(world.desktop, world.loop);
    gi::app::Program program(world.platform, forms);
    world.host.OpenChatRoom("Lobby");
    gi::files::WriteUserHandle(world.profile, world.desktop.Codec(), "Bench");
    auto& welcome = program.Welcome();
    welcome.Show();
    program.Regular().Show(&welcome);
    program.Regular().Command1.Click();
    program.ChatLink().Show(&welcome);
    program.ChatLink().Command1.Click();
    program.Advertise().Show(&welcome);
    program.Advertise().SSCommand1.Click();

    const auto start = std::chrono::steady_clock::now();
    for (int hour = 0; hour < 24; ++hour) {
        world.loop.Advance(3600LL * 1000);
        world.desktop.ClearReceived();  // the record of messages is a test's; keep memory flat
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("24 h of program time, three idlers: %.0f ms wall clock; %zu chat lines; %llu events\n", ms,
                world.host.Lines().size(), static_cast<unsigned long long>(world.loop.EventsRun()));
    return 0;
}
