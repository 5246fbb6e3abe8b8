#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "program/ProgramFixture.h"
#include "afk/Form3.h"
#include "idlers/Form5.h"
#include "idlers/Form7.h"
#include "idlers/Form8.h"
#include "shell/Form1.h"
#include "shell/FrmSplash.h"
#include "shell/WelcomeTexts.h"

// What strangers, the desktop and the person can throw at the whole program, and what it does
// with each (docs/hostile-inputs.md is the table; each row names its test here).

using namespace gi;
using gi::testing::ProgramFixture;
using gi::testing::SimProgram;
using Lines = std::vector<std::string>;

namespace {

class Hostile : public ProgramFixture {
protected:
    void SetUp() override {
        StartToWelcome("Ann");
    }
    void Open(const std::string& item) { ChooseIdleOption(item); }
    // Request idle (asking for `item`, answering `response`), the chat recorder and the AFK
    // machine all running at once, as a person away would leave them.
    void StartAll(const std::string& item, const std::string& response) {
        Open("mnu_requestidle");
        auto& request = program.Request();
        request.Text1.TextFromUser(item);
        request.Text2.TextFromUser(response);
        request.SSCommand1.Click();
        request.SSCommand3.Click();
        Open("Mnu_Chatrecord");
        program.Recorder().SSCommand1.Click();
        recordedFrom = world.host.Lines().size();
        program.Recorder().SSCommand5.Click();
        Open("MNU_IDLEOPTON");
        program.Afk().SSCommand1.Click();
        world.loop.Advance(3000);
    }
    // Someone says a line, and every reader has time to take it and answer it.
    void Say(const std::string& who, const std::string& text) {
        world.host.Say(room.window, who, text);
        world.loop.Advance(3000);
    }
    // The recorder's log as it must be: every line the room got since the recorder started,
    // as the room holds it, once and in order.
    std::string ExpectedLog() {
        std::string log;
        const auto& lines = world.host.Lines();
        for (std::size_t i = recordedFrom; i < lines.size(); ++i)
            log += "\r\n" + world.desktop.Codec().FromAnsi(lines[i].ansi);
        return log;
    }
    // The exact bytes the host holds for the last line said by someone else than the user.
    std::string LastLineOfOthers() {
        const auto& lines = world.host.Lines();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->ansi.rfind("Ann:\t", 0) != 0) return it->ansi;
        return {};
    }

    std::size_t recordedFrom = 0;
};

// Compares long texts without printing megabytes when they differ.
::testing::AssertionResult SameText(const std::string& got, const std::string& want) {
    if (got == want) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    return ::testing::AssertionFailure() << "sizes " << got.size() << " and " << want.size()
                                         << ", first difference at byte " << at << ": got '"
                                         << got.substr(at, 40) << "', want '" << want.substr(at, 40) << "'";
}

}  // namespace

