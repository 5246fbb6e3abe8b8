// What a full account of the time away costs a start: the program made on the simulated
// platform and its AFK window first shown, with an empty journal and with one of the bound's
// 10,000 rows, side by side in one run. Prints figures and the ratio; asserts nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "afk/Form3.h"
#include "app/Program.h"
#include "forms/headless/HeadlessBackend.h"
#include "away/AwayJournal.h"
#include "files/ProfileString.h"
#include "host/sim/SimWorld.h"
#include "shell/Form1.h"

using namespace gi;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRounds = 15;

away::AwayRow Row(std::size_t i) {
    away::AwayRow row;
    row.when = {1'797'000'000 + static_cast<std::int64_t>(i), 60};
    row.who = "Bob" + std::to_string(i % 50);
    switch (i % 4) {
        case 0:
        case 1: row.kind = away::AwayKind::kMessageCollected; row.text = "/msg call me when you are back, number " + std::to_string(i); break;
        case 2: row.kind = away::AwayKind::kConversationAnswered; row.text = "are you there?"; break;
        default: row.kind = away::AwayKind::kConversationLeftOpen; break;
    }
    return row;
}

struct Times {
    double made = 0, shown = 0;
};

// One start: the program made (it reads the journal), then the welcome window and the AFK window
// shown as the menu shows it.
Times Start(host::sim::SimWorld& world) {
    forms::headless::HeadlessBackend forms(world.desktop, world.loop);
    const auto t0 = Clock::now();
    app::Program program(world.platform, forms);
    const auto t1 = Clock::now();
    program.Welcome().Show();
    program.OpenFromWelcome(program.Afk());
    const auto t2 = Clock::now();
    return {std::chrono::duration<double, std::milli>(t1 - t0).count(),
            std::chrono::duration<double, std::milli>(t2 - t0).count()};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    host::sim::SimWorld empty("Bench"), full("Bench");
    for (auto* w : {&empty, &full}) files::WriteUserHandle(w->profile, w->desktop.Codec(), "Bench");
    {
        away::AwayJournal journal(full.files, away::AwayJournal::PathIn(full.files).path);
        for (std::size_t i = 0; i < away::AwayJournal::kMaxRows; ++i) journal.Append(Row(i));
    }
    std::vector<double> madeEmpty, madeFull, shownEmpty, shownFull;
    std::size_t rows = 0, listed = 0;
    for (int r = 0; r < kRounds; ++r) {
        // Side by side: each round starts both, so the machine's load falls on both alike.
        const Times e = Start(empty);
        const Times f = Start(full);
        madeEmpty.push_back(e.made);
        shownEmpty.push_back(e.shown);
        madeFull.push_back(f.made);
        shownFull.push_back(f.shown);
    }
    {
        forms::headless::HeadlessBackend forms(full.desktop, full.loop);
        app::Program program(full.platform, forms);
        rows = program.Away().Account().Rows().size();
        listed = program.Afk().List1.ListCount();
    }
    const double me = Median(madeEmpty), mf = Median(madeFull), se = Median(shownEmpty), sf = Median(shownFull);
    std::printf("start with the journal empty and full (%zu rows read back, %zu in the AFK lists), median of %d rounds\n",
                rows, listed, kRounds);
    std::printf("  program made:                     empty %.3f ms, full %.3f ms, ratio %.2fx\n", me, mf, me > 0 ? mf / me : 0.0);
    std::printf("  made + welcome + AFK window shown: empty %.3f ms, full %.3f ms, ratio %.2fx\n", se, sf, se > 0 ? sf / se : 0.0);
    return 0;
}
