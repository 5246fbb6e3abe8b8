// The chat recorder's log, kept on disk line by line until it is saved: a run that ends any way
// at all (here: the program gone without a word, as a kill leaves it) loses nothing, and the
// next run offers the unsaved lines back once.
#include <gtest/gtest.h>

#include <string>

#include "program/ProgramFixture.h"
#include "files/KeptChatLog.h"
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
