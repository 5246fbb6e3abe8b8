#include "fault/checkers/HealedEndChecker.h"

#include <algorithm>

#include "fault/FeatureWindows.h"
#include "fault/JournalBytes.h"

namespace gi::testing::fault {

namespace {
// What the AFK machine says in a room, in its own words.
bool AfkLine(const std::string& line) {
    for (const char* words : {"Gryv\xC3\xABl", "your message was added", " is AFK because", "Type /msg"})
        if (line.find(words) != std::string::npos) return true;
    return false;
}
}  // namespace

void HealedEndChecker::Begin() {
    idlers_ = 0;
    for (const auto& w : FeatureWindows(*s_.program))
        if (w.idler && w.form.Loaded() && w.startStop->Caption() == "Stop") ++idlers_;
    linesAtBegin_ = 0;
    for (const auto* host : host_.AllHosts()) linesAtBegin_ += host->UserLines().size();
    conversations_.clear();
    senders_.clear();
}

std::size_t HealedEndChecker::IdlerLines() const {
    std::size_t n = 0, i = 0;
    for (const auto* host : host_.AllHosts())
        for (const auto& line : host->UserLines())
            if (i++ >= linesAtBegin_ && !AfkLine(line)) ++n;
    return n;
}

bool HealedEndChecker::Done() {
    const auto entries = ReadJournal(s_.world.files.Read(kJournalPath));
    const auto& replies = host_.Host().ImReplies();
    for (const auto& [from, window] : conversations_) {
        const bool answered = std::any_of(replies.begin(), replies.end(), [w = window](const host::sim::ImReply& r) {
            return r.window == w && !r.byPerson;
        });
        const bool leftOpen = std::any_of(entries.begin(), entries.end(), [f = from](const JournalEntry& e) {
            return e.kind == "open" && e.extra == "period" && e.who.find(f) != std::string::npos;
        });
        if (!answered && !leftOpen) {
            missing_ = "the conversation with " + from + " neither answered nor left open for its period";
            return false;
        }
    }
    for (const std::string& who : senders_) {
        bool confirmed = false;
        for (const auto* host : host_.AllHosts())
            for (const auto& line : host->UserLines()) confirmed = confirmed || line.find(who + " your message was added") != std::string::npos;
        const bool kept =
            std::any_of(entries.begin(), entries.end(), [&who](const JournalEntry& e) { return e.kind == "msg" && e.who == who; });
        if (!confirmed || !kept) {
            missing_ = "the \"/msg\" line of " + who + (confirmed ? " is not in the journal" : " was not confirmed in the room");
            return false;
        }
    }
    if (IdlerLines() < idlers_) {
        missing_ = std::to_string(idlers_) + " idlers run, " + std::to_string(IdlerLines()) + " of their lines said";
        return false;
    }
    return true;
}

}  // namespace gi::testing::fault
