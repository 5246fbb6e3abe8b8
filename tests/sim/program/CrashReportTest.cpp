// The report a crash leaves (its words, its bounds, the program's trail in it) and the rule that
// the next start tells of it once, through the simulated files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program/ProgramFixture.h"
#include "afk/Form3.h"
#include "frame/BuildSettings.h"
#include "platform/CrashReport.h"
#include "platform/sim/SimEventLoop.h"
#include "platform/sim/SimFileSystem.h"

using namespace gi;
using platform::CrashFacts;
using platform::Trail;

namespace {

const std::string kFolder = platform::sim::SimFileSystem::kUserDataFolder;
const std::string kReport = kFolder + "\\crash report.txt";

std::string Format(const CrashFacts& facts, const Trail& trail, std::size_t capacity = 64 * 1024) {
    std::string out(capacity, '\0');
    out.resize(platform::FormatCrashReport(facts, trail, out.data(), out.size()));
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    if (at < text.size()) lines.push_back(text.substr(at));
    return lines;
}

// Facts as the Windows handler gives them for an access violation in the program.
CrashFacts AccessViolation() {
    static const platform::StackFrame stack[] = {{0x140001234, "gryvel-idle.exe", 0x1234},
                                                 {0x7FF812345678, "user32.dll", 0x5678},
                                                 {0x1000, "", 0}};
    CrashFacts f;
    f.what = platform::ExceptionName(0xC0000005);
    f.code = 0xC0000005;
    f.address = 0x140001234;
    f.module = "gryvel-idle.exe";
    f.moduleOffset = 0x1234;
    f.version = "1.0.0 (64-bit)";
    f.system = "Windows 10.0 build 19045";
    f.contact = "author@mail.test";
    f.when = {1'799'000'000 + 5, 60};  // 2027-01-03 19:13:25 at UTC+01:00
    f.now = 100'000;
    f.stack = stack;
    f.stackDepth = std::size(stack);
    return f;
}

}  // namespace

TEST(CrashReport, SaysWhatHappenedWhereWhenInWhichVersionAndTheLastSteps) {
    platform::sim::SimEventLoop clock;
    Trail trail;
    trail.SetClock(&clock);
    trail.Note({"shown ", "Form1"});
    clock.Spend(500);
    trail.Note({"menu ", "Mnu_Chatrecord"});
    CrashFacts facts = AccessViolation();
    facts.now = clock.Now() + 1500;
    const auto lines = Lines(Format(facts, trail));
    const std::vector<std::string> expected = {
        "Gryvel Idle ended by itself.",
        "",
        "When: 2027-01-03 19:13:25 (UTC+01:00)",
        "Version: 1.0.0 (64-bit)",
        "System: Windows 10.0 build 19045",
        "What happened: an access violation: the program used memory that is not its own",
        "Exception code: 0xC0000005",
        "Address: 0x140001234 (gryvel-idle.exe+0x1234)",
        "",
        "The calls under way, innermost first:",
        "  gryvel-idle.exe+0x1234",
        "  user32.dll+0x5678",
        "  no module of the program",
        "",
        "The last things the program did, oldest first (seconds before the end):",
        "  -2.000  shown Form1",
        "  -1.500  menu Mnu_Chatrecord",
        "",
        "Please send this file to the author, at author@mail.test, and say what you were doing just before.",
    };
    EXPECT_EQ(lines, expected);
}

// A crash with no processor exception (a C++ exception, an abort) has no code and no address;
// a code the report knows no words for is named by the words given; times west of UTC.
TEST(CrashReport, LeavesOutWhatIsNotKnown) {
    CrashFacts facts;
    facts.what = "a C++ exception that nothing caught: bad things";
    facts.when = {-1, -330};  // 1969-12-31 18:29:59 at UTC-05:30
    const std::string text = Format(facts, Trail());
    EXPECT_NE(text.find("When: 1969-12-31 18:29:59 (UTC-05:30)\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("What happened: a C++ exception that nothing caught: bad things\r\n"), std::string::npos);
    EXPECT_NE(text.find("  nothing yet\r\n"), std::string::npos);
    EXPECT_NE(text.find("Please send this file to the author, and say"), std::string::npos);
    for (const char* absent : {"Version:", "System:", "Exception code:", "Address:", "The calls under way"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;

    facts.code = 0xDEADBEEF;
    facts.what = "a processor exception the program did not handle";
    EXPECT_NE(Format(facts, Trail()).find("Exception code: 0xDEADBEEF\r\n"), std::string::npos);
    facts.code = 0xC00000FD;
    EXPECT_NE(Format(facts, Trail()).find("Exception code: 0xC00000FD (a stack overflow)\r\n"), std::string::npos);
}

// The trail keeps the newest steps, each cut to its slot, and the report gives them oldest
// first; however much is noted, the trail's memory stays what it was.
TEST(CrashReport, TheTrailKeepsTheNewestStepsCutToTheirSlot) {
    Trail trail;
    const std::string longName(200, 'x');
    for (int i = 1; i <= 40; ++i) trail.Note({"step ", std::to_string(i), i == 40 ? longName : std::string()});
    ASSERT_EQ(trail.Count(), Trail::kSteps);
    EXPECT_EQ(trail.At(0).Text(), "step 25");
    EXPECT_EQ(trail.At(Trail::kSteps - 2).Text(), "step 39");
    EXPECT_EQ(trail.At(Trail::kSteps - 1).Text(), ("step 40" + longName).substr(0, Trail::kStepChars));
    const std::string text = Format(CrashFacts{}, trail);
    EXPECT_EQ(text.find("step 24\r\n"), std::string::npos);
    const auto first = text.find("step 25\r\n");
    const auto last = text.find("step 39\r\n");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(last, std::string::npos);
    EXPECT_LT(first, last);
    trail.Clear();
    EXPECT_EQ(trail.Count(), 0u);
}

// A buffer too small for the report gets the report's beginning, and nothing past its end is
// touched, at every size.
TEST(CrashReport, ABufferTooSmallGetsTheBeginningAndIsNeverOverrun) {
    Trail trail;
    for (int i = 0; i < 20; ++i) trail.Note({"a step of some length, number ", std::to_string(i)});
    const CrashFacts facts = AccessViolation();
    const std::string whole = Format(facts, trail);
    ASSERT_GT(whole.size(), 1000u);
    for (std::size_t capacity = 0; capacity <= whole.size() + 2; ++capacity) {
        std::string buffer(capacity + 16, '#');
        const std::size_t n = platform::FormatCrashReport(facts, trail, buffer.data(), capacity);
        ASSERT_EQ(n, std::min(capacity, whole.size())) << capacity;
        EXPECT_EQ(buffer.substr(0, n), whole.substr(0, n)) << capacity;
        EXPECT_EQ(buffer.substr(capacity), std::string(16, '#')) << capacity;
    }
}

// The report is told at one start only; a new crash's report is told again; a report that
// cannot be read is not told, and one that cannot be marked is told until it can be.
TEST(CrashReport, TheNextStartTellsOfItOnce) {
    struct Case {
        const char* what;
        std::function<void(platform::sim::SimFileSystem&)> before;
        std::vector<bool> toldAtStarts;  // told (true) or not at each start, in order
    };
    const auto plant = [](platform::sim::SimFileSystem& files) {
        ASSERT_TRUE(files.UserDataFolder().ok);
        files.SetFile(kReport, "Gryvel Idle ended by itself.\r\n");
    };
    const Case cases[] = {
        {"no crash", [](platform::sim::SimFileSystem&) {}, {false, false}},
        {"a crash", plant, {true, false, false}},
        {"a report that cannot be read",
         [&](platform::sim::SimFileSystem& files) {
             plant(files);
             files.SetUnreadable(kReport);
         },
         {false, false}},
        {"a report that cannot be marked",
         [&](platform::sim::SimFileSystem& files) {
             plant(files);
             files.SetReadOnly(kReport);
         },
         {true, true}},
        {"no user folder",
         [](platform::sim::SimFileSystem& files) { files.SetFile(kFolder, "a file where the folder goes"); },
         {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::sim::SimFileSystem files;
        c.before(files);
        for (std::size_t start = 0; start < c.toldAtStarts.size(); ++start) {
            const auto told = platform::CrashReportToTell(files);
            EXPECT_EQ(told.has_value(), c.toldAtStarts[start]) << "start " << start;
            if (told) {
                EXPECT_EQ(*told, kReport);
            }
        }
    }

    // Marked, the report itself is kept whole, and a later crash's new report is told again.
    platform::sim::SimFileSystem files;
    plant(files);
    ASSERT_TRUE(platform::CrashReportToTell(files));
    const auto marked = files.ReadWholeFile(kReport);
    EXPECT_EQ(marked.bytes, "Gryvel Idle ended by itself.\r\n\r\n" + std::string(platform::kCrashReportToldLine) + "\r\n");
    ASSERT_TRUE(files.ReplaceFileContents(kReport, "Gryvel Idle ended by itself.\r\nagain\r\n").ok);
    EXPECT_TRUE(platform::CrashReportToTell(files));
    EXPECT_FALSE(platform::CrashReportToTell(files));
}

// The whole program: the start after a crash says where the report is and where it goes, in a
// box in front of the splash; the start after that says nothing of it.
TEST(CrashReport, TheProgramSaysItInABoxInFrontOfTheSplashAtOneStart) {
    gi::testing::Machine machine;
    ASSERT_TRUE(machine.world.files.UserDataFolder().ok);
    machine.world.files.SetFile(kReport, "Gryvel Idle ended by itself.\r\n");
    const auto crashBoxes = [&] {
        std::vector<forms::headless::ShownBox> found;
        for (const auto& box : machine.forms->Boxes())
            if (box.text.find("ended by itself") != std::string::npos) found.push_back(box);
        return found;
    };
    machine.Launch();
    const auto first = crashBoxes();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].text, "The last time it ran, Gryvel Idle ended by itself. What happened is written in the file " +
                                 kReport + ". Please send that file to the author, at " + frame::kContactEmail +
                                 " (Misc options > Contact MoRV), and say what you were doing just before. This "
                                 "is said only once.");
    EXPECT_EQ(first[0].owner, "frmSplash");
    EXPECT_TRUE(first[0].ownerVisible);
    EXPECT_TRUE(machine.program->Welcome().Visible()) << "the program goes on as after any start";
    machine.Launch();
    EXPECT_TRUE(crashBoxes().empty());
}

// The program's own trail follows what the person does: windows, menu items, buttons, the room's
// lines (that they went, never what they said) and the AFK machine, newest last.
TEST(CrashReport, TheProgramsTrailFollowsWhatThePersonDoes) {
    gi::testing::SimProgram p;
    platform::ProgramTrail().Clear();
    p.StartToWelcome("Ann");
    p.ChooseIdleOption("MNU_IDLEOPTON");
    p.program.Afk().StartButton.Click();
    p.world.loop.Advance(5000);
    p.program.Afk().StopButton.Click();
    p.program.Afk().BackButton.Click();
    std::vector<std::string> steps;
    const Trail& trail = platform::ProgramTrail();
    for (std::size_t i = 0; i < trail.Count(); ++i) steps.emplace_back(trail.At(i).Text());
    const std::vector<std::string> expected = {
        // The welcome window says it is shown once its load, which sends the two lines, is done.
        "shown frmSplash",       "line sent to the room", "line sent to the room", "shown Form1",
        "clicked Form1.Label3",  "menu MNU_IDLEOPTON",    "shown Form3",
        "hidden Form1",          "clicked Form3.SSCommand1", "away started by hand", "line sent to the room",
        "line sent to the room", "line sent to the room", "clicked Form3.SSCommand3", "away stopped",
        "line sent to the room", "clicked Form3.SSCommand2", "shown Form1",        "hidden Form3"};
    // The newest 16 of them, the ring's size.
    const std::vector<std::string> newest(expected.end() - static_cast<std::ptrdiff_t>(Trail::kSteps), expected.end());
    EXPECT_EQ(steps, newest);
    for (const auto& step : steps) EXPECT_EQ(step.find("Ann"), std::string::npos) << step;
}
