#include <gtest/gtest.h>

#include <random>
#include <string>

#include "host/WildcardMatch.h"

using gi::host::LowerCase;
using gi::host::WildcardMatch;
using gi::host::WildcardMatchIgnoringCase;

namespace {

struct Case {
    const char* line;
    const char* pattern;
    bool matches;
};

// Both sides already lower-cased, as the request window hands them over.
const Case kCases[] = {
    // No wildcard: the whole line, nothing more and nothing less.
    {"yes", "yes", true},
    {"yes please", "yes", false},
    {"oh yes", "yes", false},
    {"ye", "yes", false},
    {"", "", true},
    {"x", "", false},
    {"", "yes", false},
    // "*": any run, the empty one included; anchored at both ends all the same.
    {"yes please", "yes*", true},
    {"yes", "yes*", true},
    {"oh yes", "yes*", false},
    {"", "*", true},
    {"anything at all", "*", true},
    {"abc", "a*c", true},
    {"ac", "a*c", true},
    {"abcd", "a*c", false},
    {"abcbc", "a*bc", true},
    {"mississippi", "m*iss*ppi", true},
    {"mississippi", "m*iss*ppx", false},
    {"xyesx", "*yes", false},
    {"aab", "**a***b", true},
    {"ab", "*a*b*", true},
    {"ba", "*a*b*", false},
    // "?": exactly one character, a multi-byte one counting as one.
    {"cat", "c?t", true},
    {"ct", "c?t", false},
    {"caat", "c?t", false},
    {"café", "caf?", true},
    {"caf", "caf?", false},
    {"日本", "??", true},
    {"日本", "?", false},
    // "#": one digit 0-9 and nothing else.
    {"room 42", "room ##", true},
    {"09", "##", true},  // both ends of the range
    {"room 4x", "room ##", false},
    {"room 4", "room ##", false},
    {"#", "#", false},
    // Lists, ranges and negation.
    {"b", "[abc]", true},
    {"d", "[abc]", false},
    {"", "[abc]", false},
    {"bc", "[abc]", false},
    {"m", "[a-z]", true},
    {"5", "[a-z0-9]", true},
    {"_", "[a-z0-9]", false},
    {"é", "[à-ÿ]", true},
    {"e", "[à-ÿ]", false},
    {"-", "[a-]", true},
    {"-", "[-a]", true},
    {"b", "[-a]", false},
    {"d", "[!abc]", true},
    {"a", "[!abc]", false},
    {"5", "[!a-z]", true},
    {"q", "[!a-z]", false},
    {"!", "[a!]", true},
    {"item7x", "item#[!0-9]", true},
    // Wildcards have no meaning inside a list.
    {"*", "[*]", true},
    {"x", "[*]", false},
    {"?", "[?]", true},
    {"#", "[#]", true},
    {"5", "[#]", false},
    {"[", "[[]", true},
    // Malformed patterns, with their stated meanings.
    {"a]", "a]", true},                // "]" outside a list stands for itself
    {"[abc", "[abc", true},            // an unclosed "[" stands for itself...
    {"abc", "[abc", false},
    {"[x1", "[?#", true},              // ...and what follows keeps its meaning
    {"yes[", "yes[", true},
    {"m", "[z-a]", false},             // a reversed range holds no character
    {"z", "[z-a]", false},
    {"", "[z-a]", false},
    {"m", "[!z-a]", true},
    {"b", "[z-ab]", true},
    {"ab", "a[]b", true},              // the empty list is the empty run
    {"a]b", "a[]]b", true},
    {"ab", "a[]]b", false},
    {"a]", "a[]]", true},
    {"x", "[!]", true},                // any one character
    {"", "[!]", false},
    // Bytes that are not UTF-8 are characters of their own.
    {"\xff", "?", true},
    {"a\xff", "a\xff", true},
    {"a\xfe", "a\xff", false},
    {"\xc3", "?", true},               // a sequence cut short by the end
    {"\xc3(", "??", true},
};

TEST(WildcardMatch, MatchesTheTableOfCases) {
    for (const auto& c : kCases) {
        EXPECT_EQ(WildcardMatch(c.line, c.pattern), c.matches) << "line \"" << c.line << "\" pattern \"" << c.pattern << "\"";
    }
}

TEST(WildcardMatch, IgnoringCaseLowersLineAndPattern) {
    const Case cases[] = {
        {"YES", "yes", true},       {"Yes Please", "YES*", true}, {"CAFÉ", "café", true},
        {"M", "[a-z]", true},       {"m", "[A-Z]", true},         {"ΣΟΦΙΑ", "σοφια", true},
        {"ПРИВЕТ", "привет", true}, {"YES!", "yes", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WildcardMatchIgnoringCase(c.line, c.pattern), c.matches) << c.line << " / " << c.pattern;
    }
}

TEST(WildcardMatch, LowerCaseCoversTheCodePageLettersAndLeavesTheRest) {
    const std::pair<std::string, std::string> cases[] = {
        {"Hello WORLD 123", "hello world 123"},
        {"ÀÉÎÕÜÞ", "àéîõüþ"},
        {"×÷ß", "×÷ß"},  // not letters with a lower case of their own
        {"ŠŒŽŸ", "šœžÿ"},
        {"ĀĂĹŁŃ", "āăĺłń"},
        {"ΑΒΓΆΏ", "αβγάώ"},
        {"ДОМ Ё", "дом ё"},
        {"İ", "i"},
        {"日本", "日本"},
        {std::string("A\xff" "B\xc3"), std::string("a\xff" "b\xc3")},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(LowerCase(in), out) << in;
}

TEST(WildcardMatch, PathologicalPatternsFinish) {
    const std::string as(100000, 'a');
    EXPECT_FALSE(WildcardMatch(as, "*a*a*a*a*a*a*a*a*b"));
    EXPECT_TRUE(WildcardMatch(as, "*a*a*a*a*a*a*a*a*a"));
    EXPECT_FALSE(WildcardMatch(as, "*aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab"));
    EXPECT_TRUE(WildcardMatch(as + "b", "*a*a*a*a*a*a*a*a*b"));
    EXPECT_FALSE(WildcardMatch(as, std::string(5000, '*') + "b"));
    EXPECT_FALSE(WildcardMatch(as, "*[!a]*"));
}

// A direct reading of the rules for well-formed patterns, trying every split of every "*":
// slow, but plainly right, on short texts.
bool Reference(const std::string& s, std::size_t i, const std::string& p, std::size_t j) {
    if (j == p.size()) return i == s.size();
    if (p[j] == '*') {
        for (std::size_t k = i; k <= s.size(); ++k) {
            if (Reference(s, k, p, j + 1)) return true;
        }
        return false;
    }
    if (i == s.size()) return false;
    const char c = s[i];
    if (p[j] == '[') {
        std::size_t k = j + 1;
        const bool negated = p[k] == '!';
        if (negated) ++k;
        bool in = false;
        for (; p[k] != ']'; ++k) {
            if (p[k + 1] == '-' && p[k + 2] != ']') {
                in = in || (p[k] <= c && c <= p[k + 2]);
                k += 2;
            } else {
                in = in || p[k] == c;
            }
        }
        return in != negated && Reference(s, i + 1, p, k + 1);
    }
    const bool one = p[j] == '?' || (p[j] == '#' && c >= '0' && c <= '9') || p[j] == c;
    return one && Reference(s, i + 1, p, j + 1);
}

TEST(WildcardMatch, AgreesWithADirectReadingOfTheRulesOnRandomCases) {
    std::mt19937 random(20240607);
    const char* pieces[] = {"a", "b", "1", "?", "*", "*", "#", "[ab]", "[!a]", "[a-b]", "[0-9b]"};
    const char letters[] = {'a', 'b', '1', 'c'};
    int matched = 0;
    for (int n = 0; n < 20000; ++n) {
        std::string pattern;
        for (int k = static_cast<int>(random() % 7); k > 0; --k) pattern += pieces[random() % std::size(pieces)];
        std::string line;
        for (int k = static_cast<int>(random() % 9); k > 0; --k) line += letters[random() % std::size(letters)];
        const bool expected = Reference(line, 0, pattern, 0);
        matched += expected;
        ASSERT_EQ(WildcardMatch(line, pattern), expected) << "line \"" << line << "\" pattern \"" << pattern << "\"";
    }
    EXPECT_GT(matched, 1000);  // the random cases exercise both outcomes
}

}  // namespace
