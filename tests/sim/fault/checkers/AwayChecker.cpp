#include <cctype>

#include "fault/checkers/AwayChecker.h"

#include <algorithm>

#include "fault/ProgramView.h"
#include "afk/Form3.h"
#include "files/KeptSettings.h"
#include "files/SettingsCatalogue.h"

namespace gi::testing::fault {

using platform::Millis;

namespace {

constexpr Millis kMinute = 60'000;
// The watch looks at least this often while waiting, and this often for the person's return.
constexpr Millis kLongestLook = 20'000;
constexpr Millis kReturnLook = 2'000;
// For the program's own events running when a look falls due.
constexpr Millis kSlack = 10'000;

std::string Counted(std::uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

void AwayChecker::Look() {
    if (!s_.Live()) return;
    auto& afk = s_.program->Afk();
    const bool byItself = view::AfkStartedByItself(*s_.program);
    const bool running = view::AfkScanning(*s_.program);
    if (byItself && !byItself_) OnStart(running_);
    else if (!byItself && byItself_) OnEnd();
    byItself_ = byItself;
    running_ = running;
    pressesSeen_ = person_.AfkPresses();
    if (byItself_ && !backAt_ && person_.Inputs() > inputsAtStart_) backAt_ = person_.LastInputAt();
    const bool armed = afk.Check2.Value() == forms::kTicked && !byItself && !running && !person_.PressingAfk() &&
                       !s_.input.Failing();
    if (!armed) armedSince_.reset();
    else if (!armedSince_) armedSince_ = s_.Now();
}

void AwayChecker::OnStart(bool wasRunning) {
    auto& afk = s_.program->Afk();
    s_.Counted();
    ++s_.result.awayStarts;
    const int minutes = view::AfkMinutes(*s_.program);
    const std::string said = "started by itself at " + std::to_string(s_.Now()) + " ms";
    if (afk.Check2.Value() != forms::kTicked) return s_.Fail(said + " with its box unticked");
    if (wasRunning) return s_.Fail(said + " while the machine ran");
    const auto& reading = s_.input.Last();
    if (!reading || !reading->times) return s_.Fail(said + " with no answered reading of the person's last input");
    const Millis idle = reading->at - person_.LastInputAt();
    if (idle < minutes * kMinute)
        return s_.Fail(said + " when the person's last input was " + std::to_string(idle) + " ms before; its minutes are " +
                       std::to_string(minutes));
    const std::string summary = "Started by itself after " + Counted(static_cast<std::uint64_t>(minutes), "minute", "minutes") + " away";
    if (afk.Text3.Text() != summary) return s_.Fail(said + ": the window says \"" + Shorten(afk.Text3.Text()) + "\"");
    if (afk.Text2.Text() != std::to_string(minutes))
        return s_.Fail(said + " after " + std::to_string(minutes) + " minutes: the box shows \"" + Shorten(afk.Text2.Text()) + "\"");
    startedAt_ = s_.Now();
    inputsAtStart_ = person_.Inputs();
    messagesAtStart_ = lines_.AfkMessages();
    repliesAtStart_ = s_.result.replies;
    replyingAtStart_ = view::AfkReplying(*s_.program);
    backAt_.reset();
}

void AwayChecker::OnEnd() {
    auto& afk = s_.program->Afk();
    s_.Counted();
    const std::string said = "the machine that started by itself at " + std::to_string(startedAt_) + " ms";
    if (person_.Inputs() == inputsAtStart_) return s_.Fail(said + " stopped with no input from the person since");
    const std::string& text = afk.Text3.Text();
    if (text.empty()) {
        // The person's Start made it theirs: it runs on, and the summary is gone.
        if (!person_.PressingAfk() && person_.AfkPresses() == pressesSeen_) s_.Fail(said + " was taken over and its summary emptied, with no Start pressed");
        return;
    }
    ++s_.result.awayStops;
    // The summary is made as the stop begins: a reply between its send and its count may be in
    // either period.
    const std::uint64_t messages = lines_.AfkMessages() - messagesAtStart_;
    const std::uint64_t replies = s_.result.replies - repliesAtStart_;
    const std::uint64_t fewest = replies - std::min<std::uint64_t>(replies, view::AfkReplying(*s_.program) ? 1 : 0);
    const std::uint64_t most = replies + (replyingAtStart_ ? 1 : 0);
    // The lines that named the person are counted by the account's own model's checker; here
    // only their place in the line.
    const auto named = text.rfind(", ");
    const bool namedTold = named != std::string::npos && text.size() > named + 2 &&
                           std::isdigit(static_cast<unsigned char>(text[named + 2])) &&
                           (text.ends_with(" line named you") || text.ends_with(" lines named you"));
    const std::string counts = namedTold ? text.substr(0, named) : text;
    for (std::uint64_t answered = fewest; answered <= most; ++answered)
        if (namedTold && counts == "Away: " + Counted(messages, "message", "messages") + ", " + Counted(answered, "IM", "IMs") + " answered")
            return;
    s_.Fail(said + " stopped saying \"" + Shorten(text) + "\"; meanwhile " + Counted(messages, "message", "messages") +
            " were collected and " + std::to_string(replies) + " IMs answered");
}

void AwayChecker::CheckDue() {
    if (!s_.Live()) return;
    auto& afk = s_.program->Afk();
    const Millis now = s_.Now();
    if (armedSince_) {
        s_.Counted();
        const int minutes = files::MinutesFromText(afk.Text2.Text(), files::SettingId::AwayMinutes, view::AfkMinutes(*s_.program));
        const Millis due = std::max(*armedSince_, person_.LastInputAt() + minutes * kMinute) + kLongestLook + kSlack;
        if (now > due)
            return s_.Fail("the box ticked since " + std::to_string(*armedSince_) + " ms, the person's last input at " +
                           std::to_string(person_.LastInputAt()) + " ms, its minutes " + std::to_string(minutes) +
                           ": the machine has not started by itself");
    }
    if (byItself_ && backAt_ && !s_.input.Failing()) {
        s_.Counted();
        const Millis due = std::max(*backAt_, s_.input.FailingChangedAt()) + kReturnLook + kSlack;
        if (now > due)
            s_.Fail("the person came back at " + std::to_string(*backAt_) +
                    " ms; the machine that started by itself at " + std::to_string(startedAt_) + " ms still runs");
    }
}

void AwayChecker::ClearAnswered() {
    messagesAtClear_ = lines_.AfkMessages();
    repliesAtClear_ = s_.result.replies;
}

void AwayChecker::Cleared() {
    // The rows the summary would count are gone with the rest. No handler of the program is
    // half-way at the answer (Clear is a step between handlers), so no reply is in flight.
    if (!byItself_) return;
    messagesAtStart_ = messagesAtClear_;
    repliesAtStart_ = repliesAtClear_;
}

void AwayChecker::Restarted() {
    byItself_ = false;
    running_ = false;
    armedSince_.reset();
    backAt_.reset();
}

void AwayChecker::CheckKept() {
    if (!s_.Live()) return;
    auto& afk = s_.program->Afk();
    s_.Counted();
    const int minutes = view::AfkMinutes(*s_.program);
    const bool ticked = afk.Check2.Value() == forms::kTicked;
    const auto& bounds = files::CatalogueRow(files::SettingId::AwayMinutes);
    if (minutes < bounds.least || minutes > bounds.most)
        return s_.Fail("the away watch uses " + std::to_string(minutes) + " minutes");
    // Only the two rows: a read of every row would add profile calls to the seed's run.
    const auto kept = files::KeptSettings::Read(s_.platform, {files::SettingId::AwayStart, files::SettingId::AwayMinutes});
    const bool keptTicked = kept.Flag(files::SettingId::AwayStart);
    const int keptMinutes = kept.Minutes(files::SettingId::AwayMinutes);
    if (keptTicked != ticked || keptMinutes != minutes)
        s_.Fail(std::string("the profile keeps the box ") + (keptTicked ? "ticked" : "unticked") + " with " +
                std::to_string(keptMinutes) + " minutes; the window has it " + (ticked ? "ticked" : "unticked") + " with " +
                std::to_string(minutes));
}

}  // namespace gi::testing::fault
