#include "fault/checkers/JournalChecker.h"

#include <algorithm>
#include <cstdio>

#include "afk/Form3.h"
#include "away/AwayJournal.h"
#include "platform/CivilDate.h"

namespace gi::testing::fault {

namespace {

constexpr std::string_view kBreak = "\r\n";
constexpr std::string_view kNote = "  Not kept on disk: ";
constexpr std::string_view kAnnouncement = "  Gryv\xC3\xABl AFK Machine";
constexpr std::string_view kAdded = " your message was added";
// The account box shows at most this many rows, the newest.
constexpr std::size_t kShownRows = 300;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::size_t pos = 0;
    while (true) {
        const auto at = text.find(kBreak, pos);
        lines.push_back(text.substr(pos, at == std::string::npos ? std::string::npos : at - pos));
        if (at == std::string::npos) return lines;
        pos = at + kBreak.size();
    }
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::int64_t LocalSeconds(std::int64_t utc, std::int32_t offsetMinutes) { return utc + std::int64_t{offsetMinutes} * 60; }

// How a person's clock reads `local` seconds: "HH:MM", with the date before it off `today`.
std::string Shown(std::int64_t local, std::int64_t today) {
    const std::int64_t day = platform::FloorDiv(local, 86400);
    const std::int64_t second = local - day * 86400;
    char text[48];
    if (day == today) {
        std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60));
    } else {
        const auto date = platform::CivilFromDays(day);
        std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d", static_cast<int>(date.year), date.month, date.day,
                      static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60));
    }
    return text;
}

std::int64_t LocalNow(const Stage& s) {
    const auto now = s.world.loop.WallClock();
    return LocalSeconds(now.utcSeconds, now.utcOffsetMinutes);
}

}  // namespace

void JournalChecker::Read() {
    static const std::string key = platform::sim::SimFileSystem::Key(kJournalPath);
    static const std::string none;
    const auto& files = s_.world.files.Files();
    const auto it = files.find(key);
    const std::string& bytes = it == files.end() ? none : it->second;
    if (bytes.size() == bytes_.size() && bytes == bytes_) return;
    const std::size_t before = Count("");
    const bool extends = bytes.size() > bytes_.size() && bytes.compare(0, bytes_.size(), bytes_) == 0;
    const bool wasEmpty = bytes_.empty();
    bytes_ = bytes;
    // Whole lines are read once; only what follows the last line break is read again.
    if (!extends) {
        lined_.clear();
        linedUpTo_ = 0;
    }
    const auto lastBreak = bytes_.rfind('\n');
    if (lastBreak != std::string::npos && lastBreak + 1 > linedUpTo_) {
        for (auto& e : ReadJournal(std::string_view(bytes_).substr(linedUpTo_, lastBreak + 1 - linedUpTo_))) lined_.push_back(std::move(e));
        linedUpTo_ = lastBreak + 1;
    }
    tail_ = ReadJournal(std::string_view(bytes_).substr(linedUpTo_));
    if (extends && Count("") > before) grew_ = true;
    // Replaced while the program runs, and not emptied: the journal rewritten past its bound, its
    // oldest rows gone, and with them what the counts since the start stood on. Until the next
    // start or clear the counts against the room are not held (the rows a start keeps still are).
    if (!extends && !wasEmpty && !bytes_.empty() && s_.Live()) rewritten_ = true;
}

std::size_t JournalChecker::Count(std::string_view kind) const {
    if (kind.empty()) return lined_.size() + tail_.size();
    return CountKind(lined_, kind) + CountKind(tail_, kind);
}

void JournalChecker::Look() {
    if (!s_.Live()) return;
    Read();
    LookAtBox();
    grew_ = false;
    for (const auto* host : host_.AllHosts()) {
        auto& seen = linesSeen_[host];
        const auto& lines = host->Lines();
        const std::string prefix = s_.world.desktop.Codec().ToAnsi(host->ScreenName()) + ":\t";
        for (; seen < lines.size() && s_.result.ok; ++seen)
            if (lines[seen].ansi.compare(0, prefix.size(), prefix) == 0)
                OnProgramLine(s_.world.desktop.Codec().FromAnsi(lines[seen].ansi.substr(prefix.size())));
    }
}

