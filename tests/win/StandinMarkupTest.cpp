// How the stand-in draws a chat line: its markup read into styled visible text, and that text put
// into the platform's own rich-edit box, where it must show the styles and read back as the
// visible text alone.
#include <gtest/gtest.h>
#include <windows.h>
#include <richedit.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "standin/ChatMarkup.h"
#include "standin/ShortRuns.h"

using namespace gi::standin;

namespace {

// The table holds one byte per character, so a numeric reference is replaced when its number fits
// a byte: &#233; and &#xE9; both give \xE9, and &nbsp; gives \xA0, while &#0; and &#256; stay as
// typed. So do an unknown name, a lone & and an &amp without its semicolon.
TEST(StandinMarkup, TheVisibleTextOfALineIsWhatTheRoomReads) {
    const struct {
        const char* line;
        const char* visible;
    } cases[] = {
        {"<font face=\"Arial Narrow\">\xB8\x95\xB0  Gryv\xEBl Idle", "\xB8\x95\xB0  Gryv\xEBl Idle"},
        {"<FONT FACE='Comic Sans MS' SIZE=3><B>bold</B> and <i>slanted</i></FONT> done", "bold and slanted done"},
        {"<A HREF=http://example.com/gryvel>my page</A>", "my page"},
        {"fish &amp; chips &lt;3 &gt; &quot;x&quot; &apos;y&apos;", "fish & chips <3 > \"x\" 'y'"},
        {"&#233;&#xE9;&nbsp;&#0; &#256; &bogus; & alone &amp", "\xE9\xE9\xA0&#0; &#256; &bogus; & alone &amp"},
        {"a < b and 1<2 > 0", "a < b and 1<2 > 0"},  // "<" before a blank or a digit starts no tag
        {"unclosed <b tag", "unclosed <b tag"},      // no ">" after it: shown as it is
        {"</b></font></a>closing what is not open<br>", "closing what is not open"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(VisibleChatText(c.line), c.visible) << c.line;
}

// Tags may overlap here: the inner </font> comes while <i> is still open, so "e" goes back to face
// A but stays bold and slanted. "g" carries the link flag without underline, and "h", outside
// every font tag, has an empty face.
TEST(StandinMarkup, StylesNestAndCloseInTurn) {
    const auto parts = ParseChatMarkup("<font face=A>a<b>b<font face=B>c<i>d</font>e</i></b><u>f</u><a href=x>g</a></font>h");
    // The flags stand in the order bold, italic, underline, link.
    auto style = [](const char* face, bool b, bool i, bool u, bool link) { return TextStyle{face, b, i, u, link}; };
    const std::vector<std::pair<TextStyle, std::string>> expected = {
        {style("A", false, false, false, false), "a"}, {style("A", true, false, false, false), "b"},
        {style("B", true, false, false, false), "c"},  {style("B", true, true, false, false), "d"},
        {style("A", true, true, false, false), "e"},   {style("A", false, false, true, false), "f"},
        {style("A", false, false, false, true), "g"},  {style("", false, false, false, false), "h"},
    };
    // Fatal on purpose: the loop runs over parts and indexes expected with the same k, so a
    // surplus part would read past its end.
    ASSERT_EQ(parts.size(), expected.size());
    for (std::size_t k = 0; k < parts.size(); ++k) {
        EXPECT_EQ(parts[k].style, expected[k].first) << "part " << k;
        EXPECT_EQ(parts[k].text, expected[k].second) << "part " << k;
    }
}

// The platform's rich-edit box, in this process, so that its character formats can be read.
class RichBox : public ::testing::Test {
protected:
    // Loading the library registers the RichEdit20A class, so it must come before the window is
    // created. When an assertion fails here the test body is skipped but TearDown still runs,
    // hence its null checks.
    void SetUp() override {
        library_ = ::LoadLibraryW(L"riched20.dll");
        ASSERT_NE(library_, nullptr);
        box_ = ::CreateWindowExA(0, "RichEdit20A", "", WS_POPUP | ES_MULTILINE, 0, 0, 400, 300, nullptr, nullptr,
                                 ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(box_, nullptr);
    }
    void TearDown() override {
        // The window goes first, because its window procedure lives in the library.
        if (box_) ::DestroyWindow(box_);
        if (library_) ::FreeLibrary(library_);
    }
    // Takes the path of a chat line: markup to styled parts, parts to RTF, RTF into the box.
    // ST_SELECTION replaces the current selection, which in a new box is the empty one at the
    // start; after At() it would be the character looked at.
    void Put(const std::string& line) {
        const std::string rtf = RichTextInShortRuns(ParseChatMarkup(line), ::GetACP(), "Tahoma");
        SETTEXTEX how{ST_SELECTION, CP_ACP};
        ::SendMessageA(box_, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how), reinterpret_cast<LPARAM>(rtf.c_str()));
    }
    std::string Text() {
        // The length leaves out the terminating NUL, so one byte is added for it; the resize below
        // then trims to what was copied.
        std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(box_)) + 1, '\0');
        text.resize(static_cast<std::size_t>(::GetWindowTextA(box_, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    // The format of the character at `at`.
    CHARFORMATA At(int at) {
        ::SendMessageA(box_, EM_SETSEL, static_cast<WPARAM>(at), at + 1);
        CHARFORMATA format{};
        // The box tells the structure's version by its size, so this is set before the message is
        // sent.
        format.cbSize = sizeof format;
        ::SendMessageA(box_, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        return format;
    }

    HMODULE library_ = nullptr;
    HWND box_ = nullptr;
};

TEST_F(RichBox, TheBoxShowsTheStylesAndHoldsOnlyTheVisibleText) {
    Put("Ann:\t<font face=\"Courier New\"><b>bold</b> <i>it</i> <u>un</u> <a href=\"http://x\">link</a> &amp;</font>");
    // Fatal, since the positions below count characters of exactly this text: the tab is 4, "bold"
    // starts at 5 and the single & left of &amp; is 21.
    ASSERT_EQ(Text(), "Ann:\tbold it un link &");
    const struct {
        int at;
        const char* face;
        DWORD effects;  // of bold, italic, underline
        bool blue;
    } cases[] = {
        {0, "Tahoma", 0, false},                    // the name: the box's own font
        {5, "Courier New", CFE_BOLD, false},        // b
        {10, "Courier New", CFE_ITALIC, false},     // i
        {13, "Courier New", CFE_UNDERLINE, false},  // u
        {16, "Courier New", CFE_UNDERLINE, true},   // the link: blue, underlined
        {21, "Courier New", 0, false},              // &
    };
    for (const auto& c : cases) {
        const CHARFORMATA f = At(c.at);
        EXPECT_STREQ(f.szFaceName, c.face) << "at " << c.at;
        EXPECT_EQ(f.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE), c.effects) << "at " << c.at;
        // With CFE_AUTOCOLOR set the colour field does not apply, so it must be clear before the
        // colour counts. Blue may be 254 or 255; green is not looked at.
        const bool blue = !(f.dwEffects & CFE_AUTOCOLOR) && GetBValue(f.crTextColor) >= 254 && GetRValue(f.crTextColor) == 0;
        EXPECT_EQ(blue, c.blue) << "at " << c.at;
    }
}

TEST_F(RichBox, ALongStyledLineStaysInShortRunsAndReadsBackWhole) {
    std::string words;
    while (words.size() < 100000) words += "word ";
    // "word " has five characters, so the loop already ends at exactly 100000; the cut matters
    // only if the word changes.
    words.resize(100000);
    const auto t0 = std::chrono::steady_clock::now();
    Put("<font face=\"Arial\"><b>" + words + "</b></font> tail");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("a styled line of %zu characters put into the box in %.2f s\n", words.size(), seconds);
    EXPECT_EQ(Text(), words + " tail");
    EXPECT_TRUE(At(99000).dwEffects & CFE_BOLD);
    // The bold text fills 0 to 99999 and the blank before "tail" is 100000, so this is the "t",
    // the first letter after the bold ends.
    EXPECT_FALSE(At(100001).dwEffects & CFE_BOLD);
    EXPECT_LT(seconds, 10.0);  // generous: one long run took minutes
}

}  // namespace