// Hostile room lines while request idle, the recorder and the AFK machine all read the room.
// Whatever is said, the recorder holds every line once in order, "/msg " lines land whole in
// both AFK lists, and request idle answers exactly the lines its response matches.
TEST_F(Hostile, RoomLinesOfEveryShapeAreRecordedCollectedAndAnsweredWhole) {
    StartAll("a map", "yes*");
    const std::string mb(1 << 20, 'm');
    struct Row {
        const char* what;
        std::string who, said;
        bool collected;  // into the AFK lists
        bool answered;   // by request idle
    };
    const Row rows[] = {
        {"100,000 characters", "Bob", "yes " + std::string(100000, 'x'), false, true},
        {"100,000 characters of /msg", "Cy", "/msg " + std::string(100000, 'y'), true, false},
        {"1 MB", "Dee", "yes" + mb, false, true},
        {"1 MB of /msg", "Eve", "/msg " + mb, true, false},
        {"control characters", "Bob", "yes\x01\x02\x1b[31m\x7f\x08\x0b\x0c end", false, true},
        {"control characters in a /msg", "Cy", "/msg \x07\x1b[2J\ttab", true, false},
        {"outside the code page", "Dee", "yes \xE6\x97\xA5\xE6\x9C\xAC \xE2\x98\xBA \xC4\x80 \xF0\x9F\x98\x80", false, true},
        {"/msg outside the code page", "Eve", "/msg \xE2\x82\xAC \xE2\x80\xA6 \xD0\x96", true, false},
        {"malformed UTF-8", "Fay", "/msg \xC3 \xFF\xFE end", true, false},
        {"name holding a TAB", "Bob\tEve", "/msg hi", true, false},
        {"name ending in a colon", "Bob:", "/msg hi", true, false},
        {"name that is a command", "/msg Gus", "hello", false, false},
        {"name with markup", "<b>Hal</b>", "/msg <i>hi</i>", true, false},
        {"name holding colon-TAB", "Ida:\tyes", "/msg not collected", false, true},
        {"markup that hides the words", "Jo", "<font color=#fffffe>yes</font>", false, false},
        {"an unclosed tag", "Jo", "yes <b", false, true},
        {"a line of blanks", "Kim", std::string(5000, ' '), false, false},
    };
    Lines names, texts, answered;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Say(row.who, row.said);
        // What the room holds is what every reader must see: the host's own conversion of
        // the line, whatever it lost on the way in.
        const std::string held = world.desktop.Codec().FromAnsi(LastLineOfOthers());
        const auto tab = held.find(":\t");
        ASSERT_NE(tab, std::string::npos);
        if (row.collected) {
            names.push_back(held.substr(0, tab));
            texts.push_back(held.substr(tab + 2));
        }
        if (row.answered) answered.push_back(held.substr(0, tab));
        ASSERT_EQ(program.Afk().List2.ListCount(), texts.size());
        if (row.collected) {
            EXPECT_TRUE(SameText(program.Afk().List2.Items().back(), texts.back()));
        }
    }
    EXPECT_EQ(program.Afk().List1.Items(), names);
    ASSERT_EQ(program.Afk().List2.ListCount(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_TRUE(SameText(program.Afk().List2.Items()[i], texts[i])) << i;
    EXPECT_EQ(program.Request().List1.Items(), answered);
    EXPECT_TRUE(SameText(program.Recorder().Text1.Text(), ExpectedLog()));
    // Save and Copy take the whole of it, megabyte lines and all.
    forms.AnswerInputBox("room.txt");
    program.Recorder().SSCommand2.Click();
    EXPECT_TRUE(SameText(world.files.Read("room.txt"), world.desktop.Codec().ToAnsi(ExpectedLog()) + "\r\n"));
    program.Recorder().SSCommand3.Click();
    EXPECT_TRUE(SameText(world.clipboard.GetText(), ExpectedLog()));
    EXPECT_TRUE(program.Recorder().Chat1.Scanning());
    EXPECT_TRUE(program.Afk().Session().Scanning());
    EXPECT_TRUE(program.Request().Chat1.Scanning());
}

// Lines the host puts in the transcript that are not "<name>:" TAB "<text>" (its notices, or
// what follows a line break inside a stranger's line): no reader takes them for chat, and the
// chat lines around them are all read. A NUL cannot reach the program from the platform's
// windows (a window's text ends at one); one the simulated transcript does hold is kept as a byte.
TEST_F(Hostile, LinesWithoutTheNameTabFormAreNotTakenForChatAndLoseNothingAround) {
    StartAll("a map", "/msg*");
    const std::string notices[] = {
        "*** Bob has entered the room",
        "OnlineHost: Bob has left the room",  // a colon, no TAB
        "Bob\t/msg a TAB, no colon",
        ":\t/msg nobody",
        "\t",
        "",
        std::string("Bob:\t/msg before a NUL\0after it", 31),
        "Cy:\t/msg a line\rbroken by a carriage return",
        "Dee:\t/msg a line\nbroken by a line feed",
    };
    for (const auto& notice : notices) {
        SCOPED_TRACE(notice);
        world.desktop.AppendTextAnsi(room.transcript, notice + "\r\n");
        world.loop.Advance(3000);
    }
    Say("Eve", "/msg after them all");
    EXPECT_EQ(program.Afk().List1.Items(), (Lines{"Bob", "Cy", "Dee", "Eve"}));
    EXPECT_EQ(program.Afk().List2.Items(),
              (Lines{std::string("/msg before a NUL\0after it", 26), "/msg a line", "/msg a line", "/msg after them all"}));
    EXPECT_EQ(program.Request().List1.Items(), (Lines{"Bob", "Cy", "Dee", "Eve"}));
}

// A stranger who says exactly what request idle says is taken for the program's own echo and
// not answered (the room cannot tell the two apart); anything else the stranger says is.
TEST_F(Hostile, ALineEqualToWhatRequestIdleSendsIsNotAnswered) {
    Open("mnu_requestidle");
    program.Request().Text1.TextFromUser("a map");
    program.Request().Text2.TextFromUser("*");
    program.Request().SSCommand1.Click();
    const std::string echoes[] = {
        "Does Anybody have a map? Type * If you have it.",
        "\xC2\xB8\xE2\x80\xA2\xC2\xB0\xC2\xAF\xC2\xB0\xE2\x80\xA2\xC2\xB8  Gry\x76\xC3\xABl Idle By MoRV",
        "<font face=\"Arial Narrow\">\xC2\xBA\xC2\xBB\xC2\xB8_\xC2\xB8\xC2\xBB\xC2\xBA  Request Idler Started",
        "   Does Anybody have a map? Type * If you have it.   ",
    };
    for (const auto& echo : echoes) Say("Bob", echo);
    EXPECT_EQ(program.Request().List1.Items(), Lines{});
    Say("Bob", "Does Anybody have a map? Type * If you have it!");
    Say("Cy", "Does Anybody have a map");
    EXPECT_EQ(program.Request().List1.Items(), (Lines{"Bob", "Cy"}));
    // Each answer went out once: the program's answers are its own lines too.
    world.loop.Advance(10000);
    EXPECT_EQ(program.Request().List1.Items(), (Lines{"Bob", "Cy"}));
}

// Responses a person may type into request idle: pathological ones finish in time that grows
// with the line (figures printed), malformed ones mean what the matcher's rules say, and the
// program reads the room on after each.
TEST_F(Hostile, PathologicalAndMalformedResponsesFinishAndMeanWhatTheyState) {
    StartAll("a map", "no");
    std::string stars;
    for (int i = 0; i < 200; ++i) stars += "*a";
    struct Row {
        const char* what;
        std::string response, said;
        bool answered;
    };
    const std::string as100k(100000, 'a'), as1m(1 << 20, 'a');
    const Row rows[] = {
        {"200 stars, no match, 100,000 characters", stars + "*b", as100k, false},
        {"200 stars, no match, 1 MB", stars + "*b", as1m, false},
        {"200 stars, a match, 100,000 characters", stars + "*", as100k, true},
        {"5,000 stars then b, 1 MB", std::string(5000, '*') + "b", as1m, false},
        {"a run of 40 then b, 100,000 characters", "*" + std::string(40, 'a') + "b", as100k, false},
        {"unclosed [", "[yes", "[yes", true},
        {"unclosed [ is no list", "[yes", "y", false},
        {"] alone", "]", "]", true},
        {"empty list", "a[]b", "ab", true},
        {"[!] is any one", "a[!]b", "axb", true},
        {"reversed range", "[z-a]*", "zebra", false},
        {"dash last", "[a-]", "-", true},
        {"a lone !", "!", "!", true},
        {"a backslash is itself", "\\*", "\\anything", true},
        {"outside the code page", "\xE6\x97\xA5*", "\xE6\x97\xA5 x", false},  // the room holds "? x"
    };
    auto& request = program.Request();
    Lines answered;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        request.Text2.TextFromUser(row.response);
        const auto before = request.List1.ListCount();
        const auto start = std::chrono::steady_clock::now();
        Say("Bob", row.said);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (row.said.size() >= 100000)
            std::printf("%-42s line %7zu bytes, pattern %5zu: %8.1f ms (with sanitizers)\n", row.what, row.said.size(),
                        row.response.size(), ms);
        EXPECT_EQ(request.List1.ListCount(), before + (row.answered ? 1u : 0u));
    }
    request.Text2.TextFromUser("after");
    Say("Cy", "AFTER");
    EXPECT_EQ(request.List1.Items().back(), "Cy");
}

