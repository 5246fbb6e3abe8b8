#include <gtest/gtest.h>

#include "host/ChatLine.h"
#include "platform/Cp1252.h"

using gi::platform::Cp1252ToUtf8;
using gi::platform::Utf8ToCp1252;

TEST(Cp1252, SharedPiecesHaveTheirWireBytes) {
    EXPECT_EQ(Utf8ToCp1252(gi::host::kHeadingOrnament), "\xB8\x95\xB0\xAF\xB0\x95\xB8");
    EXPECT_EQ(Utf8ToCp1252(gi::host::kFollowOrnament), "\xBA\xBB\xB8\x5F\xB8\xBB\xBA");
    EXPECT_EQ(Utf8ToCp1252("Gryvël"), "Gryv\xEBl");
    EXPECT_EQ(Utf8ToCp1252(gi::host::kFontTag), "<font face=\"Arial Narrow\"");
}

TEST(Cp1252, RoundTripsEveryByte) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

// What the platform's conversion makes of text it cannot carry; the Windows agreement tests
// hold the simulation to the platform on every short input, these are the cases to read.
TEST(Cp1252, BadInputBecomesWhatThePlatformMakesOfIt) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string ansi;
    } cases[] = {
        {"outside the code page", "日本 ☃", "?? ?"},
        {"best-fit look-alikes", "Āł Ａ ┌─", "Al A +-"},
        {"emoji: two '?', one per UTF-16 unit", "a\xF0\x9F\x98\x80z", "a??z"},
        {"lone continuation byte", "a\x80z", "a?z"},
        {"cut short at the end", "ab\xC3", "ab?"},
        {"cut short takes the rest with it", "a\xE2z", "a?"},
        {"overlong two-byte form", "\xC0\xAF", "??"},
        {"overlong three-byte form", "\xE0\x80\xAF", "??"},
        {"encoded surrogate", "\xED\xA0\x80", "??"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "???"},
        {"invalid continuation", "\xE2\x28\xA1", "?(?"},
        {"not UTF-8 at all", "a\xFF\xFE", "a??"},
        {"embedded NUL", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.ansi) << c.name;
}
