#include <gtest/gtest.h>

#include <algorithm>

#include "program/ProgramFixture.h"
#include "idlers/Form7.h"
#include "idlers/Form8.h"
#include "shell/Form1.h"
#include "shell/FrmSplash.h"

using namespace gi;
using gi::testing::ProgramFixture;
using Lines = std::vector<std::string>;

namespace {

const std::string kBanner = ">¸•°¯°•¸  Gryvël Idle By MoRV";
const std::string kReplyBanner = ">¸•°¯°•¸  Gryvël Requester Idle";
std::string Reply(const std::string& name) { return ">º»¸_¸»º  " + name + " ,Will you send it over?"; }

class RequestRecorder : public ProgramFixture {
protected:
    void SetUp() override {
        StartToWelcome("Ann");
    }
    void Open(const std::string& item) { ChooseIdleOption(item); }
    // Someone says a line, and the scanner has time to report it.
    void Say(const std::string& who, const std::string& text) {
        world.host.Say(room.window, who, text);
        world.loop.Advance(1500);
    }
    // The styled lines the program sent since `t`, each as "<ms since t> <body>": what others
    // said in the room is left out.
    Lines OwnSince(platform::Millis t) {
        Lines out;
        const std::string prefix = "Ann:\t<font face=\"Arial Narrow\"";
        for (const auto& l : world.host.Lines()) {
            if (l.time < t) continue;
            const std::string text = world.desktop.Codec().FromAnsi(l.ansi);
            if (text.rfind(prefix, 0) == 0) out.push_back(std::to_string(l.time - t) + " " + text.substr(prefix.size()));
        }
        return out;
    }
    // The same without the times.
    Lines TextsSince(platform::Millis t) {
        Lines out;
        for (const auto& l : OwnSince(t)) out.push_back(l.substr(l.find(' ') + 1));
        return out;
    }
    std::size_t Count(const Lines& lines, const std::string& line) {
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }
};

// --- Request idle ---

TEST_F(RequestRecorder, RequestStartsAsksEveryMinuteAndAnswersEachMatchingLine) {
    Open("mnu_requestidle");
    auto& f = program.Request();
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.List1.GetFont().face, "Arial");
    f.Text1.TextFromUser("a Sword");
    f.Text2.TextFromUser("yes");
    const auto t0 = world.loop.Now();
    f.SSCommand1.Click();
    EXPECT_EQ(f.SSCommand1.Caption(), "Stop");
    EXPECT_TRUE(f.Timer1.Enabled());
    EXPECT_TRUE(f.Chat1.Scanning());
    EXPECT_EQ(OwnSince(t0), (Lines{"0 " + kBanner, "1000 >º»¸_¸»º  Request Idler Started",
                                    "2000 >Does Anybody have a Sword? Type yes If you have it."}));

    const auto t1 = world.loop.Now() + 1;
    Say("Bob", "YES");
    Say("Bob", "yes please");  // more words: the whole line must fit
    Say("Cara", "oh yes");
    Say("Bob", "yes");
    Say("Cara", "Yes");
    Say("Bob", "yEs");
    EXPECT_EQ(TextsSince(t1), (Lines{kReplyBanner, Reply("Bob"), kReplyBanner, Reply("Bob"), kReplyBanner,
                                     Reply("Cara"), kReplyBanner, Reply("Bob")}));
    EXPECT_EQ(f.List1.Items(), (Lines{"Bob", "Bob", "Cara", "Bob"}));

    // The reply's second line follows its banner after a one-second pause (which, from the
    // middle of a second, lasts between half a second and one and a half).
    const auto replies = OwnSince(t1);
    const auto ms = [](const std::string& l) { return std::stoll(l.substr(0, l.find(' '))); };
    for (std::size_t i = 0; i + 1 < replies.size(); i += 2) {
        EXPECT_GE(ms(replies[i + 1]) - ms(replies[i]), 500) << replies[i + 1];
        EXPECT_LE(ms(replies[i + 1]) - ms(replies[i]), 1500) << replies[i + 1];
    }

