// What the room hears in the user's name when others write at once, in program time on the
// simulated host: the AFK machine running, then a block of 200 "/msg" lines from one person, then
// 20 people at once, then 200 people at once. For each: the user's lines in the room, the most of
// them in any one second, the program time to the last confirmation, and the confirmations. Built
// against an earlier program too (its tree with this file laid over it), for before beside after.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "afk/Form3.h"
#include "app/Program.h"
#include "files/ProfileString.h"
#include "forms/headless/HeadlessBackend.h"
#include "host/sim/SimWorld.h"
#include "shell/Form1.h"

namespace {

struct Figures {
    std::size_t lines = 0, confirmations = 0, mostInASecond = 0;
    long long lastConfirmation = -1;  // ms after the first line said
};

Figures Flood(gi::host::sim::SimWorld& world, gi::host::sim::SimHost::Room room, int people, int perPerson,
              const char* prefix) {
    const std::size_t before = world.host.Lines().size();
    const auto t0 = world.loop.Now();
    for (int i = 0; i < perPerson; ++i)
        for (int p = 0; p < people; ++p)
            world.host.Say(room.window, people == 1 ? std::string("Troll") : prefix + std::to_string(p),
                           "/msg flood line " + std::to_string(i));
    world.loop.Advance(15 * 60'000);
    Figures f;
    std::vector<long long> times;
    const auto& lines = world.host.Lines();
    for (std::size_t i = before; i < lines.size(); ++i) {
        if (lines[i].ansi.rfind("Bench:\t", 0) != 0) continue;
        times.push_back(lines[i].time);
        if (lines[i].ansi.find(" your message was added") != std::string::npos) {
            ++f.confirmations;
            f.lastConfirmation = lines[i].time - t0;
        }
    }
    f.lines = times.size();
    for (std::size_t i = 0; i < times.size(); ++i) {
        const auto end = std::upper_bound(times.begin(), times.end(), times[i] + 999);
        f.mostInASecond = std::max(f.mostInASecond, static_cast<std::size_t>(end - times.begin()) - i);
    }
    return f;
}

void Print(const char* what, const Figures& f) {
    std::printf("%-34s %5zu lines in the room, at most %3zu in one second; %4zu confirmations, the last %.1f s after "
                "the first line\n",
                what, f.lines, f.mostInASecond, f.confirmations, static_cast<double>(f.lastConfirmation) / 1000.0);
}

}  // namespace

int main() {
    gi::host::sim::SimWorld world("Bench");
    gi::forms::headless::HeadlessBackend forms(world.desktop, world.loop);
    gi::files::WriteUserHandle(world.profile, world.desktop.Codec(), "Bench");
    gi::app::Program program(world.platform, forms);
    const auto room = world.host.OpenChatRoom("Lobby");
    auto& welcome = program.Welcome();
    welcome.Show();
    auto& afk = program.Afk();
    afk.Show(&welcome);
    afk.SSCommand1.Click();
    world.loop.Advance(10'000);
    Print("200 \"/msg\" lines from one person", Flood(world, room, 1, 200, ""));
    Print("20 people at once", Flood(world, room, 20, 1, "P"));
    Print("200 people at once", Flood(world, room, 200, 1, "Q"));
    return 0;
}
