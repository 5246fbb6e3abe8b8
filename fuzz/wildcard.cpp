// The wildcard match, against a reference that reads the pattern language straight from its
// description: every way a star can split the line is tried (remembered, so that it ends).
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "fuzz/Require.h"
#include "host/WildcardMatch.h"

using gi::fuzz::Require;
using gi::host::LowerCase;
using gi::host::WildcardMatch;

namespace {

// Characters as code points; a byte that starts no well-formed UTF-8 character is a character
// of its own, which only the same byte matches (a lone surrogate, never a real character).
std::u32string Characters(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t length = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        char32_t c = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
        bool whole = length != 0 && i + length <= s.size();
        for (std::size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            whole = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        whole = whole && c >= kLeast[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        out += whole ? c : 0xDC00 + b;
        i += whole ? length : 1;
    }
    return out;
}

class Reference {
public:
    Reference(std::string_view line, std::string_view pattern)
        : s_(Characters(line)), p_(Characters(pattern)), seen_((p_.size() + 1) * (s_.size() + 1), -1) {}

    bool Matches() { return Match(0, 0); }

private:
    bool Match(std::size_t pi, std::size_t si) {
        auto& seen = seen_[pi * (s_.size() + 1) + si];
        if (seen < 0) seen = Try(pi, si) ? 1 : 0;
        return seen == 1;
    }

    bool Try(std::size_t pi, std::size_t si) {
        if (pi == p_.size()) return si == s_.size();
        const bool more = si < s_.size();
        const char32_t c = more ? s_[si] : 0;
        switch (p_[pi]) {
            case U'*': return Match(pi + 1, si) || (more && Match(pi, si + 1));
            case U'?': return more && Match(pi + 1, si + 1);
            case U'#': return more && c >= U'0' && c <= U'9' && Match(pi + 1, si + 1);
            case U'[': {
                std::size_t first = pi + 1;
                const bool negated = first < p_.size() && p_[first] == U'!';
                if (negated) ++first;
                const auto close = p_.find(U']', first);
                if (close == std::u32string::npos) break;  // an unclosed "[" is itself
                if (close == first && !negated) return Match(close + 1, si);  // "[]": the empty run
                if (!more) return false;
                bool in = false;
                for (std::size_t k = first; k < close; ++k) {
                    if (k + 2 < close && p_[k + 1] == U'-') {
                        in = in || (p_[k] <= c && c <= p_[k + 2]);
                        k += 2;
                    } else {
                        in = in || p_[k] == c;
                    }
                }
                return in != negated && Match(close + 1, si + 1);
            }
            default: break;
        }
        return more && c == p_[pi] && Match(pi + 1, si + 1);
    }

    std::u32string s_, p_;
    std::vector<signed char> seen_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string pattern = in.ConsumeRandomLengthString(64);
    const std::string line = in.ConsumeRemainingBytesAsString().substr(0, 256);
    Require(WildcardMatch(line, pattern) == Reference(line, pattern).Matches(), "the match agrees with the reference");

    // Lower-casing: done once is done; never longer; no capital ASCII letter is left.
    const std::string lower = LowerCase(line);
    Require(LowerCase(lower) == lower, "lower-casing twice is lower-casing once");
    Require(lower.size() <= line.size(), "lower case is never longer");
    for (const char c : lower) Require(c < 'A' || c > 'Z', "no capital ASCII letter is left");
    return 0;
}
