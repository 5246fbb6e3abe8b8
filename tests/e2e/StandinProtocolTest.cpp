// The stand-in's record and command formats: every byte survives, malformed text is refused.
#include <gtest/gtest.h>

#include "standin/protocol/ControlCommand.h"
#include "standin/protocol/Escape.h"
#include "standin/protocol/TranscriptRecord.h"

using namespace gi::standin;

TEST(StandinProtocol, EveryByteSurvivesEscaping) {
    std::string all;
    // The counter is an int because an eight-bit one would wrap before reaching 256 and the loop
    // would not end.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string escaped = EscapeBytes(all);
    // Tabs separate fields and newlines end records, so neither may appear raw in escaped text.
    EXPECT_EQ(escaped.find_first_of("\t\r\n"), std::string::npos);
    for (char c : escaped) EXPECT_TRUE(c >= 0x20 && c < 0x7F);
    EXPECT_EQ(UnescapeBytes(escaped), all);
    EXPECT_EQ(EscapeBytes("Me:\tGryv\xEBl \\"), "Me:\\tGryv\\xEBl \\\\");
}

TEST(StandinProtocol, MalformedEscapesAreRefused) {
    // In turn: a lone or trailing backslash, too few hex digits, digits that are not hex, and an
    // unknown escape letter.
    for (const char* bad : {"\\", "a\\", "\\x", "\\x4", "\\xZZ", "\\x4G", "\\q"}) EXPECT_FALSE(UnescapeBytes(bad)) << bad;
    EXPECT_EQ(UnescapeBytes("\\x4f\\x4F"), "OO");
}

TEST(StandinProtocol, RecordsRoundTripAndBadLinesAreRefused) {
    // The 7 ms must come out as ".007": without the zero padding it would read back as 700 ms.
    const TranscriptRecord r{1700000000007, "say", "Room\twith tab", "Me:\t\xB8\x95\r\n"};
    const std::string line = FormatRecord(r);
    EXPECT_EQ(line, "1700000000.007\tsay\tRoom\\twith tab\tMe:\\t\\xB8\\x95\\r\\n");
    const auto back = ParseRecord(line + "\n");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->unixMs, r.unixMs);
    EXPECT_EQ(back->kind, r.kind);
    EXPECT_EQ(back->caption, r.caption);
    EXPECT_EQ(back->data, r.data);
    // In turn: an empty line, three fields, five fields, an empty kind, no milliseconds, two
    // digits of them, a time that is no number, and a bad escape.
    for (const char* bad : {"", "1.000\tsay\tx", "1.000\tsay\tx\ty\tz", "1.000\t\tx\ty", "1\tsay\tx\ty", "1.00\tsay\tx\ty",
                            "x.000\tsay\tx\ty", "1.000\tsay\t\\q\ty"})
        EXPECT_FALSE(ParseRecord(bad)) << bad;
}

TEST(StandinProtocol, ControlLines) {
    std::string error;
    // The line ending is dropped in parsing, and FormatControlLine adds none, so a sender appends
    // its own newline.
    auto c = ParseControlLine("say\tAnn\thi\\tthere\r\n", error);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->verb, "say");
    EXPECT_EQ(c->args, (std::vector<std::string>{"Ann", "hi\tthere"}));
    EXPECT_EQ(FormatControlLine(*c), "say\tAnn\thi\\tthere");
    c = ParseControlLine("quit", error);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->args.empty());
    // Nothing to do, and nothing wrong: blank lines and comments.
    for (const char* quiet : {"", "\r\n", "# a comment"}) {
        EXPECT_FALSE(ParseControlLine(quiet, error));
        EXPECT_TRUE(error.empty()) << quiet;
    }
    // Quiet and malformed lines both return no value; only the error text tells them apart.
    for (const char* bad : {"say\tbad \\q escape", "\tno verb"}) {
        EXPECT_FALSE(ParseControlLine(bad, error));
        EXPECT_FALSE(error.empty()) << bad;
    }
}