    // The tick names only the item, and reads it afresh.
    f.Text1.TextFromUser("<b>gold</b>");
    const auto tick = t0 + 2000 + 60000;
    world.loop.Advance(tick - world.loop.Now() + 2000);
    EXPECT_EQ(OwnSince(tick), (Lines{"0 " + kBanner, "1000 >º»¸_¸»º  Request Idler", "2000 >Does Anybody have <b>gold</b>?"}));
}

TEST_F(RequestRecorder, RequestStopsScanningOnStopAndKeepsItsListAcrossAStart) {
    Open("mnu_requestidle");
    auto& f = program.Request();
    f.Text2.TextFromUser("yes*");
    f.SSCommand1.Click();
    Say("Bob", "yes, a whole bag of them");
    ASSERT_EQ(f.List1.ListCount(), 1u);

    f.SSCommand1.Click();  // stop
    EXPECT_EQ(f.SSCommand1.Caption(), "Start");
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_FALSE(f.Chat1.Scanning());
    const auto stopped = world.loop.Now();
    Say("Bob", "yes");
    world.loop.Advance(180000);
    EXPECT_EQ(OwnSince(stopped), Lines{});  // nothing on stop, no answer, no tick
    EXPECT_EQ(f.List1.ListCount(), 1u);

    // A line said while stopped is not answered after the next start either.
    const auto t0 = world.loop.Now();
    f.Text1.TextFromUser("");
    f.SSCommand1.Click();
    EXPECT_EQ(TextsSince(t0), (Lines{kBanner, ">º»¸_¸»º  Request Idler Started",
                                     ">Does Anybody have ? Type yes* If you have it."}));
    Say("Dee", "YES!");
    EXPECT_EQ(f.List1.Items(), (Lines{"Bob", "Dee"}));
}

TEST_F(RequestRecorder, RequestWithAnEmptyResponseAnswersOnlyAnEmptyLine) {
    Open("mnu_requestidle");
    auto& f = program.Request();
    f.SSCommand1.Click();
    Say("Bob", "hello");
    Say("Bob", " ");
    EXPECT_EQ(f.List1.ListCount(), 0u);
    Say("Cara", "");
    EXPECT_EQ(f.List1.Items(), Lines{"Cara"});
}

TEST_F(RequestRecorder, RequestNeverAnswersItsOwnLinesEvenWhenTheResponseMatchesEverything) {
    Open("mnu_requestidle");
    auto& f = program.Request();
    f.Text1.TextFromUser("a map");
    f.Text2.TextFromUser("*");
    const auto t0 = world.loop.Now();
    f.SSCommand1.Click();
    // Answering itself would nest each answer in the pause of the one before and never give
    // the clock back; this watchdog cuts the scanner off so that such a fault fails below.
    bool runaway = false;
    const auto watchdog = world.loop.StartTimer(240000, [&] {
        runaway = true;
        f.Chat1.StopScan();
    });
    Say("Bob", "anyone here?");
    // Three minutes: three ticks, each echoed back into the room under the user's name, as is the
    // answer to Bob.
    world.loop.Advance(180000);
    world.loop.StopTimer(watchdog);
    EXPECT_FALSE(runaway);
    const auto sent = TextsSince(t0);
    EXPECT_EQ(Count(sent, Reply("Bob")), 1u);
    EXPECT_EQ(Count(sent, kReplyBanner), 1u);
    EXPECT_EQ(Count(sent, ">Does Anybody have a map?"), 3u);
    EXPECT_EQ(sent.size(), 3u + 2u + 9u);
    EXPECT_EQ(f.List1.Items(), Lines{"Bob"});
    // The host did report the user's own lines (so the guard, not the scanner, kept them out).
    const auto mine = world.host.UserLines();
    EXPECT_GE(mine.size(), 14u);

    // The same lines handed back as the room shows them, without the markup, are still ours.
    Say("Ann", "¸•°¯°•¸  Gryvël Requester Idle");
    Say("Ann", "  Does Anybody have a map?");
    EXPECT_EQ(f.List1.Items(), Lines{"Bob"});
    // Anything else the user says is answered like anyone's line.
    Say("Ann", "I have one myself");
    EXPECT_EQ(f.List1.Items(), (Lines{"Bob", "Ann"}));
}

