#include "host/TranscriptDiff.h"

#include <algorithm>

namespace gi::host {

std::optional<ChatMessage> ParseChatLine(std::string_view line) {
    const auto colon = line.find(":\t");
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    return ChatMessage{std::string(line.substr(0, colon)), std::string(line.substr(colon + 2))};
}

TranscriptDiff::Split TranscriptDiff::SplitLines(std::string_view text) {
    Split out;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        out.lines.push_back({begin, i - begin});
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        begin = i + 1;
    }
    out.tail = {begin, text.size() - begin};
    return out;
}

namespace {

// The longest run of lines at the end of `before` that equals the first lines of `after`.
// Knuth-Morris-Pratt over lines keeps it linear in the size of the texts, however often lines
// repeat; when several runs fit, the longest wins, so the fewest lines count as new.
template <typename LineA, typename LineB>
std::size_t Overlap(std::size_t beforeCount, LineA before, std::size_t afterCount, LineB after) {
    if (beforeCount == 0 || afterCount == 0) return 0;
    std::vector<std::size_t> fail(afterCount, 0);
    for (std::size_t i = 1, j = 0; i < afterCount; ++i) {
        while (j > 0 && after(i) != after(j)) j = fail[j - 1];
        if (after(i) == after(j)) ++j;
        fail[i] = j;
    }
    std::size_t j = 0;
    for (std::size_t i = 0; i < beforeCount; ++i) {
        if (j == afterCount) j = fail[j - 1];
        while (j > 0 && before(i) != after(j)) j = fail[j - 1];
        if (before(i) == after(j)) ++j;
    }
    return j;
}

}  // namespace

void TranscriptDiff::Reset(std::string text) {
    text_ = std::move(text);
    split_ = SplitLines(text_);
    tailReported_ = true;
}

std::vector<std::string> TranscriptDiff::Update(std::string text) {
    // The common case, nothing trimmed: the finished lines are all still there at the top, and
    // only what follows them needs splitting.
    const std::size_t kept = split_.tail.begin;
    if (text.size() >= kept && std::string_view(text).substr(0, kept) == std::string_view(text_).substr(0, kept)) {
        std::string oldTail = text_.substr(split_.tail.begin, split_.tail.size);
        text_ = std::move(text);
        return Grow(std::move(oldTail));
    }
    Split next = SplitLines(text);
    const std::string_view oldText = text_;
    const std::string_view newText = text;
    auto oldLine = [&](std::size_t i) { return oldText.substr(split_.lines[i].begin, split_.lines[i].size); };
    auto newLine = [&](std::size_t i) { return newText.substr(next.lines[i].begin, next.lines[i].size); };
    const std::size_t m = split_.lines.size();
    const std::size_t p = next.lines.size();

    std::size_t firstNew = Overlap(m, oldLine, p, newLine);
    if (firstNew == 0 && p > 1) {
        // The host may trim by characters and leave the end of a line at the top.
        const std::size_t rest = Overlap(m, oldLine, p - 1, [&](std::size_t i) { return newLine(i + 1); });
        if (rest > 0 && rest < m && oldLine(m - rest - 1).ends_with(newLine(0))) firstNew = rest + 1;
    }

    std::vector<std::string> fresh;
    for (std::size_t i = firstNew; i < p; ++i) fresh.emplace_back(newLine(i));
    std::string oldTail(oldText.substr(split_.tail.begin, split_.tail.size));
    text_ = std::move(text);
    split_ = std::move(next);
    return Fresh(std::move(fresh), oldTail);
}

std::vector<std::string> TranscriptDiff::UpdateTail(std::size_t keep, std::string_view tail) {
    keep = std::min(keep, text_.size());
    const std::size_t kept = split_.tail.begin;
    // The finished lines end within what is kept, or the tail begins with the rest of them.
    const bool prefixKept =
        keep >= kept || (tail.size() >= kept - keep && tail.substr(0, kept - keep) == std::string_view(text_).substr(keep, kept - keep));
    if (!prefixKept) {
        std::string whole = text_.substr(0, keep);
        whole += tail;
        return Update(std::move(whole));
    }
    std::string oldTail = text_.substr(split_.tail.begin, split_.tail.size);
    text_.resize(keep);
    text_ += tail;
    return Grow(std::move(oldTail));
}

std::vector<std::string> TranscriptDiff::Grow(std::string oldTail) {
    const std::size_t kept = split_.tail.begin;
    std::size_t from = kept;
    // A line ended by "\r" whose "\n" came later: still the same line end.
    if (kept > 0 && text_[kept - 1] == '\r' && from < text_.size() && text_[from] == '\n') ++from;
    const std::string_view text = text_;
    Split more = SplitLines(text.substr(from));
    std::vector<std::string> fresh;
    fresh.reserve(more.lines.size());
    for (auto& line : more.lines) {
        line.begin += from;
        fresh.emplace_back(text.substr(line.begin, line.size));
    }
    split_.lines.insert(split_.lines.end(), more.lines.begin(), more.lines.end());
    split_.tail = {more.tail.begin + from, more.tail.size};
    return Fresh(std::move(fresh), oldTail);
}

std::vector<std::string> TranscriptDiff::Fresh(std::vector<std::string> fresh, std::string_view oldTail) {
    const std::string_view newTail = std::string_view(text_).substr(split_.tail.begin, split_.tail.size);
    bool tailReported = false;
    if (tailReported_ && !oldTail.empty()) {
        if (!fresh.empty() && fresh.front() == oldTail)
            fresh.erase(fresh.begin());  // its line end arrived; it was counted already
        else if (fresh.empty() && newTail == oldTail)
            tailReported = true;
    }
    tailReported_ = tailReported;
    return fresh;
}

std::optional<std::string> TranscriptDiff::Settle() {
    if (tailReported_ || split_.tail.size == 0) return std::nullopt;
    tailReported_ = true;
    return text_.substr(split_.tail.begin, split_.tail.size);
}

}  // namespace gi::host