// Handles a person may give at Change Handle: each is stored so that it reads back exactly as
// given (what the file then holds is shown), or refused with the reason, the stored one kept.
TEST_F(Hostile, HandlesAreStoredToReadBackAsGivenOrRefusedWithTheReason) {
    const std::string told = "Your handle could not be stored in C:\\Windows\\Win.ini: ";
    const std::string oneLine = "A handle is one line: it cannot hold a line break.";
    const std::string codePage =
        "A handle can hold only the letters and signs the chat room shows (Western European ones).";
    const std::string tooLong = "A handle can be at most 749 characters long (two fewer with blanks or quotes at its ends).";
    struct Row {
        const char* what;
        std::string handle;
        std::string stored;  // the value in the file, or empty when refused
        std::string refusal;
    };
    const Row rows[] = {
        {"plain", "Bob", "Bob", ""},
        {"an equals sign", "a=b", "a=b", ""},
        {"only an equals sign", "=", "=", ""},
        {"a semicolon first", ";Bob", ";Bob", ""},
        {"a section header", "[what]", "[what]", ""},
        {"all of them", "b;c[d]=e", "b;c[d]=e", ""},
        {"markup", "<b>Bob</b>", "<b>Bob</b>", ""},
        {"code page letters", "Zo\xC3\xAB \xE2\x82\xAC", "Zo\xEB \x80", ""},
        {"blanks at the ends", "  Bob  ", "\"  Bob  \"", ""},
        {"a TAB first", "\tBob", "\"\tBob\"", ""},
        {"in quotes", "\"Bob\"", "\"\"Bob\"\"", ""},
        {"in single quotes", "'Bob'", "\"'Bob'\"", ""},
        {"749 characters", std::string(749, 'h'), std::string(749, 'h'), ""},
        {"750 characters: one more than reads back", std::string(750, 'h'), "", tooLong},
        {"747 characters and a blank: 750 in quotes", std::string(747, 'h') + " ", "", tooLong},
        {"1,000 characters", std::string(1000, 'h'), "", tooLong},
        {"748 characters and a blank", std::string(748, 'h') + " ", "", tooLong},
        {"a line break and a section", "Bob\r\n[other]", "", oneLine},
        {"a line feed and a key", "Bob\nwhat=Eve", "", oneLine},
        {"a carriage return", "Bob\rEve", "", oneLine},
        {"outside the code page", "\xE6\x97\xA5\xE6\x9C\xAC", "", codePage},
        {"a best-fit look-alike", "\xC4\x80nn", "", codePage},
        {"malformed UTF-8", "B\xFF" "b", "", codePage},
    };
    StoreHandle("Ann");
    program.Start();
    program.Splash().KeyPress();
    auto& w = program.Welcome();
    std::string current = "Ann";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const auto boxes = forms.Boxes().size();
        forms.AnswerInputBox(row.handle);
        forms.ChooseInPopup("mnu_changehandle");
        Click(w, w.Label4);
        if (row.refusal.empty()) {
            ASSERT_EQ(forms.Boxes().size(), boxes + 2);
            EXPECT_EQ(world.profile.File(files::kProfileFile), "[what]\r\nwhat=" + row.stored + "\r\n");
            current = row.handle;
        } else {
            ASSERT_EQ(forms.Boxes().size(), boxes + 3);
            EXPECT_EQ(forms.Boxes()[boxes + 1].text, told + row.refusal);
        }
        EXPECT_EQ(StoredHandle(), current);
        Hover(w, w.Label3);
        EXPECT_EQ(w.HelpText(), shell::IdleOptionsHelp(current));
    }
}