// The window remembers its latest kOwnLinesKept distinct lines, no more and no fewer: with the
// 32nd distinct line sent its first is still its own; the 33rd pushes the first out, and the
// second is then the oldest it still knows.
TEST_F(RequestRecorder, RequestForgetsItsOldestOwnLineAtTheThirtyThirdDistinctOne) {
    static_assert(idlers::Form7::kOwnLinesKept == 32);
    Open("mnu_requestidle");
    auto& f = program.Request();
    f.Text1.TextFromUser("a map");
    f.Text2.TextFromUser("*");
    const auto t0 = world.loop.Now();
    f.SSCommand1.Click();  // three distinct lines; the third, the question, has no ornament
    // The banners begin with the ornaments, and no such line is ever answered: the question is
    // the own line whose memory is put to the test. Each answer repeats the reply banner (still
    // one distinct line) and adds one reply: four plus the number of people answered, all of it
    // within the first minute, before a tick sends the question again.
    const std::string question = "Does Anybody have a map? Type * If you have it.";
    auto answer = [&](int person) {
        const std::string name = "P" + std::to_string(person);
        Say(name, "I have " + name);
        ASSERT_EQ(f.List1.Items().back(), name);
    };
    for (int person = 1; person <= 28; ++person) answer(person);
    Say("Ann", question);
    EXPECT_EQ(f.List1.ListCount(), 28u) << "the question, the 3rd of 32 distinct lines, is still its own";

    answer(29);
    answer(30);
    Say("Ann", question);
    EXPECT_EQ(f.List1.ListCount(), 30u) << "the question, the 3rd of the last 32 distinct lines, is still its own";
    answer(31);
    Say("Ann", question);
    EXPECT_EQ(f.List1.Items().back(), "Ann") << "the 35th distinct line pushed the question out";
    EXPECT_LT(world.loop.Now() - t0, 60000) << "a tick came between and sent the question again";
    EXPECT_EQ(Count(TextsSince(t0), kBanner), 1u);
}

TEST_F(RequestRecorder, RequestWithAMalformedResponseTakesItAsStated) {
    Open("mnu_requestidle");
    auto& f = program.Request();
    f.Text2.TextFromUser("[yes");
    f.SSCommand1.Click();
    Say("Bob", "yes");
    Say("Cara", "[YES");
    f.Text2.TextFromUser("[z-a]*");  // read afresh for every line
    Say("Dee", "zebra");
    EXPECT_EQ(f.List1.Items(), Lines{"Cara"});
}

// --- Chat recorder idle ---

