#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "program/ProgramFixture.h"
#include "afk/Form3.h"
#include "away/AwayJournal.h"
#include "files/ProfileString.h"
#include "shell/Form1.h"
#include "shell/FrmSplash.h"

// The AFK window and the account of the time away: the rows a run writes, on disk before the
// room hears of them, read back by the next run of the program, cleared only on Yes; and what the
// person typed, kept for the next run.

using namespace gi;
using gi::testing::SimProgram;
using platform::Millis;
using Lines = std::vector<std::string>;

namespace {

constexpr Millis kMinute = 60'000;
const std::string kReply = "This is an Automated Message, I am currently away from the keyboard. Reason: ";

// The AFK window on a machine whose program is ended and started again.
struct Machine : gi::testing::Machine {
    afk::Form3& Open() {
        forms->ChooseInPopup("MNU_IDLEOPTON");
        SimProgram::Click(program->Welcome(), program->Welcome().Label3);
        return program->Afk();
    }
    void Say(const std::string& who, const std::string& what) {
        world.host.Say(room.window, who, what);
        world.loop.Advance(300);
    }
    std::vector<away::AwayRow> Journal() {
        away::AwayJournal journal(world.files, away::AwayJournal::PathIn(world.files).path);
        return journal.Load().rows;
    }
    std::size_t RoomHas(const std::string& text) {
        std::size_t n = 0;
        for (const auto& l : world.host.Lines()) n += l.ansi.find(text) != std::string::npos;
        return n;
    }
};

Lines AccountLines(const away::AwayAccount& account) {
    Lines lines;
    for (const auto& row : account.Rows()) lines.push_back(account.Line(row));
    return lines;
}

std::string Joined(const Lines& lines) {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : "\r\n") + l;
    return out;
}

// A run at 14:05 local time (UTC+2): Start by hand with IMs answered each 7 minutes, a "/msg"
// from Cy, Bo answered at 14:07 and Bo's second window left open, Stop at 14:09.
const std::string kRunShown = Joined({"14:05  Started", "14:05  Message from Cy: /msg call me",
                                      "14:07  Answered Bo: hi", "14:07  Not answered Bo: answered a short while ago already",
                                      "14:09  Stopped"});

// Returns whether the journal held Cy's row each time the confirmation was typed into the room.
bool RunOnce(Machine& m) {
    m.Launch();
    auto& w = m.Open();
    m.world.loop.SetUtcOffsetMinutes(120);
    m.world.loop.SetTimeOfDay((14 * 60 + 5) * kMinute);
    const Millis t0 = m.world.loop.Now();
    w.Text1.TextFromUser("at lunch");
    w.Text4.TextFromUser("7");
    w.Check1.Click();

    int confirmations = 0;
    bool keptFirst = true;
    m.world.desktop.ObserveCalls(
        [&](const platform::sim::SimDesktop::Call& call) {
            if (call.ansi.find("Cy your message was added") == std::string_view::npos) return;
            ++confirmations;
            const auto rows = m.Journal();
            keptFirst = keptFirst && !rows.empty() && rows.back().kind == away::AwayKind::kMessageCollected &&
                        rows.back().who == "Cy" && rows.back().text == "/msg call me";
        },
        nullptr);
    w.SSCommand1.Click();
    m.world.loop.Advance(4000);  // the announcement's pace spent and refilled: Cy's confirmation goes at once
    m.Say("Cy", "/msg call me");
    m.world.desktop.ObserveCalls(nullptr, nullptr);
    m.world.loop.Advance(t0 + 2 * kMinute - m.world.loop.Now());  // 14:07
    m.world.host.ReceiveInstantMessage("Bo", "hi");
    m.world.loop.Advance(5000);
    m.world.host.ReceiveInstantMessage("Bo", "still there?");
    m.world.loop.Advance(5000);
    m.world.loop.Advance(t0 + 4 * kMinute - m.world.loop.Now());  // 14:09
    w.SSCommand3.Click();
    return confirmations == 1 && keptFirst;
}

}  // namespace