void JournalChecker::OnProgramLine(const std::string& text) {
    const std::uint64_t failed = s_.world.files.FailedWrites();
    if (rewritten_) return;
    if (EndsWith(text, kAnnouncement)) {
        s_.Counted();
        // Each announcement has its start record before it, or a write the disk refused: an
        // announcement may wait its turn into the room, behind the next start's record.
        ++announced_;
        if (announced_ > AnnouncementsAllowed())
            return s_.Fail("the room heard the AFK machine's announcement with no start record on the disk before it (" +
                           std::to_string(announced_) + " announcements since the start, " +
                           std::to_string(Count("hand") + Count("auto") - startsAtAnnouncement_) + " start records and " +
                           std::to_string(failed - failedAtAnnouncement_) + " writes refused)");
    } else if (EndsWith(text, kAdded)) {
        s_.Counted();
        // A confirmation of a row the clear emptied, still waiting its turn into the room then.
        if (confirmationsCarried_ > 0) {
            --confirmationsCarried_;
            return;
        }
        ++confirmed_;
        const std::size_t kept = Count("msg") - std::min(msgBase_, Count("msg"));
        // Rows are written one ahead of what the room heard so far: the refusals counted are
        // those since the start, against all the confirmations missing since.
        const std::uint64_t missing = confirmed_ > kept ? confirmed_ - kept : 0;
        if (missing > failed - failedAtStart_)
            return s_.Fail(std::to_string(confirmed_) + " \"/msg\" lines confirmed in the room since the start, " +
                           std::to_string(kept) + " on the disk, " + std::to_string(failed - failedAtStart_) +
                           " writes refused meanwhile");
        if (missing > 0 && notesSinceStart_ == 0)
            return s_.Fail("a \"/msg\" line confirmed in the room is not on the disk (a write refused), and the account box "
                           "did not tell it");
    }
}

void JournalChecker::LookAtBox() {
    if (!s_.program) return;
    const std::string& box = s_.program->Afk().Text5.Text();
    const platform::Millis now = s_.Now();
    if (grew_) notesSinceKept_ = 0;
    if (box != box_) {
        // The rows added since the last look: the box grew, or, full, dropped its first lines
        // as it took new ones at the bottom.
        std::vector<std::string> added;
        if (box.size() > box_.size() && box.compare(0, box_.size(), box_) == 0) {
            added = Lines(box.substr(box_.size()));
        } else if (!box_.empty()) {
            const auto before = Lines(box_), after = Lines(box);
            for (std::size_t dropped = 1; dropped <= before.size(); ++dropped) {
                const std::size_t kept = before.size() - dropped;
                if (after.size() >= kept && std::equal(before.begin() + static_cast<std::ptrdiff_t>(dropped), before.end(), after.begin())) {
                    added.assign(after.begin() + static_cast<std::ptrdiff_t>(kept), after.end());
                    break;
                }
            }
        }
        const std::int64_t to = LocalNow(s_);
        const std::int64_t from = to - (now - boxAt_) / 1000 - 1;
        const std::int64_t today = platform::FloorDiv(to, 86400);
        for (const std::string& line : added) {
            if (line.empty()) continue;
            s_.Counted();
            bool matched = false;
            for (std::int64_t t = from - from % 60; t <= to && !matched; t += 60)
                matched = line.compare(0, 7, Shown(t, platform::FloorDiv(t, 86400)) + "  ") == 0;
            if (!matched)
                return s_.Fail("the account box added the row \"" + Shorten(line) + "\" at local " + Shown(to, today) +
                               ": not the time it happened, as today shows it");
            if (line.find(kNote) == 5) ++notesSinceStart_;
            if (line.find(kNote) == 5 && ++notesSinceKept_ > (grew_ ? 2 : 1))
                return s_.Fail("the account box told the disk's refusal again with no record kept since: \"" + Shorten(line) +
                               "\"");
        }
    }
    // A look that saw a record kept and a refusal told cannot order them: the record may be the
    // later (a refused append, told, then the next row taken), and the account then tells the
    // next refusal afresh.
    if (grew_ && box != box_) notesSinceKept_ = 0;
    box_ = box;
    boxAt_ = now;
}