// The first start with a handle that cannot be stored: the person is told, the announcement
// names the answer, and the next start asks again.
class HostileFirstStart : public ProgramFixture {};

TEST_F(HostileFirstStart, AHandleThatCannotBeStoredIsToldAndAskedForAgain) {
    const std::string handle(1000, 'h');
    program.Start();
    forms.AnswerInputBox(handle);
    program.Splash().KeyPress();
    ASSERT_EQ(forms.Boxes().size(), 2u);
    EXPECT_EQ(forms.Boxes()[1].text.rfind("Your handle could not be stored in C:\\Windows\\Win.ini: A handle can be at most 749", 0), 0u);
    EXPECT_EQ(Sent(), (Lines{"1000 >¸•°¯°•¸  Gryvël Idle By MoRV", "1000 >º»¸_¸»º  loaded By " + handle}));
    EXPECT_EQ(StoredHandle(), "");
}

// Whatever the profile file holds, the program starts: no file or an empty one asks for the
// handle; a huge file gives the handle it holds and keeps every other byte when a new one is
// stored; a binary file is read for the handle like any other.
TEST_F(HostileFirstStart, AMissingEmptyHugeOrBinaryProfileFile) {
    std::string huge;
    while (huge.size() < (1u << 20)) huge += "[s" + std::to_string(huge.size()) + "]\r\nkey=some value\r\n";
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 37 + 11) & 0xFF);
    struct Row {
        const char* what;
        bool exists;
        std::string bytes;
        std::string handle;  // what the file gives; empty: the program asks
    };
    const Row rows[] = {
        {"missing", false, "", ""},
        {"empty", true, "", ""},
        {"huge, the handle at its end", true, huge + "[what]\r\nwhat=Cy\r\n", "Cy"},
        {"huge, no handle", true, huge, ""},
        {"binary", true, binary, ""},
        {"binary around the handle", true, binary + "\r\n[what]\r\nwhat=Cy\r\n" + binary, "Cy"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SimProgram s;
        auto& w = s.world;
        auto& b = s.forms;
        auto& p = s.program;
        if (row.exists) w.profile.SetFile(files::kProfileFile, row.bytes);
        p.Start();
        if (row.handle.empty()) b.AnswerInputBox("Dee");
        p.Splash().KeyPress();
        const std::string handle = row.handle.empty() ? "Dee" : row.handle;
        EXPECT_EQ(b.Boxes().size(), row.handle.empty() ? 1u : 0u);
        EXPECT_EQ(files::ReadUserHandle(w.profile, w.desktop.Codec()), handle);
        EXPECT_EQ(w.desktop.Codec().FromAnsi(w.host.Lines().back().ansi),
                  "Ann:\t<font face=\"Arial Narrow\">º»¸_¸»º  loaded By " + handle);
        // A new handle stored into a text file changes its line and keeps every other byte.
        b.AnswerInputBox("Eve");
        b.ChooseInPopup("mnu_changehandle");
        Click(p.Welcome(), p.Welcome().Label4);
        EXPECT_EQ(files::ReadUserHandle(w.profile, w.desktop.Codec()), "Eve");
        if (row.bytes.size() > binary.size() && row.bytes.compare(0, binary.size(), binary) != 0) {
            std::string want = row.bytes;
            const auto at = want.find("what=Cy");
            if (at == std::string::npos)
                want += "[what]\r\nwhat=Eve\r\n";
            else
                want.replace(at, 7, "what=Eve");
            EXPECT_TRUE(w.profile.File(files::kProfileFile) == want);
        }
    }
}

