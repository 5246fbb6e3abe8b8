// The user's guide (docs/user-guide.md) and the release read-me (package/README.txt.in) held to
// the program: the settings they list are the settings catalogue's rows, which are the ones it
// keeps, and every box it shows is in the guide's "Boxes you may see". Both are read from the
// source tree as they will be released.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "program/ProgramFixture.h"
#include "platform/CrashReport.h"
#include "afk/Form3.h"
#include "files/KeptChatLog.h"
#include "files/ProfileString.h"
#include "files/SettingsCatalogue.h"
#include "files/UserSettings.h"
#include "idlers/Form4.h"
#include "idlers/Form5.h"
#include "idlers/Form7.h"
#include "idlers/Form8.h"

using namespace gi;
using gi::testing::SimProgram;
using Keys = std::set<std::string>;

namespace {

std::string SourceFile(const std::string& relative) {
    std::ifstream in(std::string(GI_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of a Markdown section, from its "## " heading to the next one.
std::vector<std::string> Section(const std::string& page, const std::string& heading) {
    std::vector<std::string> lines;
    std::istringstream in(page);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("## ", 0) == 0) inside = line == "## " + heading;
        else if (inside) lines.push_back(line);
    }
    return lines;
}

// The cells of a Markdown table row; none for a line that is no row, the header's rule included.
std::vector<std::string> Cells(const std::string& line) {
    if (line.rfind("| ", 0) != 0) return {};
    std::vector<std::string> cells;
    std::size_t at = 2;
    for (std::size_t bar; (bar = line.find(" |", at)) != std::string::npos; at = bar + 3) cells.push_back(line.substr(at, bar - at));
    return cells;
}

// "[section] key" for each key a settings file holds.
Keys KeysInFile(const std::string& file) {
    Keys keys;
    std::string section;
    std::istringstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') section = line;
        else if (const auto eq = line.find('='); eq != std::string::npos) keys.insert(section + " " + line.substr(0, eq));
    }
    return keys;
}

// "[section] key" for each row of the catalogue kept in settings.ini.
Keys KeysInCatalogue() {
    Keys keys;
    for (const auto& row : files::kSettingsCatalogue)
        if (row.file == files::SettingFile::UserSettings)
            keys.insert("[" + std::string(row.section) + "] " + std::string(row.key));
    return keys;
}

// The catalogue's settings.ini rows as the two tables show them: keys of one section named alike
// on one line, in the catalogue's order.
struct ShownRow {
    const files::SettingRow* row;
    std::vector<std::string> keys;
};
std::vector<ShownRow> ShownRows() {
    std::vector<ShownRow> shown;
    for (const auto& row : files::kSettingsCatalogue) {
        if (row.file != files::SettingFile::UserSettings) continue;
        if (!shown.empty() && shown.back().row->section == row.section && shown.back().row->shown == row.shown)
            shown.back().keys.emplace_back(row.key);
        else shown.push_back({&row, {std::string(row.key)}});
    }
    return shown;
}

std::string JoinedKeys(const std::vector<std::string>& keys, const std::string& quote) {
    std::string out;
    for (const auto& key : keys) out += (out.empty() ? "" : ", ") + quote + key + quote;
    return out;
}

// The guide's table, a line a row: "what | `[section]` `key` (values) | default".
std::vector<std::string> GuideTableOfCatalogue() {
    std::vector<std::string> lines;
    for (const auto& [row, keys] : ShownRows()) {
        std::string where = "`[" + std::string(row->section) + "]` " + JoinedKeys(keys, "`");
        std::string byDefault = "empty";
        if (row->type == files::SettingType::Flag) {
            where += " (`1` ticked, `0` not)";
            byDefault = row->defaultValue ? "ticked" : "not ticked";
        } else if (row->type == files::SettingType::Minutes) {
            where += " (" + std::to_string(row->least) + " to " + std::to_string(row->most) + ")";
            byDefault = std::to_string(row->defaultValue);
        }
        lines.push_back(std::string(row->shown) + " | " + where + " | " + byDefault);
    }
    return lines;
}

std::vector<std::string> GuideTable(const std::string& guide) {
    std::vector<std::string> lines;
    for (const auto& line : Section(guide, "What the program keeps on your computer")) {
        const auto cells = Cells(line);
        if (cells.size() != 3 || cells[0] == "what") continue;
        lines.push_back(cells[0] + " | " + cells[1] + " | " + cells[2]);
    }
    return lines;
}

// The read-me's lines under settings.ini, blanks between the keys and the words as one:
// "[chatlink] link, text  Chat Link Idle's link and text".
std::vector<std::string> ReadMeTableOfCatalogue() {
    std::vector<std::string> lines;
    for (const auto& [row, keys] : ShownRows()) {
        std::string what(row->shown);
        if (row->type == files::SettingType::Flag) what += " (1) or not (0)";
        else if (row->type == files::SettingType::Minutes)
            what += " (" + std::to_string(row->least) + " to " + std::to_string(row->most) + ")";
        lines.push_back("[" + std::string(row->section) + "] " + JoinedKeys(keys, "") + "  " + what);
    }
    return lines;
}

std::vector<std::string> ReadMeTable(const std::string& readme) {
    std::vector<std::string> lines;
    const std::regex row(R"(^\s+(\[\w+\] \w+(?:, \w+)*)\s{2,}(\S.*)$)");
    std::istringstream in(readme);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::smatch m;
        if (std::regex_match(line, m, row)) lines.push_back(m[1].str() + "  " + m[2].str());
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

std::string Joined(const Keys& keys) {
    std::string out;
    for (const auto& k : keys) out += (out.empty() ? "" : "; ") + k;
    return out;
}

std::string WithoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

// Blanks and line breaks as one blank, none at the ends: a box breaks its lines where the
// guide's table cannot.
std::string OneLine(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\r' || c == '\n' || c == '\t';
        if (blank) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// A row of "Boxes you may see" as a pattern: its first cell quotes the box ("..." where a name
// or a reason goes); words after the closing quote ("and a reason") mean more text follows.
struct BoxPattern {
    std::vector<std::string> pieces;  // the fixed text between the "..."s
    bool openEnd = false;

    bool Matches(const std::string& text) const {
        const auto startsWith = [&](const std::string& piece) { return text.rfind(piece, 0) == 0; };
        if (pieces.size() == 1) return openEnd ? startsWith(pieces[0]) : text == pieces[0];
        if (!startsWith(pieces.front())) return false;
        std::size_t at = pieces.front().size();
        for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
            const std::size_t found = text.find(pieces[i], at);
            if (found == std::string::npos) return false;
            at = found + pieces[i].size();
        }
        const std::string& last = pieces.back();
        if (openEnd) return text.find(last, at) != std::string::npos;
        return text.size() >= at + last.size() && text.compare(text.size() - last.size(), last.size(), last) == 0;
    }
};

std::vector<BoxPattern> BoxesInGuide(const std::string& guide) {
    std::vector<BoxPattern> patterns;
    for (const auto& line : Section(guide, "Boxes you may see")) {
        const auto cells = Cells(line);
        if (cells.empty() || cells[0].front() != '"') continue;
        const std::string& cell = cells[0];
        const std::size_t close = cell.rfind('"');
        BoxPattern p;
        p.openEnd = close + 1 < cell.size();
        const std::string quoted = OneLine(cell.substr(1, close - 1));
        std::size_t at = 0;
        for (std::size_t dots; (dots = quoted.find("...", at)) != std::string::npos; at = dots + 3)
            p.pieces.push_back(quoted.substr(at, dots - at));
        p.pieces.push_back(quoted.substr(at));
        patterns.push_back(std::move(p));
    }
    return patterns;
}

}  // namespace

// A person uses every window that keeps what was typed; the keys the program then holds in the
// settings file are the catalogue's, no fewer and no more.
TEST(UserGuide, TheProgramKeepsExactlyTheCataloguesSettings) {
    SimProgram p;
    p.StartToWelcome("Ann");
    auto& program = p.program;
    p.ChooseIdleOption("mnu_chatlink");
    program.ChatLink().Text1.TextFromUser("http://pages.invalid/me");
    program.ChatLink().Text2.TextFromUser("my page");
    program.ChatLink().Command1.Click();
    p.ChooseIdleOption("mnu_regular");
    program.Regular().Text1.TextFromUser("gone fishing");
    program.Regular().Command1.Click();
    p.ChooseIdleOption("mnu_requestidle");
    program.Request().Text1.TextFromUser("a map");
    program.Request().SSCommand1.Click();
    p.ChooseIdleOption("MNU_IDLEOPTON");
    program.Afk().Text1.TextFromUser("lunch");
    program.Afk().Check2.Click();
    program.Afk().Check3.Click();
    program.Afk().SSCommand1.Click();
    p.world.loop.Advance(10'000);

    const Keys kept = KeysInFile(p.world.profile.File(files::UserSettingsFile(p.world.files).path));
    EXPECT_EQ(Joined(kept), Joined(KeysInCatalogue()));
    // Win.ini holds the handle, as the catalogue's row of it says, and nothing else of ours.
    const auto& handle = files::CatalogueRow(files::SettingId::Handle);
    EXPECT_EQ(Joined(KeysInFile(p.world.profile.File(files::kProfileFile))),
              "[" + std::string(handle.section) + "] " + std::string(handle.key));
}

// The guide's table and the read-me's list of settings.ini are the catalogue's rows, word for
// word, in its order; both name the handle's place in Win.ini as its row does.
TEST(UserGuide, TheSettingsTablesAreTheCatalogue) {
    const std::string guide = SourceFile("docs/user-guide.md");
    const std::string readme = WithoutCarriageReturns(SourceFile("package/README.txt.in"));
    EXPECT_EQ(Joined(GuideTable(guide)), Joined(GuideTableOfCatalogue()))
        << "docs/user-guide.md, \"What the program keeps on your computer\"";
    EXPECT_EQ(Joined(ReadMeTable(readme)), Joined(ReadMeTableOfCatalogue())) << "package/README.txt.in, settings.ini";

    for (const auto& row : files::kSettingsCatalogue) {
        if (row.file != files::SettingFile::WinIni) continue;
        const std::string section(row.section), key(row.key);
        std::string kept;
        for (const auto& line : Section(guide, "What the program keeps on your computer")) kept += line + " ";
        EXPECT_NE(kept.find("section `[" + section + "]`, key `" + key + "`"), std::string::npos) << key;
        EXPECT_NE(readme.find("    [" + section + "]\n    " + key + "="), std::string::npos) << key;
    }
}

// Every place in the program's own code that asks for a box ("path:line"): a call of the
// backend's MsgBox, AskYesNo or InputBox.
std::set<std::string> PlacesThatShowABox() {
    static const std::regex call(R"(\.(MsgBox|AskYesNo|InputBox)\()");
    std::set<std::string> places;
    for (const char* folder : {"afk", "app", "frame", "idlers", "shell", "away", "host", "files", "platform"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(GI_SOURCE_DIR) + "/" + folder)) {
            if (entry.path().extension() != ".cpp") continue;
            const std::string relative = std::filesystem::relative(entry.path(), GI_SOURCE_DIR).generic_string();
            std::istringstream lines(SourceFile(relative));
            int number = 0;
            for (std::string line; std::getline(lines, line);) {
                ++number;
                if (std::regex_search(line, call)) places.insert(relative + ":" + std::to_string(number));
            }
        }
    }
    return places;
}

// Where a box shown in the simulation was asked for, as PlacesThatShowABox names it.
std::string PlaceOf(const forms::headless::ShownBox& box) {
    const std::string file = std::filesystem::path(box.where.file).lexically_normal().generic_string();
    const std::string root = std::filesystem::path(GI_SOURCE_DIR).lexically_normal().generic_string() + "/";
    const std::string relative = file.rfind(root, 0) == 0 ? file.substr(root.size()) : file;
    return relative + ":" + std::to_string(box.where.line);
}

// Each way the program has of showing a box, played as a person meets it; every box shown on
// the way must be a row of the guide's "Boxes you may see", and every place in the program that
// shows one must be met on the way (a new box without a case here fails the test).
TEST(UserGuide, EveryBoxTheProgramShowsIsInBoxesYouMaySee) {
    struct Case {
        const char* what;
        std::function<void(SimProgram&)> play;
    };
    const auto changeHandle = [](const std::string& handle) {
        return [handle](SimProgram& p) {
            p.StartToWelcome("Ann");
            p.forms.AnswerInputBox(handle);
            p.ChooseMiscOption("mnu_changehandle");
        };
    };
    const Case cases[] = {
        {"the first start, a handle too long to keep",
         [](SimProgram& p) {
             p.program.Start();
             p.forms.AnswerInputBox(std::string(1000, 'h'));
             p.program.Splash().KeyPress();
         }},
        {"a handle with a line break", changeHandle("Ann\r\nLee")},
        {"a handle the room cannot show", changeHandle("Ann\xCE\xB1")},
        {"a handle Windows will not store",
         [](SimProgram& p) {
             p.StartToWelcome("Ann");
             p.world.profile.SetReadOnly(files::kProfileFile);
             p.forms.AnswerInputBox("Bob");
             p.ChooseMiscOption("mnu_changehandle");
         }},
        {"IMs Off and Ims On with a host that does not answer",
         [](SimProgram& p) {
             p.StartToWelcome("Ann");
             p.world.desktop.Hang(p.world.host.Frame(), 120'000);
             p.ChooseMiscOption("Mnu_Imsoff");
             p.ChooseMiscOption("MNU_Imson");
         }},
        {"the chat log saved where it cannot be written, and copied while the clipboard is held",
         [](SimProgram& p) {
             p.StartToWelcome("Ann");
             p.ChooseIdleOption("Mnu_Chatrecord");
             p.forms.AnswerInputBox("C:\\nowhere\\room.txt");
             p.program.Recorder().SSCommand2.Click();
             p.world.clipboard.HoldByAnother(true);
             p.program.Recorder().SSCommand3.Click();
         }},
        {"the account cleared when its file cannot be emptied",
         [](SimProgram& p) {
             p.StartToWelcome("Ann");
             p.ChooseIdleOption("MNU_IDLEOPTON");
             p.program.Afk().SSCommand1.Click();
             p.world.files.SetRefuseWrites(true);
             p.forms.AnswerQuestion(true);
             p.program.Afk().SSCommand5.Click();
         }},
        {"an unsaved chat log from an earlier run, and a disk that will not keep this run's",
         [](SimProgram& p) {
             files::KeptChatLog earlier(p.world.files, files::KeptChatLog::PathIn(p.world.files).path);
             (void)earlier.Append({{1'797'000'000, 60}, "Bob", "said before the crash"});
             p.StartToWelcome("Ann");
             p.ChooseIdleOption("Mnu_Chatrecord");
             p.world.loop.Advance(100);
             p.world.files.SetRefuseWrites(true);
             p.program.Recorder().SSCommand1.Click();
             p.world.host.Say(p.room.window, "Cy", "hello");
             p.world.loop.Advance(1500);
         }},
        {"the start after a crash",
         [](SimProgram& p) {
             const auto folder = p.world.files.UserDataFolder();
             p.world.files.SetFile(folder.path + "\\" + platform::kCrashReportFileName, "Gryvel Idle ended by itself.");
             p.program.Start();
         }},
        {"Contact and greetz",
         [](SimProgram& p) {
             p.StartToWelcome("Ann");
             p.ChooseMiscOption("mnu_about");
             p.ChooseMiscOption("mnu_greetz");
         }},
    };
    const auto patterns = BoxesInGuide(SourceFile("docs/user-guide.md"));
    ASSERT_FALSE(patterns.empty());
    std::set<std::string> seen, placesMet;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimProgram p;
        const auto before = p.forms.Boxes().size();
        c.play(p);
        EXPECT_GT(p.forms.Boxes().size(), before) << "the case shows no box";
        for (const auto& box : p.forms.Boxes()) {
            const std::string text = OneLine(box.text);
            seen.insert(text);
            placesMet.insert(PlaceOf(box));
            bool found = false;
            for (const auto& pattern : patterns) found = found || pattern.Matches(text);
            EXPECT_TRUE(found) << "not in the guide's \"Boxes you may see\": \"" << text << "\"";
        }
    }
    const auto places = PlacesThatShowABox();
    ASSERT_FALSE(places.empty());
    for (const auto& place : places) EXPECT_TRUE(placesMet.count(place)) << "no case shows the box asked for at " << place;
    for (const auto& place : placesMet) EXPECT_TRUE(places.count(place)) << "a box from a place not found in the sources: " << place;
    // The boxes met on the way, one of each kind the cases were written for.
    for (const char* expected : {"Type in your handle", "You handle is now: Ann Lee",
                                 "The account could not be cleared: its file could not be emptied. Nothing was removed."}) {
        EXPECT_TRUE(seen.count(expected)) << expected;
    }
    for (const char* beginning : {"The last record was not saved: 1 line from ", "The chat log cannot be kept on disk"}) {
        bool met = false;
        for (const auto& text : seen) met = met || text.rfind(beginning, 0) == 0;
        EXPECT_TRUE(met) << beginning;
    }
}
