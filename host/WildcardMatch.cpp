#include "host/WildcardMatch.h"

#include "platform/Utf8.h"

namespace gi::host {

namespace {

// A byte that does not start a valid UTF-8 sequence decodes to a lone surrogate of its own
// (never a valid character), so it matches only the same byte, and "?" still takes it as one.
constexpr char32_t kStrayByteBase = 0xDC00;

char32_t NextChar(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1, c = b0 & 0x1Fu, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2, c = b0 & 0x0Fu, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3, c = b0 & 0x07u, min = 0x10000;
    } else {
        ++i;
        return kStrayByteBase + b0;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) {  // cut short by the end of the text
        ++i;
        return kStrayByteBase + b0;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + static_cast<std::size_t>(k));
        if ((b & 0xC0u) != 0x80u) {
            ++i;
            return kStrayByteBase + b0;
        }
        c = (c << 6) | (b & 0x3Fu);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kStrayByteBase + b0;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

char32_t ToLower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c < 0xC0) return c;
    if (c <= 0xDE) return c == 0xD7 ? c : c + 32;  // À..Þ, not ×
    if (c == 0x130) return U'i';                   // İ
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c % 2 == 0) ? c + 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x178) return 0xFF;  // Ÿ
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    return c;
}

}  // namespace

std::string LowerCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t from = i;
        const char32_t c = NextChar(text, i);
        const char32_t lower = ToLower(c);
        if (lower == c) {
            out.append(text.substr(from, i - from));
        } else {
            platform::AppendUtf8(out, lower);
        }
    }
    return out;
}

WildcardPattern::WildcardPattern(std::string_view pattern) {
    std::vector<char32_t> p;
    for (std::size_t i = 0; i < pattern.size();) p.push_back(NextChar(pattern, i));

    for (std::size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        if (c == U'*') {
            // A run of stars means what one star means; keeping one keeps the match linear.
            if (tokens_.empty() || tokens_.back().kind != Kind::kStar) tokens_.push_back({Kind::kStar});
        } else if (c == U'?') {
            tokens_.push_back({Kind::kAny});
        } else if (c == U'#') {
            tokens_.push_back({Kind::kDigit});
        } else if (c == U'[') {
            std::size_t j = i + 1;
            const bool negated = j < p.size() && p[j] == U'!';
            if (negated) ++j;
            std::size_t close = j;
            while (close < p.size() && p[close] != U']') ++close;
            if (close == p.size()) {
                tokens_.push_back({Kind::kLiteral, false, U'['});
                continue;
            }
            Token t{Kind::kList, negated};
            t.first = static_cast<std::uint32_t>(ranges_.size());
            for (std::size_t k = j; k < close; ++k) {
                if (k + 2 < close && p[k + 1] == U'-') {
                    // A reversed range is kept as an empty one, so it holds no character.
                    ranges_.emplace_back(p[k], p[k + 2]);
                    k += 2;
                } else {
                    ranges_.emplace_back(p[k], p[k]);
                }
            }
            t.count = static_cast<std::uint32_t>(ranges_.size()) - t.first;
            if (t.count != 0 || negated) tokens_.push_back(t);  // "[]" is the empty run: no token
            i = close;
        } else {
            tokens_.push_back({Kind::kLiteral, false, c});
        }
    }
}

bool WildcardPattern::TokenMatches(const Token& t, char32_t c) const {
    switch (t.kind) {
        case Kind::kLiteral:
            return c == t.ch;
        case Kind::kAny:
            return true;
        case Kind::kDigit:
            return c >= U'0' && c <= U'9';
        case Kind::kList: {
            bool in = false;
            for (std::uint32_t k = t.first; k < t.first + t.count && !in; ++k) {
                in = ranges_[k].first <= c && c <= ranges_[k].second;
            }
            return in != t.negated;
        }
        case Kind::kStar:
            break;
    }
    return false;
}

bool WildcardPattern::Matches(std::string_view line) const {
    // Greedy, with one point to return to: the latest star. Going back further is never needed,
    // because the latest star can already absorb anything an earlier one could.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t t = 0;
    std::size_t s = 0;
    std::size_t starToken = kNone;
    std::size_t starLine = 0;
    const std::size_t n = tokens_.size();
    while (s < line.size()) {
        if (t < n && tokens_[t].kind == Kind::kStar) {
            starToken = ++t;
            starLine = s;
            continue;
        }
        std::size_t next = s;
        const char32_t c = NextChar(line, next);
        if (t < n && TokenMatches(tokens_[t], c)) {
            ++t;
            s = next;
            continue;
        }
        if (starToken == kNone) return false;
        // The star takes one more character and the rest is tried again after it.
        NextChar(line, starLine);
        s = starLine;
        t = starToken;
    }
    while (t < n && tokens_[t].kind == Kind::kStar) ++t;
    return t == n;
}

bool WildcardMatch(std::string_view line, std::string_view pattern) { return WildcardPattern(pattern).Matches(line); }

}  // namespace gi::host
