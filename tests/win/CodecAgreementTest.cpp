#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "AgreementText.h"
#include "host/ChatLine.h"
#include "platform/Cp1252.h"
#include "platform/Utf8.h"
#include "platform/win32/Win32Services.h"
#include "platform/win32/Wide.h"

using namespace gi;
using gi::testing::Shown;

namespace {

// Runs every input through the platform's conversions and the simulated ones; returns the
// first disagreements, each as one line naming the input and both answers.
struct Disagreements {
    std::vector<std::string> lines;
    std::size_t count = 0;

    void Check(const std::string& utf8) {
        const platform::win32::Win32Codec real;
        const platform::Cp1252Codec sim;
        Compare("to ANSI", utf8, real.ToAnsi(utf8), sim.ToAnsi(utf8));
        Compare("through UTF-16", utf8, platform::win32::Narrow(platform::win32::Widen(utf8)),
                platform::Utf8ThroughUtf16(utf8));
    }
    void CheckAnsi(const std::string& ansi) {
        const platform::win32::Win32Codec real;
        const platform::Cp1252Codec sim;
        Compare("from ANSI", ansi, real.FromAnsi(ansi), sim.FromAnsi(ansi));
    }
    void Compare(const char* what, const std::string& in, const std::string& real, const std::string& sim) {
        if (real == sim) return;
        if (++count <= 24) lines.push_back(std::string(what) + " " + Shown(in) + ": platform " + Shown(real) + ", simulation " + Shown(sim));
    }
    std::string Report() const {
        std::string out = std::to_string(count) + " disagreements\n";
        for (const auto& l : lines) out += l + "\n";
        return out;
    }
};

std::string Utf8Of(char32_t cp) {
    std::string s;
    platform::AppendUtf8(s, cp);
    return s;
}

}  // namespace

TEST(CodecAgreement, NamedTextsConvertAsOnThePlatform) {
    const std::string cases[] = {
        "",
        "plain words",
        std::string(host::kHeadingOrnament) + "  Gryv\xC3\xABl Idle By MoRV",
        std::string(host::kFollowOrnament),
        "snow \xE2\x98\x83 and \xE6\x97\xA5\xE6\x9C\xAC",          // outside the code page
        "\xC4\x80\xC5\x82 \xEF\xBC\xA1 \xE2\x94\x8C\xE2\x94\x80",  // best-fit look-alikes
        "a\xF0\x9F\x98\x80z",                                      // beyond 16 bits
        "a\xFF\xFE" "b",                                           // not UTF-8 at all
        "ab\xC3",                                                  // cut short at the end
        "\xED\xA0\x80",                                            // an encoded surrogate
        "\xE0\x80\xAF",                                            // overlong
        std::string("a\0b", 3),                                    // a NUL
        "\xC2\x80\xC2\x81\xC2\x9F",                                // C1 controls
        "e\xCC\x81",                                               // a combining accent
        std::string(100000, 'x') + "\xC3\xAB",
    };
    Disagreements d;
    for (const auto& c : cases) d.Check(c);
    EXPECT_EQ(d.count, 0u) << d.Report();
}

// Every character of the 16-bit range and some beyond it: the look-alikes the platform picks.
TEST(CodecAgreement, EveryCharacterConvertsAsOnThePlatform) {
    Disagreements d;
    for (char32_t cp = 1; cp <= 0xFFFF; ++cp)
        if (cp < 0xD800 || cp > 0xDFFF) d.Check(Utf8Of(cp));
    for (const char32_t cp : {0x10000u, 0x1F600u, 0x10FFFFu}) d.Check(Utf8Of(cp));
    EXPECT_EQ(d.count, 0u) << d.Report();
}

TEST(CodecAgreement, EveryByteReadsBackAsOnThePlatform) {
    Disagreements d;
    std::string all;
    for (int b = 0; b < 256; ++b) {
        d.CheckAnsi(std::string(1, static_cast<char>(b)));
        all += static_cast<char>(b);
    }
    d.CheckAnsi(all);
    EXPECT_EQ(d.count, 0u) << d.Report();
}

// Malformed UTF-8 of every short shape: how far each bad piece reaches decides how many '?'.
TEST(CodecAgreement, MalformedUtf8BecomesWhatThePlatformMakesOfIt) {
    Disagreements d;
    for (int a = 0; a < 256; ++a) {
        d.Check(std::string(1, static_cast<char>(a)));
        for (int b = 0; b < 256; ++b) d.Check({static_cast<char>(a), static_cast<char>(b)});
    }
    const std::string edges = "\x00\x41\x7F\x80\x8F\x90\x9F\xA0\xBF\xC0\xC1\xC2\xDF\xE0\xED\xEF\xF0\xF4\xF5\xF8\xFF";
    const std::string alphabet(edges.data(), 21);
    for (char x : alphabet)
        for (char y : alphabet)
            for (char z : alphabet) d.Check({x, y, z});
    std::mt19937 random(20261216);
    for (int n = 0; n < 20000; ++n) {
        std::string s(1 + random() % 9, ' ');
        for (auto& c : s) c = alphabet[random() % alphabet.size()];
        d.Check(s);
    }
    EXPECT_EQ(d.count, 0u) << d.Report();
}