TEST(AfkAccount, ARunWritesEachRowWithItsLocalTimeAndTheMessageIsOnDiskBeforeItIsConfirmed) {
    Machine m;
    EXPECT_TRUE(RunOnce(m));
    EXPECT_EQ(m.RoomHas("Cy your message was added"), 1u);
    auto& w = m.program->Afk();
    EXPECT_EQ(w.Text5.Text(), kRunShown);
    EXPECT_EQ(w.Text5.Text(), Joined(AccountLines(m.program->Away().Account())));
    EXPECT_EQ(w.List1.Items(), Lines{"Cy"});
    EXPECT_EQ(w.List2.Items(), Lines{"/msg call me"});
    EXPECT_EQ(m.world.host.ImReplies().size(), 1u);

    // The file holds the same rows, in UTC with the offset of their moment.
    const auto& rows = m.program->Away().Account().Rows();
    const auto kept = m.Journal();
    ASSERT_EQ(kept.size(), 5u);
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), rows.begin(), rows.end()));
    EXPECT_EQ(kept[0].when.utcOffsetMinutes, 120);
    EXPECT_EQ((kept[0].when.utcSeconds + 120 * 60) % 86400 / 60, 14 * 60 + 5);
    EXPECT_EQ(kept[4].when.utcSeconds - kept[0].when.utcSeconds, 4 * 60);
    EXPECT_EQ(kept[2].text, "hi");
}

TEST(AfkAccount, ANewRunShowsTheListsAndTheAccountAsTheyWereOnceEachAndWhatThePersonTyped) {
    Machine m;
    ASSERT_TRUE(RunOnce(m));
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        m.Launch();
        auto& w = m.Open();
        EXPECT_EQ(w.List1.Items(), Lines{"Cy"});
        EXPECT_EQ(w.List2.Items(), Lines{"/msg call me"});
        EXPECT_EQ(w.Text5.Text(), kRunShown);
        EXPECT_EQ(w.Text1.Text(), "at lunch");
        EXPECT_EQ(w.Check1.Value(), forms::kTicked);
        EXPECT_EQ(w.Text4.Text(), "7");
        EXPECT_FALSE(w.Session().Scanning());  // read back, not running
    }
    // Respond to IMs is kept as it is clicked, without a Start; a new row goes under the old.
    auto& w = m.program->Afk();
    w.Check1.Click();
    w.Text4.TextFromUser("0");
    w.SSCommand1.Click();
    EXPECT_EQ(w.Text5.Text(), kRunShown + "\r\n14:09  Started");
    m.Launch();
    auto& again = m.Open();
    EXPECT_EQ(again.Check1.Value(), forms::kUnticked);
    EXPECT_EQ(again.Text4.Text(), "0");  // every conversation answered: 0 is kept as 0
    EXPECT_EQ(again.Text5.Text(), kRunShown + "\r\n14:09  Started");
}

TEST(AfkAccount, ClearAsksOnceNoKeepsEverythingAndYesEmptiesTheAccountButNotTheLists) {
    Machine m;
    ASSERT_TRUE(RunOnce(m));
    auto& w = m.program->Afk();
    const auto boxes = m.forms->Boxes().size();

    m.forms->AnswerQuestion(false);
    w.SSCommand5.Click();
    ASSERT_EQ(m.forms->Boxes().size(), boxes + 1);
    const auto& box = m.forms->Boxes().back();
    EXPECT_EQ(box.kind, forms::headless::ShownBox::kQuestion);
    EXPECT_EQ(box.text.rfind("Clear the account of your time away?", 0), 0u);
    EXPECT_EQ(box.owner, "Form3");
    EXPECT_EQ(w.Text5.Text(), kRunShown);
    EXPECT_EQ(m.program->Away().Account().Rows().size(), 5u);
    EXPECT_EQ(m.Journal().size(), 5u);

    m.forms->AnswerQuestion(true);
    w.SSCommand5.Click();
    EXPECT_EQ(m.forms->Boxes().size(), boxes + 2);
    EXPECT_EQ(w.Text5.Text(), "");
    EXPECT_TRUE(m.program->Away().Account().Rows().empty());
    EXPECT_TRUE(m.Journal().empty());
    EXPECT_EQ(w.List1.Items(), Lines{"Cy"});
    EXPECT_EQ(w.List2.Items(), Lines{"/msg call me"});
    w.SSCommand1.Click();
    EXPECT_EQ(w.Text5.Text(), "14:09  Started");

    // The next run: the lists come from the account, so a cleared message is not read back.
    m.Launch();
    auto& again = m.Open();
    EXPECT_TRUE(again.List1.Items().empty());
    EXPECT_EQ(again.Text5.Text(), "14:09  Started");
}

