#include "fault/checkers/TypedTextChecker.h"

#include "fault/JournalBytes.h"

namespace gi::testing::fault {

void TypedTextChecker::Typed(platform::Hwnd box, const std::string& keys) { owed_[box] += keys; }

// Every key still there, in the order typed: the program's own text may stand between them (a
// line of its own that a hung host left in the box, with the person typing around it).
bool TypedTextChecker::Holds(platform::Hwnd box, const std::string& owed) const {
    const std::string text = s_.world.desktop.TextUtf8(box);
    std::size_t at = 0;
    for (const char c : owed) {
        at = text.find(c, at);
        if (at == std::string::npos) return false;
        ++at;
    }
    return true;
}

bool TypedTextChecker::ToldInTheAccount(const std::string& owed) const {
    for (const auto& entry : ReadJournal(s_.world.files.Read(kJournalPath)))
        if (entry.kind == "typed" && !entry.text.empty() && owed.find(entry.text) != std::string::npos) return true;
    return false;
}

void TypedTextChecker::Sending(platform::Hwnd box) {
    Check();
    owed_.erase(box);
}

void TypedTextChecker::ClosingAsked(platform::Hwnd window) {
    auto& d = s_.world.desktop;
    for (const auto& [box, owed] : owed_) {
        if (owed.empty() || !d.Exists(box) || d.ParentOf(box) != window || !Holds(box, owed)) continue;
        s_.Counted();
        s_.Fail("the program closed a conversation whose reply box holds what the person was typing: \"" +
                Shorten(owed) + "\"");
        return;
    }
}

void TypedTextChecker::Check() {
    auto& d = s_.world.desktop;
    for (auto it = owed_.begin(); it != owed_.end();) {
        const auto& [box, owed] = *it;
        // A box that closed took the person's text with it: the host's doing, not the program's.
        if (!d.Exists(box) || owed.empty()) {
            it = owed_.erase(it);
            continue;
        }
        s_.Counted();
        if (Holds(box, owed)) {
            ++it;
            continue;
        }
        if (ToldInTheAccount(owed)) {
            it = owed_.erase(it);
            continue;
        }
        s_.Fail("what the person typed vanished from a box of the host: \"" + Shorten(owed) + "\", the box holds \"" +
                Shorten(d.TextUtf8(box)) + "\"");
        return;
    }
}

}  // namespace gi::testing::fault
