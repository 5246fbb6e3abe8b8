#include <gtest/gtest.h>

#include "host/TranscriptDiff.h"

using gi::host::ChatMessage;
using gi::host::ParseChatLine;
using gi::host::TranscriptDiff;
using Lines = std::vector<std::string>;

TEST(ParseChatLine, SplitsAtTheFirstColonThatATabFollows) {
    struct Case {
        const char* line;
        std::optional<ChatMessage> expected;
    } cases[] = {
        {"Bob:\thello", ChatMessage{"Bob", "hello"}},
        {"Bob:\ttime: 10:30", ChatMessage{"Bob", "time: 10:30"}},
        {"Bob:\tsee:\tthis\ttab", ChatMessage{"Bob", "see:\tthis\ttab"}},
        {"Bob:\t/msg hi there", ChatMessage{"Bob", "/msg hi there"}},
        {"a:b:\tx", ChatMessage{"a:b", "x"}},
        {"Bob Two:\t", ChatMessage{"Bob Two", ""}},
        {"Zoë:\tçà", ChatMessage{"Zoë", "çà"}},
        {"*** You are in the Lobby", std::nullopt},
        {"OnlineHost: no tab after the colon", std::nullopt},
        {"Bob\thello", std::nullopt},
        {":\tno sender", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseChatLine(c.line), c.expected) << c.line;
}

TEST(TranscriptDiff, TellsNewLinesFromOldOnes) {
    struct Case {
        const char* name;
        std::string before;
        std::string after;
        Lines expected;
    } cases[] = {
        {"nothing changed", "a\r\nb\r\n", "a\r\nb\r\n", {}},
        {"one appended", "a\r\nb\r\n", "a\r\nb\r\nc\r\n", {"c"}},
        {"several appended", "a\r\n", "a\r\nb\r\nc\r\nd\r\n", {"b", "c", "d"}},
        {"from empty", "", "a\r\nb\r\n", {"a", "b"}},
        {"the same line again", "x\r\n", "x\r\nx\r\n", {"x"}},
        {"trimmed, nothing new", "a\r\nb\r\nc\r\n", "b\r\nc\r\n", {}},
        {"trimmed and appended", "a\r\nb\r\nc\r\n", "c\r\nd\r\ne\r\n", {"d", "e"}},
        {"trimmed to the same length", "a1\r\nb1\r\n", "b1\r\nc1\r\n", {"c1"}},
        {"trimmed, repeated line added", "a\r\nx\r\n", "x\r\nx\r\n", {"x"}},
        {"repeats favour the fewest new", "a\r\nb\r\na\r\nb\r\n", "a\r\nb\r\na\r\nb\r\na\r\nb\r\n", {"a", "b"}},
        {"all trimmed away", "a\r\nb\r\n", "c\r\nd\r\n", {"c", "d"}},
        {"emptied", "a\r\nb\r\n", "", {}},
        {"first line cut part-way", "alpha\r\nbeta\r\n", "ha\r\nbeta\r\ngamma\r\n", {"gamma"}},
        {"CR alone", "a\rb\r", "a\rb\rc\r", {"c"}},
        {"LF alone", "a\nb\n", "b\nc\nd\n", {"c", "d"}},
        {"empty lines kept in place", "a\r\n\r\n", "a\r\n\r\nb\r\n", {"b"}},
    };
    for (const auto& c : cases) {
        TranscriptDiff d;
        d.Reset(c.before);
        EXPECT_EQ(d.Update(c.after), c.expected) << c.name;
    }
}

TEST(TranscriptDiff, AnUnfinishedLastLineCountsOnceWhenSettledOrEnded) {
    // Settled first, then its line end arrives: reported once, at the settle.
    TranscriptDiff d;
    d.Reset("a\r");
    EXPECT_EQ(d.Update("a\rb"), Lines{});
    EXPECT_EQ(d.Settle(), std::optional<std::string>("b"));
    EXPECT_EQ(d.Settle(), std::nullopt);
    EXPECT_EQ(d.Update("a\rb"), Lines{});
    EXPECT_EQ(d.Update("a\rb\rc"), Lines{});
    EXPECT_EQ(d.Settle(), std::optional<std::string>("c"));

    // Its line end arrives before it settles: reported then, and only then.
    TranscriptDiff e;
    e.Reset("");
    EXPECT_EQ(e.Update("Bob:\t"), Lines{});
    EXPECT_EQ(e.Update("Bob:\thello\r\n"), Lines{"Bob:\thello"});
    EXPECT_EQ(e.Settle(), std::nullopt);

    // An unfinished line in the baseline is old.
    TranscriptDiff f;
    f.Reset("a\r\nb");
    EXPECT_EQ(f.Settle(), std::nullopt);
    EXPECT_EQ(f.Update("a\r\nb\r\nc\r\n"), Lines{"c"});
}

TEST(TranscriptDiff, StaysLinearOnLongRepetitiveTranscripts) {
    // Every line alike but the last: a naive search of the overlap is quadratic here.
    std::string before;
    for (int i = 0; i < 20000; ++i) before += "Bob:\tsame\r\n";
    before += "Bob:\tlast\r\n";
    std::string after = before.substr(11 * 100) + "Bob:\tsame\r\n";
    TranscriptDiff d;
    d.Reset(before);
    EXPECT_EQ(d.Update(after), Lines{"Bob:\tsame"});
}