// Names a person may give the recorder's Save: each either saves the whole log or shows a box
// that names the file and the platform's reason, and the log stays to be saved elsewhere.
TEST_F(Hostile, SaveNamesThatAreTooLongReservedOrUnwritableAreToldAndTheLogKept) {
    StartAll("a map", "no");
    Say("Bob", "keep " + std::string(100000, 'k'));
    world.files.AddFolder("C:\\logs");
    world.files.SetFile("C:\\logs\\old.txt", "old\r\n");
    world.files.SetReadOnly("C:\\logs\\old.txt");
    world.files.SetFile("C:\\logs\\held.txt", "held\r\n");
    world.files.SetOpenByAnother("C:\\logs\\held.txt");
    world.files.AddFolder("C:\\logs\\a folder");
    struct Row {
        const char* what;
        std::string name;
        std::string reason;  // empty: saved
        std::string savedAs;
    };
    const Row rows[] = {
        {"300 characters", "C:\\logs\\" + std::string(300, 'n') + ".txt", "File not found.", ""},
        {"250 characters", "C:\\logs\\" + std::string(246, 'n') + ".txt", "File not found.", ""},
        {"240 characters", "C:\\logs\\" + std::string(236, 'n') + ".txt", "", "C:\\logs\\" + std::string(236, 'n') + ".txt"},
        {"CON", "CON", "Invalid handle.", ""},
        {"nul.txt", "C:\\logs\\nul.txt", "Access denied.", ""},
        {"prn.log", "prn.log", "File not found.", ""},
        {"LPT1", "LPT1", "File not found.", ""},
        {"a question mark", "C:\\logs\\what?.txt", "Invalid name.", ""},
        {"a star", "C:\\logs\\*.txt", "Invalid name.", ""},
        {"a pipe", "a|b.txt", "Invalid name.", ""},
        {"quotes", "\"room\".txt", "Invalid name.", ""},
        {"a control character", "room\x01.txt", "Invalid name.", ""},
        {"a missing folder", "C:\\nowhere\\room.txt", "Path not found.", ""},
        {"read-only", "C:\\logs\\old.txt", "Access denied.", ""},
        {"held open by another program", "C:\\logs\\held.txt", "Access denied.", ""},
        {"a folder in its place", "C:\\logs\\a folder", "Access denied.", ""},
        {"a folder with a slash", "C:\\logs\\", "Access denied.", ""},
        {"trailing dots and blanks", "C:\\logs\\room.txt. . ", "", "C:\\logs\\room.txt"},
        {"forward slashes", "C:/logs/slashed.txt", "", "C:\\logs\\slashed.txt"},
    };
    auto& f = program.Recorder();
    const std::string log = f.Text1.Text();
    const std::string saved = world.desktop.Codec().ToAnsi(log) + "\r\n";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const auto boxes = forms.Boxes().size();
        forms.AnswerInputBox(row.name);
        f.SSCommand2.Click();
        if (row.reason.empty()) {
            EXPECT_EQ(forms.Boxes().size(), boxes + 1);
            EXPECT_TRUE(world.files.Read(row.savedAs) == saved);
        } else {
            ASSERT_EQ(forms.Boxes().size(), boxes + 2);
            EXPECT_EQ(forms.Boxes().back().text,
                      "The chat log could not be saved to \"" + row.name + "\".\r\n\r\n" + row.reason);
        }
        EXPECT_TRUE(SameText(f.Text1.Text(), log));
    }
    EXPECT_EQ(world.files.Read("C:\\logs\\old.txt"), "old\r\n");
    EXPECT_EQ(world.files.Read("C:\\logs\\held.txt"), "held\r\n");
    forms.AnswerInputBox("C:\\logs\\room.log");
    f.SSCommand2.Click();
    EXPECT_TRUE(world.files.Read("C:\\logs\\room.log") == saved);
}