TEST(AfkAccount, AStartByItselfInANewRunAnswersWithTheKeptReasonWithoutTheWindowOpened) {
    Machine m;
    m.Launch();
    auto& w = m.Open();
    w.Text1.TextFromUser("gone fishing");
    w.Check1.Click();
    w.Text2.TextFromUser("5");
    w.Check2.Click();

    auto& p = m.Launch();
    m.world.input.Input();
    m.world.loop.Advance(6 * kMinute);
    auto& started = p.Afk();
    EXPECT_FALSE(started.Visible());
    EXPECT_TRUE(started.Session().Scanning());
    EXPECT_EQ(m.RoomHas("Ann is AFK because"), 1u);
    ASSERT_FALSE(p.Away().Account().Rows().empty());
    EXPECT_EQ(p.Away().Account().Rows().back().kind, away::AwayKind::kStartedByItself);
    EXPECT_EQ(p.Away().Account().Rows().back().minutes, 5);

    m.world.host.ReceiveInstantMessage("Bo", "hi");
    m.world.loop.Advance(5000);
    ASSERT_EQ(m.world.host.ImReplies().size(), 1u);
    EXPECT_EQ(m.world.host.ImReplies()[0].ansi, kReply + "gone fishing");
}

TEST(AfkAccount, AJournalThatRefusesWritesLeavesTheMachineConfirmingAndTellsItOnce) {
    Machine m;
    m.Launch();
    auto& w = m.Open();
    m.world.files.SetRefuseWrites(true);
    w.SSCommand1.Click();
    m.world.loop.Advance(4000);
    m.Say("Cy", "/msg one");
    m.world.loop.Advance(4000);
    m.Say("Di", "/msg two");
    EXPECT_EQ(m.RoomHas("Cy your message was added"), 1u);
    EXPECT_EQ(m.RoomHas("Di your message was added"), 1u);
    EXPECT_EQ(w.List1.Items(), (Lines{"Cy", "Di"}));
    std::size_t notes = 0, shown = 0;
    for (const auto& row : m.program->Away().Account().Rows()) {
        notes += row.kind == away::AwayKind::kNotKept;
        shown += row.kind == away::AwayKind::kMessageCollected;
    }
    EXPECT_EQ(notes, 1u);
    EXPECT_EQ(shown, 2u);
    EXPECT_EQ(w.Text5.Text(), Joined(AccountLines(m.program->Away().Account())));
    EXPECT_NE(w.Text5.Text().find("Not kept on disk: "), std::string::npos);
}

TEST(AfkAccount, AFullAccountShowsItsNewestRowsOnlyAsTheyMoveOn) {
    Machine m;
    {
        away::AwayJournal journal(m.world.files, away::AwayJournal::PathIn(m.world.files).path);
        away::AwayRow row;
        row.kind = away::AwayKind::kMessageCollected;
        for (std::size_t i = 0; i < away::AwayJournal::kMaxRows; ++i) {
            row.who = "p" + std::to_string(i);
            row.text = "/msg " + std::to_string(i);
            ASSERT_TRUE(journal.Append(row).ok);
        }
    }
    m.Launch();
    auto& w = m.Open();
    EXPECT_EQ(w.List1.ListCount(), away::AwayJournal::kMaxRows);
    w.SSCommand1.Click();
    m.Say("Cy", "/msg last");
    const auto& account = m.program->Away().Account();
    ASSERT_EQ(account.Rows().size(), away::AwayJournal::kMaxRows);
    EXPECT_EQ(account.Rows().front().who, "p2");
    // The box holds the newest rows only, the last one said included, and moves on with them.
    const auto lines = AccountLines(account);
    const std::vector<std::string> newest(lines.end() - afk::Form3::kShownRows, lines.end());
    EXPECT_EQ(w.Text5.Text(), Joined(newest));
    m.Say("Dee", "/msg later");
    const auto after = AccountLines(account);
    EXPECT_EQ(w.Text5.Text(), Joined(std::vector<std::string>(after.end() - afk::Form3::kShownRows, after.end())));
    EXPECT_NE(w.Text5.Text().find("Dee"), std::string::npos);
    // Row by row for a whole box's turn, the box stays what it would be built whole from the
    // account, and what the next start builds whole from the journal.
    for (std::size_t i = 0; i <= afk::Form3::kShownRows; ++i) {
        m.Say("Zo\xC3\xAB" + std::to_string(i), "/msg \xE2\x82\xAC " + std::to_string(i));
        const auto now = AccountLines(account);
        ASSERT_EQ(w.Text5.Text(), Joined(std::vector<std::string>(now.end() - afk::Form3::kShownRows, now.end())))
            << "after row " << i;
    }
    // Every confirmation still waiting for the room's pace goes out or is given up (a minute at
    // most) and is told; a kill before that would leave the next start one more row per wait.
    m.world.loop.Advance(2 * kMinute);
    const std::string movedOn = w.Text5.Text();
    m.Launch();
    EXPECT_EQ(m.Open().Text5.Text(), movedOn);
}
