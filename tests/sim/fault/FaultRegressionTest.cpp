// What the seeded fault simulation found, each kept as a fixed seed (replayed whole) and, where
// the fault can be shown in a few lines, as a small case of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "program/ProgramFixture.h"
#include "fault/FaultSim.h"
#include "afk/Form3.h"
#include "shell/Form1.h"
#include "shell/FrmSplash.h"
#include "host/InstantMessage.h"
#include "host/sim/SimWorld.h"

using namespace gi;
using platform::Hwnd;

namespace {

constexpr platform::Millis kHour = 3'600'000;

}  // namespace

// The host closed a conversation while the reply's pending events ran (the person closed it by
// hand just then); the send icon's handle, looked up before those events, was then pressed.
TEST(FaultRegression, AReplyPressesNoIconOfAWindowClosedWhileItsEventsRan) {
    host::sim::SimWorld world("Ann");
    const auto im = world.host.ReceiveInstantMessage("Bob", "hi");
    std::vector<std::string> stale;
    world.desktop.ObserveCalls(
        [&](const platform::sim::SimDesktop::Call& c) {
            if (c.acts && c.window != platform::kNoWindow && !world.desktop.Exists(c.window)) stale.push_back(c.name);
        },
        {});
    world.loop.Post([&] { world.desktop.Destroy(im.window); });
    host::RespondToIM(world.platform, im.window, "away");
    EXPECT_TRUE(stale.empty()) << stale.front();
    EXPECT_TRUE(world.host.PressedIcons().empty());

    // A window still there after the events is answered as before.
    const auto other = world.host.ReceiveInstantMessage("Cy", "hi");
    world.loop.Post([] {});
    host::RespondToIM(world.platform, other.window, "away");
    ASSERT_EQ(world.host.ImReplies().size(), 1u);
    EXPECT_EQ(world.host.ImReplies()[0].ansi, "away");
}

// The answered conversation got a new message during the reply's pause while the host hung: the
// read after the pause was refused, taken for an empty conversation, and the window was closed
// with the new message unanswered. Now a refused read closes nothing; the read is made again
// once the host answers, and the new message is answered.
class FaultRegressionAfk : public gi::testing::ProgramFixture {};