// Copy while another program holds the clipboard open: the person is told nothing was copied,
// the clipboard keeps what it had, and Copy works once the other program lets go.
TEST_F(Hostile, CopyIntoAClipboardHeldByAnotherProgramIsTold) {
    StartAll("a map", "no");
    Say("Bob", "a line worth copying");
    auto& f = program.Recorder();
    world.clipboard.SetText("something older");
    world.clipboard.HoldByAnother(true);
    const auto boxes = forms.Boxes().size();
    f.SSCommand3.Click();
    ASSERT_EQ(forms.Boxes().size(), boxes + 1);
    EXPECT_EQ(forms.Boxes().back().kind, forms::headless::ShownBox::kMessage);
    EXPECT_EQ(forms.Boxes().back().title, "Copy");
    EXPECT_EQ(forms.Boxes().back().owner, "Form8");
    EXPECT_NE(forms.Boxes().back().text.find("Nothing was copied"), std::string::npos);
    world.clipboard.HoldByAnother(false);
    EXPECT_EQ(world.clipboard.GetText(), "something older");
    f.SSCommand3.Click();
    EXPECT_EQ(forms.Boxes().size(), boxes + 1);
    EXPECT_EQ(world.clipboard.GetText(), f.Text1.Text());
}

// Idle texts of 10,000 characters (and ones outside the code page, with markup, tabs and
// command-like text) go out whole, at the start and at every tick, in the host's code page.
TEST_F(Hostile, TenThousandCharacterIdleTextsGoOutWhole) {
    std::string mixed;
    while (mixed.size() < 10000) mixed += "brb <b>soon</b>\t/msg me caf\xC3\xA9 \xE2\x82\xAC ";
    mixed.resize(10000);
    const std::string outside = "\xE6\x97\xA5\xE6\x9C\xAC \xE2\x98\xBA \xC4\x80nn " + std::string(9990, 'o');
    const auto& codec = world.desktop.Codec();
    const std::string prefix = "Ann:\t<font face=\"Arial Narrow\"";
    auto said = [&](const std::string& body) { return prefix + codec.ToAnsi(body); };
    auto has = [&](platform::Millis since, const std::string& line) {
        std::size_t n = 0;
        for (const auto& l : world.host.Lines())
            if (l.time >= since && l.ansi == line) ++n;
        return n;
    };

    Open("mnu_regular");
    auto& regular = program.Regular();
    regular.Text1.TextFromUser(mixed);
    regular.Text2.TextFromUser(outside);
    auto t0 = world.loop.Now();
    regular.Command1.Click();
    world.loop.Advance(65000);
    EXPECT_EQ(has(t0, said(">" + mixed)), 2u);
    EXPECT_EQ(has(t0, said(">" + outside)), 2u);
    EXPECT_EQ(codec.ToAnsi(outside).substr(0, 10), "?? ? Ann o");  // the code page's best fit
    regular.Command1.Click();
    regular.SSCommand1.Click();

    Open("mnu_requestidle");
    auto& request = program.Request();
    request.Text1.TextFromUser(mixed);
    request.Text2.TextFromUser("yes");
    t0 = world.loop.Now();
    request.SSCommand1.Click();
    EXPECT_EQ(has(t0, said(">Does Anybody have " + mixed + "? Type yes If you have it.")), 1u);
    request.SSCommand1.Click();
    request.SSCommand3.Click();

    Open("MNU_IDLEOPTON");
    auto& afk = program.Afk();
    afk.Text1.TextFromUser(mixed);
    afk.Check1.Click();
    afk.SSCommand1.Click();
    world.host.ReceiveInstantMessage("Cy", "hi");
    world.loop.Advance(10000);
    ASSERT_EQ(world.host.ImReplies().size(), 1u);
    EXPECT_TRUE(world.host.ImReplies()[0].ansi ==
                codec.ToAnsi("This is an Automated Message, I am currently away from the keyboard. Reason: " + mixed));
}