TEST_F(RequestRecorder, RecorderLogsEachLineInItsExactFormAndTellsTheRoomWithTheHandleReadAfresh) {
    Open("Mnu_Chatrecord");
    auto& f = program.Recorder();
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.Text1.MultiLine());
    const auto t0 = world.loop.Now();
    f.SSCommand1.Click();
    EXPECT_TRUE(f.Chat1.Scanning());
    EXPECT_EQ(OwnSince(t0), (Lines{"0 " + kBanner, "1000 >º»¸_¸»º  Chat Recorder Idler Started"}));
    EXPECT_EQ(f.Text1.Text(), "");  // the start lines went out before the scan began

    Say("Ann", "hello there");
    Say("Bob", "hi Ann\tand a tab");
    EXPECT_EQ(f.Text1.Text(), "\r\nAnn:\thello there\r\nBob:\thi Ann\tand a tab");

    const auto tick = t0 + 1000 + 60000;
    world.loop.Advance(tick - world.loop.Now() + 1500);
    EXPECT_EQ(OwnSince(tick), (Lines{"0 " + kBanner, "1000 >º»¸_¸»º  Ann is recording chat while idling."}));
    // Its own lines are recorded like everyone's.
    const std::string tag = "<font face=\"Arial Narrow\"";
    EXPECT_EQ(f.Text1.Text(), "\r\nAnn:\thello there\r\nBob:\thi Ann\tand a tab\r\nAnn:\t" + tag + kBanner +
                                  "\r\nAnn:\t" + tag + ">º»¸_¸»º  Ann is recording chat while idling.");

    StoreHandle("Zoë");
    world.loop.Advance(60000);
    EXPECT_EQ(OwnSince(tick + 60000), (Lines{"0 " + kBanner, "1000 >º»¸_¸»º  Zoë is recording chat while idling."}));
    StoreHandle("");
    world.loop.Advance(60000);
    EXPECT_EQ(OwnSince(tick + 120000), (Lines{"0 " + kBanner, "1000 >º»¸_¸»º   is recording chat while idling."}));
}

TEST_F(RequestRecorder, RecorderStartStopStartKeepsTheLogAndRecordsNothingWhileStopped) {
    Open("Mnu_Chatrecord");
    auto& f = program.Recorder();
    f.SSCommand1.Click();
    Say("Bob", "one");
    f.SSCommand1.Click();
    EXPECT_FALSE(f.Chat1.Scanning());
    EXPECT_FALSE(f.Timer1.Enabled());
    const auto stopped = world.loop.Now();
    Say("Bob", "said while stopped");
    world.loop.Advance(120000);
    EXPECT_EQ(OwnSince(stopped), Lines{});
    f.SSCommand1.Click();
    Say("Cara", "two");
    EXPECT_EQ(f.Text1.Text(), "\r\nBob:\tone\r\nCara:\ttwo");
}

TEST_F(RequestRecorder, RecorderSavesTheLogInTheCodePageWithAFinalLineBreakAndReplacesTheFile) {
    Open("Mnu_Chatrecord");
    auto& f = program.Recorder();
    // An empty log saves as a lone line break.
    forms.AnswerInputBox("Chat1.txt");
    f.SSCommand2.Click();
    ASSERT_EQ(forms.Boxes().size(), 1u);
    EXPECT_EQ(forms.Boxes()[0].kind, forms::headless::ShownBox::kInput);
    EXPECT_EQ(forms.Boxes()[0].title, "File Save");
    EXPECT_EQ(forms.Boxes()[0].text, "What file name do you want to save it as? e.g. Chat1.txt");
    EXPECT_EQ(world.files.Read("Chat1.txt"), "\r\n");

    f.SSCommand1.Click();
    Say("Ann", "naïve café");
    Say("Bob", "ok");
    forms.AnswerInputBox("Chat1.txt");
    f.SSCommand2.Click();
    EXPECT_EQ(world.files.Read("Chat1.txt"), "\r\nAnn:\tna\xEFve caf\xE9\r\nBob:\tok\r\n");
    world.files.AddFolder("C:\\logs");
    forms.AnswerInputBox("C:\\logs\\room.log");
    f.SSCommand2.Click();
    EXPECT_EQ(world.files.Read("C:\\logs\\room.log"), "\r\nAnn:\tna\xEFve caf\xE9\r\nBob:\tok\r\n");
    EXPECT_EQ(forms.Boxes().size(), 3u);  // three input boxes and no message
}

