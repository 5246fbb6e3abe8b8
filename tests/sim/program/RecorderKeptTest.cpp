// The chat recorder's log, kept on disk line by line until it is saved: a run that ends any way
// at all (here: the program gone without a word, as a kill leaves it) loses nothing, and the
// next run offers the unsaved lines back once.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "program/ProgramFixture.h"
#include "files/KeptChatLog.h"
#include "fault/Prng.h"
#include "away/AwayRow.h"
#include "idlers/Form8.h"

using namespace gi;
using gi::testing::SimProgram;

namespace {

// The chat recorder on a machine whose program is ended and started again.
struct Machine : gi::testing::Machine {
    Machine() { world.loop.SetTimeOfDay((14 * 60 + 5) * 60'000); }

    // Opens the recorder and lets its first show's question come.
    idlers::Form8& Open() {
        forms->ChooseInPopup("Mnu_Chatrecord");
        SimProgram::Click(program->Welcome(), program->Welcome().Label3);
        world.loop.Advance(100);
        return program->Recorder();
    }
    void Say(const std::string& who, const std::string& what) {
        world.host.Say(room.window, who, what);
        world.loop.Advance(1500);
    }
    std::vector<std::string> Questions() const {
        std::vector<std::string> out;
        for (const auto& b : forms->Boxes())
            if (b.kind == forms::headless::ShownBox::kQuestion) out.push_back(b.text);
        return out;
    }
};

}  // namespace

TEST(RecorderKept, UnsavedLinesComeBackOnceAfterTheProgramWasGoneAndYesOrNoDecides) {
    Machine m;
    m.Launch();
    auto& first = m.Open();
    EXPECT_TRUE(m.Questions().empty());  // nothing was left over
    first.SSCommand1.Click();
    m.Say("Bob", "hi all");
    m.world.loop.Advance(60'000);
    m.Say("Cy", "caf\xC3\xA9 at six?");
    const auto entries = [](const std::string& log) {
        std::size_t n = 0;
        for (std::size_t at = log.find("\r\n"); at != std::string::npos; at = log.find("\r\n", at + 2)) ++n;
        return n;
    };
    const std::string firstLog = first.Text1.Text();
    ASSERT_EQ(entries(firstLog), 4u);  // Bob, the minute's two lines of the program's own, Cy

    // Gone; the next run asks when the recorder opens, not before.
    m.Launch();
    EXPECT_TRUE(m.Questions().empty());
    m.forms->AnswerQuestion(true);
    auto& second = m.Open();
    ASSERT_EQ(m.Questions().size(), 1u);
    EXPECT_EQ(m.Questions()[0], "The last record was not saved: 4 lines from 14:05 to 14:06. Show it?");
    EXPECT_EQ(second.Text1.Text(), firstLog);  // word for word, in the log's own form

    // Yes keeps them with this run's lines after them: gone again, all come back.
    second.SSCommand1.Click();
    m.Say("Dee", "new line");
    const std::size_t secondEntries = entries(second.Text1.Text());
    m.Launch();
    m.forms->AnswerQuestion(false);
    auto& third = m.Open();
    ASSERT_EQ(m.Questions().size(), 1u);
    EXPECT_NE(m.Questions()[0].find("not saved: " + std::to_string(secondEntries) + " lines"), std::string::npos)
        << m.Questions()[0];
    // No drops them for good.
    EXPECT_EQ(third.Text1.Text(), "");
    m.Launch();
    m.Open();
    EXPECT_TRUE(m.Questions().empty());
}

TEST(RecorderKept, ASaveMarksTheLogSavedAndOnlyLinesAfterItAreOffered) {
    Machine m;
    m.Launch();
    auto& f = m.Open();
    f.SSCommand1.Click();
    m.Say("Bob", "before the save");
    m.forms->AnswerInputBox("Chat1.txt");
    f.SSCommand2.Click();
    m.Launch();
    m.Open();
    EXPECT_TRUE(m.Questions().empty());

    auto& again = m.program->Recorder();
    again.SSCommand1.Click();
    m.Say("Cy", "after");
    m.forms->AnswerInputBox("Chat2.txt");
    again.SSCommand2.Click();
    m.Say("Dee", "unsaved");
    m.Launch();
    m.forms->AnswerQuestion(true);
    auto& last = m.Open();
    ASSERT_EQ(m.Questions().size(), 1u);
    EXPECT_EQ(last.Text1.Text(), "\r\nDee:\tunsaved");
}

TEST(RecorderKept, ADiskThatRefusesTheLogIsToldOnceAndTheLogGoesOn) {
    Machine m;
    m.Launch();
    auto& f = m.Open();
    m.world.files.SetRefuseWrites(true);
    f.SSCommand1.Click();
    m.Say("Bob", "one");
    m.Say("Cy", "two");
    std::size_t told = 0;
    for (const auto& b : m.forms->Boxes())
        if (b.kind == forms::headless::ShownBox::kMessage) {
            ++told;
            EXPECT_NE(b.text.find("cannot be kept on disk"), std::string::npos) << b.text;
        }
    EXPECT_EQ(told, 1u);
    EXPECT_NE(f.Text1.Text().find("\r\nCy:\ttwo"), std::string::npos);
}

// The file's records as another reader sees them: torn ends and damage cost only themselves,
// a saved mark hides what came before it.
TEST(RecorderKept, DecodingKeepsTheWholeLinesAfterTheLastSave) {
    const files::RecordedLine a{{1'797'000'000, 120}, "Ann\tx", "one\r\ntwo \\ three"};
    const files::RecordedLine b{{1'797'000'060, 120}, "Bob", ""};
    const std::string ra = files::EncodeRecordedLine(a), rb = files::EncodeRecordedLine(b);
    platform::sim::SimFileSystem files;
    files::KeptChatLog marker(files, "C:\\m.journal");
    marker.MarkSaved({1'797'000'030, 120});
    const std::string saved = files.Read("C:\\m.journal");
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<files::RecordedLine> lines;
        std::size_t damaged;
    } cases[] = {
        {"whole", ra + rb, {a, b}, 0},
        {"torn last record", ra + rb.substr(0, rb.size() - 5), {a}, 1},
        {"a save between", ra + saved + rb, {b}, 0},
        {"a save last", ra + rb + saved, {}, 0},
        {"garbage line", ra + "GR1 nonsense\n" + rb, {a, b}, 1},
        {"a journal's record", "GJ1 3 00000000 abc\n" + ra, {a}, 1},
    };
    for (const auto& c : cases) {
        std::size_t damaged = 99;
        EXPECT_EQ(files::DecodeUnsavedLines(c.bytes, &damaged), c.lines) << c.name;
        EXPECT_EQ(damaged, c.damaged) << c.name;
    }
}

// The answer to what an earlier run left: Keep leaves it, and this run's lines follow it; Drop
// removes it and nothing of this run's, neither the lines recorded before the answer nor those
// after. The next run finds exactly what stayed.
TEST(RecorderKept, DropRemovesTheLeftoverAndKeepsEveryLineOfThisRun) {
    const auto line = [](std::int64_t at, const char* name, const char* said) {
        return files::RecordedLine{{1'797'000'000 + at, 60}, name, said};
    };
    const files::RecordedLine old1 = line(0, "Ann", "left over"), old2 = line(5, "Bob", "from before");
    const files::RecordedLine early = line(100, "Cy", "before the answer"), late = line(200, "Di", "after it");
    for (const bool drop : {false, true}) {
        platform::sim::SimFileSystem files;
        {
            files::KeptChatLog earlier(files, "C:\\k.journal");
            ASSERT_TRUE(earlier.Append(old1).ok);
            ASSERT_TRUE(earlier.Append(old2).ok);
        }
        files::KeptChatLog log(files, "C:\\k.journal");
        EXPECT_EQ(log.Leftover(), (std::vector<files::RecordedLine>{old1, old2}));
        ASSERT_TRUE(log.Append(early).ok);
        if (drop) {
            ASSERT_TRUE(log.Drop().ok);
        } else {
            log.Keep();
        }
        ASSERT_TRUE(log.Append(late).ok);
        const std::vector<files::RecordedLine> expected =
            drop ? std::vector<files::RecordedLine>{early, late} : std::vector<files::RecordedLine>{old1, old2, early, late};
        EXPECT_EQ(files::DecodeUnsavedLines(files.Read("C:\\k.journal"), nullptr), expected) << (drop ? "drop" : "keep");
        files::KeptChatLog next(files, "C:\\k.journal");
        EXPECT_EQ(next.Leftover(), expected) << (drop ? "drop" : "keep");
    }
}

// The one way a crash was once reported (Idle Options > Chat recorder Idle, with the offer of an
// unsaved record) played many times, each run from a seed: leftovers of every size and kind
// (extreme times and offsets, any bytes in names and lines, a torn end), the person slow or quick
// to answer, Yes, No or the box closed, room lines arriving while it is up, the menu item chosen
// again at once, the disk refusing the answer's write, the program gone while the question is
// pending. Under the sanitizers; each run checks what the person sees and what the next run offers.
TEST(RecorderKept, TheMenusWayToTheOfferHoldsForAnyLeftoverAndAnyAnswer) {
    // GI_RECORDER_RUNS sets more, for a long look.
    const char* asked = std::getenv("GI_RECORDER_RUNS");
    const int kRuns = asked ? std::atoi(asked) : 300;
    int offered = 0, kept = 0, dropped = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        gi::testing::fault::Prng chance(0x5EC0 + static_cast<std::uint64_t>(run));
        Machine m;
        std::vector<files::RecordedLine> leftover;
        {
            files::KeptChatLog earlier(m.world.files, files::KeptChatLog::PathIn(m.world.files).path);
            const std::size_t lines = chance.Chance(5) ? chance.Between(300, 2000) : chance.Between(1, 8);
            const std::int64_t times[] = {0, -1, 1'797'000'000, INT64_MAX, INT64_MIN, INT64_MAX - 59, INT64_MIN + 1};
            const std::int32_t offsets[] = {0, 60, -330, 840, INT32_MAX, INT32_MIN};
            for (std::size_t i = 0; i < lines; ++i) {
                files::RecordedLine line{{chance.Chance(70) ? 1'797'000'000 + static_cast<std::int64_t>(i) * 60
                                                             : times[chance.Below(std::size(times))],
                                            chance.Chance(70) ? 60 : offsets[chance.Below(std::size(offsets))]},
                                           "n", "said"};
                for (std::string* text : {&line.name, &line.said}) {
                    const std::size_t length = chance.Chance(3) ? chance.Between(1000, 5000) : chance.Below(20);
                    for (std::size_t c = 0; c < length; ++c) text->push_back(static_cast<char>(chance.Below(256)));
                }
                ASSERT_TRUE(earlier.Append(line).ok);
                leftover.push_back(line);
            }
        }
        if (chance.Chance(10)) {  // a torn last record: it costs only itself
            const std::string path = files::KeptChatLog::PathIn(m.world.files).path;
            const std::string bytes = m.world.files.ReadWholeFile(path).bytes;
            m.world.files.SetFile(path, bytes.substr(0, bytes.size() - 3));
            leftover.pop_back();
        }

        m.Launch();
        if (chance.Chance(20)) {  // gone before the question came: the next run asks
            m.forms->ChooseInPopup("Mnu_Chatrecord");
            SimProgram::Click(m.program->Welcome(), m.program->Welcome().Label3);
            m.Launch();
        }
        m.forms->boxDuration = chance.Chance(50) ? 0 : chance.Between(1, 120'000);
        const int answer = static_cast<int>(chance.Below(3));  // 0 No, 1 Yes, 2 closed
        if (answer < 2) m.forms->AnswerQuestion(answer == 1);
        const bool refuse = chance.Chance(15);
        if (refuse) m.world.files.SetRefuseWrites(true);
        // Lines said while the question is up, by a timer of the room's own.
        const auto talk = m.world.loop.StartTimer(700, [&m] { m.world.host.Say(m.room.window, "Eve", "while asked"); });
        m.forms->ChooseInPopup("Mnu_Chatrecord");
        SimProgram::Click(m.program->Welcome(), m.program->Welcome().Label3);
        if (chance.Chance(30)) {  // chosen again at once, from the menu the welcome window still has
            m.forms->ChooseInPopup("Mnu_Chatrecord");
            SimProgram::Click(m.program->Welcome(), m.program->Welcome().Label3);
        }
        m.world.loop.Advance(100 + m.forms->boxDuration);
        m.world.loop.StopTimer(talk);
        m.world.files.SetRefuseWrites(false);

        auto& recorder = m.program->Recorder();
        EXPECT_TRUE(recorder.Visible());
        const auto questions = m.Questions();
        ASSERT_EQ(questions.size(), leftover.empty() ? 0u : 1u);
        if (leftover.empty()) continue;
        ++offered;
        const std::string lines = std::to_string(leftover.size()) + (leftover.size() == 1 ? " line" : " lines");
        EXPECT_EQ(questions[0].rfind("The last record was not saved: " + lines + " from ", 0), 0u) << questions[0];
        std::string shown;
        for (const auto& line : leftover) shown += "\r\n" + line.name + ":\t" + line.said;
        if (answer == 1) {
            ++kept;
            EXPECT_EQ(recorder.Text1.Text(), shown);
        } else {
            ++dropped;
            EXPECT_EQ(recorder.Text1.Text(), "");
        }
        // The next run offers them again only if they were kept, or their drop could not be written.
        m.Launch();
        m.Open();
        EXPECT_EQ(m.Questions().size(), answer == 1 || refuse ? 1u : 0u);
    }
    std::printf("%d runs: %d offers, %d kept, %d dropped or closed\n", kRuns, offered, kept, dropped);
    EXPECT_GT(kept, 0);
    EXPECT_GT(dropped, 0);
}

// A time a file holds, whatever its checksum let through, reads as a date: the extremes are held
// to the years the calendar can show (a run found the unbounded sum overflowing).
TEST(RecorderKept, AnyTimeAFileHoldsReadsAsADate) {
    const platform::WallTime now{1'797'000'000, 60};
    struct Case {
        platform::WallTime when;
        const char* text;
    } const cases[] = {
        {{1'797'000'000, 60}, "15:40"},
        {{INT64_MAX, 0}, "9999-12-31 23:59"},
        {{INT64_MAX, INT32_MAX}, "10000-01-01 23:59"},
        {{INT64_MIN, 0}, "0001-01-01 00:00"},
        {{INT64_MIN, INT32_MIN}, "0000-12-31 00:00"},
        {{0, -330}, "1969-12-31 18:30"},
    };
    for (const auto& c : cases) EXPECT_EQ(away::AwayTimeText(c.when, now), c.text) << c.when.utcSeconds;
}