TEST_F(FaultRegressionAfk, AReadAHungHostRefusedClosesNoConversation) {
    StoreHandle("Ann");
    program.Start();
    program.Splash().KeyPress();
    world.loop.Advance(1000);
    forms.ChooseInPopup("MNU_IDLEOPTON");
    Click(program.Welcome(), program.Welcome().Label3);
    auto& afk = program.Afk();
    afk.Text4.TextFromUser("0");  // Bob's second message is answered too, not left for the period
    afk.Check1.Click();
    afk.SSCommand1.Click();

    const auto im = world.host.ReceiveInstantMessage("Bob", "hi");
    std::vector<platform::Millis> replies;
    world.host.OnImReply([&](const host::sim::ImReply& r) {
        replies.push_back(r.time);
        if (replies.size() != 1) return;
        // During the pause: a new message, then the host hangs past the pause's end.
        world.loop.Post([&] { world.host.DeliverInstantMessage("Bob", "are you there?"); });
        world.desktop.Hang(world.host.Frame(), 0);
        auto id = std::make_shared<platform::TimerId>(0);
        *id = world.loop.StartTimer(1000, [&, id] {
            world.loop.StopTimer(*id);
            world.desktop.Hang(world.host.Frame(), 10'000);
        });
    });
    world.loop.Advance(30'000);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_GT(replies[1], replies[0] + 10'000);  // answered after the hang
    bool closedEarly = false;
    for (const auto& m : world.desktop.Received())
        if (m.window == im.window && m.message == platform::msg::kClose && m.time < replies[1]) closedEarly = true;
    EXPECT_FALSE(closedEarly);
    EXPECT_FALSE(world.desktop.Exists(im.window));  // closed after its second answer
}

// The host hung as the reply was typed and answered again while the reply's events ran: the
// send icon then sent an empty reply box. With no stored handle the program took that empty
// line for the other side's and answered the conversation a second time.
TEST(FaultRegression, AReplyTheHostRefusedIsNotSentEmpty) {
    host::sim::SimWorld world("Ann");
    const auto im = world.host.ReceiveInstantMessage("Bob", "hi");
    // Counted as hung by an earlier call that ran out of time; it wakes while the reply's events
    // run (one of them kept the program busy a moment).
    world.desktop.Hang(im.window, 600);
    EXPECT_FALSE(world.platform.windows.WindowTextLength(im.window).Answered());
    world.loop.Post([&] { world.loop.Block(200); });
    // What tells the caller to answer later.
    EXPECT_EQ(host::RespondToIM(world.platform, im.window, "away"), host::ReplyOutcome::NotAnswered);
    EXPECT_TRUE(world.host.ImReplies().empty());

    world.loop.Advance(1000);
    ASSERT_TRUE(world.platform.windows.WindowTextLength(im.window).Answered());
    host::RespondToIM(world.platform, im.window, "away");
    ASSERT_EQ(world.host.ImReplies().size(), 1u);
    EXPECT_EQ(world.host.ImReplies()[0].ansi, "away");
}

// Each seed below broke an invariant before its fix; replayed whole, they keep every one now.
TEST(FaultRegression, SeedsThatFoundFaults) {
    struct Case {
        std::uint64_t seed;
        platform::Millis duration;
        const char* found;
    } cases[] = {
        {1005, 2 * kHour, "a reply pressed the send icon of a conversation closed while its events ran"},
        {7, kHour, "a conversation closed with a message from the reply's pause, as a hung host refused the read"},
        {2016, 2 * kHour, "a switch chosen inside another's wait filled the other's composer"},
        {3005, kHour / 2, "an Exit inside an idler's start sequence left the idler's timer behind"},
        {152, kHour / 6, "the responder closed a conversation the person had begun to write in during its pause"},
        {27, kHour * 3 / 4, "(planted) the account box showed a row of the local day before as today: its UTC day was today's"},
    };
    for (const auto& c : cases) {
        const auto r = gi::testing::fault::RunFaultSim(c.seed, c.duration);
        EXPECT_TRUE(r.ok) << c.found << "\n" << r.failure;
    }
}

// A switch that gave up before the host showed its composer leaves that composer open, addressed
// to its reserved name; the other switch then filled and sent it, so "IMs Off" turned instant
// messages on and said nothing. A switch uses only a composer that opened after its keyword.
TEST(FaultRegression, ASwitchNeverSendsAComposerLeftByAnother) {
    host::sim::SimWorld world("Ann");
    world.host.SetComposerOpenDelay(45'000);
    EXPECT_FALSE(host::IMsOn(world.platform));  // gave up after 30 s
    world.loop.Advance(20'000);
    const Hwnd stale = world.host.CurrentComposer();
    ASSERT_NE(stale, platform::kNoWindow);

    world.host.SetComposerOpenDelay(2'000);
    EXPECT_TRUE(host::IMsOff(world.platform));
    ASSERT_EQ(world.host.SentInstantMessages().size(), 1u);
    EXPECT_EQ(world.host.SentInstantMessages()[0].to, "$IM_OFF");
    EXPECT_FALSE(world.host.IncomingImsOn());
    EXPECT_TRUE(world.desktop.Exists(stale));  // left as it was, unsent

    // The composer of a switch that gave up opens late, while the next switch waits for its own:
    // it is passed over by its addressee, and the next switch sends its own.
    world.host.SetComposerOpenDelay(45'000);
    EXPECT_FALSE(host::IMsOn(world.platform));
    world.host.SetComposerOpenDelay(20'000);
    EXPECT_TRUE(host::IMsOff(world.platform));
    ASSERT_EQ(world.host.SentInstantMessages().size(), 2u);
    EXPECT_EQ(world.host.SentInstantMessages()[1].to, "$IM_OFF");
    EXPECT_FALSE(world.host.IncomingImsOn());

    // With the stale composers still there and the host slow again, the switch is not confirmed.
    world.host.SetComposerOpenDelay(45'000);
    EXPECT_FALSE(host::IMsOn(world.platform));
    EXPECT_EQ(world.host.SentInstantMessages().size(), 2u);
}

// Seeds never run before (24 h of program time each; 2 h for the 950001-950600 sweep) that broke an invariant: one a product
// fault (mended in the product), the others the simulation's own checkers (mended there; see
// docs/decisions.md). Each is replayed here up to a little past the moment it failed, which is
// where the run was the same as before the mend: the whole day of each is in the long run below.
namespace {

struct FreshSeed {
    std::uint64_t seed;
    platform::Millis duration;  // a little past the failure
    const char* found;
};

// Printed as the seed in the test's name.
void PrintTo(const FreshSeed& s, std::ostream* os) { *os << s.seed; }

constexpr FreshSeed kFreshSeeds[] = {
    {910033, kHour * 7 / 2, "a conversation answered and left open for the person, with nothing in it from the other side, "
                            "was answered again after a kill: what was answered lived only in the killed run's memory"},
    {910007, kHour * 3 / 2, "(checker) a summary checked against the account as it was when Clear's question came, not "
                            "when the person answered it"},
    {910028, kHour / 2, "(checker) the recorder's box inside the watcher's tick got none of the person's time on boxes"},
    {910044, kHour, "(checker) the same"},
    {910020, 2 * kHour, "(checker) the same"},
    {910011, kHour * 11 / 4, "(checker) the same"},
    {910041, 5 * kHour, "(checker) the same"},
    {910032, kHour * 13 / 2, "(checker) the same"},
    {910025, kHour * 13 / 2, "(checker) the same"},
    {950203, kHour * 2, "(checker) a \"/msg\" confirmation waiting its turn behind a flood, heard after Clear emptied "
                        "the row it confirmed, counted against the emptied account"},
    {950302, kHour * 9 / 4, "(checker) the heal left a host hang begun before it going on past the healed messages, so "
                            "the AFK machine that started by itself made its first look into a hung host"},
    {950453, kHour / 4, "(checker) the person's Start, handled with no wait inside, took over the machine that started by "
                        "itself before any look, and the checker, seeing no press going on, said no Start was pressed"},
    {950574, kHour / 4, "(checker) the same"},
};

// The fresh seeds whose failure came late in their day: replayed only in the long run.
constexpr std::uint64_t kLongFreshSeeds[] = {910012, 910013, 910043};

class FaultRegressionFreshSeed : public ::testing::TestWithParam<FreshSeed> {};

}  // namespace

TEST_P(FaultRegressionFreshSeed, KeepsEveryInvariantPastWhereItFailed) {
    const FreshSeed& c = GetParam();
    const auto r = gi::testing::fault::RunFaultSim(c.seed, c.duration);
    EXPECT_TRUE(r.ok) << c.found << "\n" << r.failure;
}

INSTANTIATE_TEST_SUITE_P(Seeds, FaultRegressionFreshSeed, ::testing::ValuesIn(kFreshSeeds),
                         [](const ::testing::TestParamInfo<FreshSeed>& seed) { return std::to_string(seed.param.seed); });

// The whole day of every fresh seed (about 10 s to 14 min each natively under ASan; see
// docs/benchmarks.md): GI_FAULTSIM_LONG=1 sim_tests --gtest_filter=FaultRegression.FreshSeedsWholeDays
TEST(FaultRegression, FreshSeedsWholeDays) {
    const char* longRun = std::getenv("GI_FAULTSIM_LONG");
    if (!longRun || std::string(longRun) != "1") GTEST_SKIP() << "the long run: set GI_FAULTSIM_LONG=1";
    std::vector<std::uint64_t> seeds(std::begin(kLongFreshSeeds), std::end(kLongFreshSeeds));
    for (const auto& s : kFreshSeeds) seeds.push_back(s.seed);
    for (const std::uint64_t seed : seeds) {
        const auto r = gi::testing::fault::RunFaultSim(seed, 24 * kHour);
        EXPECT_TRUE(r.ok) << "seed " << seed << "\n" << r.failure;
        EXPECT_TRUE(r.exited) << "seed " << seed;
    }
}