TEST_F(RequestRecorder, RecorderTellsTheUserWhenASaveFailsAndLeavesTheOldFileWhole) {
    Open("Mnu_Chatrecord");
    auto& f = program.Recorder();
    f.SSCommand1.Click();
    Say("Bob", "keep me");
    world.files.SetFile("old.txt", "the old log\r\n");
    world.files.SetReadOnly("old.txt");

    struct Failure {
        std::string name;
        std::string reason;
    };
    const Failure failures[] = {{"C:\\nowhere\\log.txt", "Path not found."},
                                {"old.txt", "Access denied."}};
    for (const auto& failure : failures) {
        const auto before = forms.Boxes().size();
        forms.AnswerInputBox(failure.name);
        f.SSCommand2.Click();
        ASSERT_EQ(forms.Boxes().size(), before + 2) << failure.name;
        const auto& box = forms.Boxes().back();
        EXPECT_EQ(box.kind, forms::headless::ShownBox::kMessage);
        EXPECT_EQ(box.title, "File Save");
        // In front of the recorder, which floats above everything and waits for the box.
        for (const auto* shown : {&box, &forms.Boxes()[before]}) {
            EXPECT_EQ(shown->owner, "Form8");
            EXPECT_TRUE(shown->ownerVisible);
        }
        EXPECT_NE(box.text.find("\"" + failure.name + "\""), std::string::npos) << box.text;
        EXPECT_NE(box.text.find(failure.reason), std::string::npos) << box.text;
    }
    EXPECT_FALSE(world.files.Has("C:\\nowhere\\log.txt"));
    EXPECT_EQ(world.files.Read("old.txt"), "the old log\r\n");
    EXPECT_EQ(f.Text1.Text(), "\r\nBob:\tkeep me");  // the log is still there to save elsewhere

    // Cancelled, or OK with no name: nothing saved, nothing said.
    const auto before = forms.Boxes().size();
    forms.AnswerInputBox(std::nullopt);
    f.SSCommand2.Click();
    forms.AnswerInputBox("");
    f.SSCommand2.Click();
    EXPECT_EQ(forms.Boxes().size(), before + 2);
    EXPECT_EQ(forms.Boxes().back().kind, forms::headless::ShownBox::kInput);
    EXPECT_FALSE(world.files.Has(""));
}

TEST_F(RequestRecorder, RecorderCopiesTheWholeLogToTheClipboard) {
    Open("Mnu_Chatrecord");
    auto& f = program.Recorder();
    world.clipboard.SetText("something older");
    f.SSCommand3.Click();
    EXPECT_EQ(world.clipboard.GetText(), "");  // an empty log copies as empty text
    f.SSCommand1.Click();
    Say("Ann", "first");
    Say("Bob", "ünïcode");
    f.SSCommand3.Click();
    EXPECT_EQ(world.clipboard.GetText(), "\r\nAnn:\tfirst\r\nBob:\tünïcode");
}

}  // namespace

// Another program's line, another copy's above all, is never answered, whatever the response;
// one person is answered at most three times a minute, and every answer of theirs is listed.
TEST_F(RequestRecorder, RequestAnswersNoAutomaticLineAndOnePersonThreeTimesAMinuteListingEveryAnswer) {
    Open("mnu_requestidle");
    auto& f = program.Request();
    f.Text1.TextFromUser("a map");
    f.Text2.TextFromUser("*");
    f.SSCommand1.Click();
    world.loop.Advance(4000);
    const auto t1 = world.loop.Now();
    Say("Bob", "<font face=\"Arial Narrow\">¸•°¯°•¸  Gryvël Requester Idle");
    Say("Bob", "º»¸_¸»º  Ann ,Will you send it over?");
    EXPECT_TRUE(TextsSince(t1).empty());
    EXPECT_TRUE(f.List1.Items().empty());
    Say("Bob", "I have one");  // a plain line is answered
    EXPECT_EQ(TextsSince(t1), (Lines{kReplyBanner, Reply("Bob")}));

    for (int i = 0; i < 6; ++i) Say("Troll", "me " + std::to_string(i));
    world.loop.Advance(20'000);
    EXPECT_EQ(Count(TextsSince(t1), Reply("Troll")), 3u);
    EXPECT_EQ(f.List1.Items(), (Lines{"Bob", "Troll", "Troll", "Troll", "Troll", "Troll", "Troll"}));
}