void JournalChecker::Restarted() {
    // What the rooms heard before the kill was looked at then.
    for (const auto* host : host_.AllHosts()) linesSeen_[host] = host->Lines().size();
    Read();
    grew_ = false;
    notesSinceKept_ = 0;
    startsAtAnnouncement_ = Count("hand") + Count("auto");
    failedAtAnnouncement_ = failedAtStart_ = s_.world.files.FailedWrites();
    announced_ = carried_ = 0;
    rewritten_ = false;
    notesSinceStart_ = 0;
    msgBase_ = Count("msg");
    confirmed_ = confirmationsCarried_ = 0;
    // What the box shows as the window is made: the newest records, each once, at their local time.
    const std::vector<std::string> shown = Lines(s_.program->Afk().Text5.Text());
    std::vector<JournalEntry> all = lined_;
    all.insert(all.end(), tail_.begin(), tail_.end());
    const std::vector<JournalEntry> entries = AccountRows(all, away::AwayJournal::kMaxRows);
    // Damaged lines are told in one row after the records, at the start's time.
    const std::size_t damaged = DamagedLines(bytes_);
    const std::size_t rows = entries.size() + (damaged > 0 ? 1 : 0);
    const std::size_t first = rows > kShownRows ? rows - kShownRows : 0;
    s_.Counted();
    if (shown.size() != rows - first)
        return s_.Fail("started again on a journal of " + std::to_string(entries.size()) + " records and " +
                       std::to_string(damaged) + " damaged lines, the account box shows " + std::to_string(shown.size()) +
                       " rows");
    if (damaged > 0) {
        const std::string told = damaged == 1 ? std::string("1 damaged record was skipped")
                                              : std::to_string(damaged) + " damaged records were skipped";
        if (!shown.back().ends_with("  " + told))
            return s_.Fail("started again on a journal with " + std::to_string(damaged) +
                           " damaged lines, the account box ends \"" + Shorten(shown.back()) + "\"");
    }
    const std::int64_t today = platform::FloorDiv(LocalNow(s_), 86400);
    for (std::size_t i = first; i < entries.size(); ++i) {
        const auto& e = entries[i];
        const std::string when = Shown(LocalSeconds(e.utcSeconds, e.offsetMinutes), today) + "  ";
        if (shown[i - first].compare(0, when.size(), when) != 0)
            return s_.Fail("started again at local " + Shown(LocalNow(s_), today) + ": the account box shows \"" +
                           Shorten(shown[i - first]) + "\" for a record of local " + when.substr(0, when.size() - 2));
    }
    box_ = s_.program->Afk().Text5.Text();
    boxAt_ = s_.Now();
}

std::uint64_t JournalChecker::AnnouncementsAllowed() const {
    const std::size_t starts = Count("hand") + Count("auto");
    return carried_ + (starts > startsAtAnnouncement_ ? starts - startsAtAnnouncement_ : 0) +
           (s_.world.files.FailedWrites() - failedAtAnnouncement_);
}

void JournalChecker::ClearAnswered() {
    // The calls are watched before they act, so the room's last line may not have been seen yet:
    // what was said by the answer is held against the journal as it was then, before the clear
    // empties it (the next call's look would find the file empty).
    Look();
    msgRowsAtAnswer_ = Count("msg") - std::min(msgBase_, Count("msg"));
}

void JournalChecker::Cleared() {
    // Announcements whose start records the emptied file held may still be on their way.
    const std::uint64_t allowed = AnnouncementsAllowed();
    carried_ = allowed > announced_ ? allowed - announced_ : 0;
    announced_ = 0;
    // So may confirmations of the "/msg" rows it held as the person answered.
    const std::size_t rows = msgRowsAtAnswer_;
    confirmationsCarried_ += rows > confirmed_ ? rows - confirmed_ : 0;
    Read();
    rewritten_ = false;
    failedAtAnnouncement_ = s_.world.files.FailedWrites();
    startsAtAnnouncement_ = 0;
    msgBase_ = 0;
    confirmed_ = 0;
    failedAtStart_ = s_.world.files.FailedWrites();
    notesSinceStart_ = 0;
    // The emptied file was a write the disk took: a refusal after it is told afresh.
    notesSinceKept_ = 0;
}

}  // namespace gi::testing::fault
