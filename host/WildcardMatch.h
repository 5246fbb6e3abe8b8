#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gi::host {

// Lower-cases UTF-8 text: ASCII, the Latin-1 and Latin Extended-A letters (so every letter of
// Windows-1252, the code page the host speaks, including Š, Œ, Ž and Ÿ), basic Greek and basic
// Cyrillic. Other characters, and bytes that are not valid UTF-8, are copied unchanged.
std::string LowerCase(std::string_view text);

// A wildcard pattern over characters (UTF-8 code points, not bytes), matched against a whole
// line, both ends anchored:
//   ?        any one character
//   *        any run of characters, the empty run included
//   #        any one digit 0-9
//   [abc]    one character of the list; [a-z] a range; [!abc] one character not in the list
//   [*] [?] [#] [[]   the character itself (no wildcard has a meaning inside a list)
//   anything else stands for itself.
// Patterns the rules above do not cover have this meaning, so any text is a usable pattern:
//   - an unclosed "[" stands for the character "[" itself, and what follows keeps its meaning;
//   - "]" outside a list stands for itself;
//   - "-" first or last in a list stands for itself;
//   - a reversed range such as [z-a] holds no character (so [z-a] matches nothing and
//     [!z-a] any one character);
//   - the empty list "[]" stands for the empty run, and "[!]" for any one character.
// Matching costs at most (line length x pattern length) steps, never more, whatever the
// pattern: "*" keeps one point to go back to, and an earlier one is never needed.
class WildcardPattern {
public:
    explicit WildcardPattern(std::string_view pattern);

    bool Matches(std::string_view line) const;

private:
    enum class Kind : std::uint8_t { kLiteral, kAny, kDigit, kList, kStar };
    struct Token {
        Kind kind;
        bool negated = false;
        char32_t ch = 0;                  // kLiteral
        std::uint32_t first = 0, count = 0;  // kList: ranges_[first, first + count)
    };

    bool TokenMatches(const Token& t, char32_t c) const;

    std::vector<Token> tokens_;
    std::vector<std::pair<char32_t, char32_t>> ranges_;
};

// True when the whole `line` fits `pattern`; both are taken as they are (lower-case both first
// for a test that ignores case).
bool WildcardMatch(std::string_view line, std::string_view pattern);

// The whole line against the pattern, ignoring letter case as LowerCase does.
inline bool WildcardMatchIgnoringCase(std::string_view line, std::string_view pattern) {
    return WildcardMatch(LowerCase(line), LowerCase(pattern));
}

}  // namespace gi::host
