#include "away/AwaySession.h"

#include <utility>

#include "away/AwaySummary.h"
#include "away/RoomRules.h"
#include "host/ChatLine.h"
#include "host/ImConversation.h"
#include "files/ProfileString.h"
#include "platform/CrashReport.h"

namespace gi::away {

namespace {

// The reply timer runs as often as the timer service allows; the responder says when it may nap.
constexpr platform::Millis kEveryTick = 1;
constexpr platform::Millis kMinute = 60'000;
using files::SettingId;

}  // namespace

AwaySession::AwaySession(platform::Platform& platform, host::TranscriptWatcher& watcher, files::KeptSettings& kept)
    : platform_(platform),
      journal_(platform.files, AwayJournal::PathIn(platform.files).path),
      account_(platform.loop, journal_),
      room_(platform.windows, platform.loop, account_),
      kept_(kept),
      scanner_(watcher),
      // The reason is read each time a reply is typed: an edit counts at once.
      responder_(platform, [this] { return ReasonNow(); }),
      replyTimer_(platform.loop, kEveryTick),
      watch_(platform, {.start = [this] { Begin(true); },
                        .back = [this] { Back(); },
                        .minutes = [this] { return ReadAwayMinutes(); }}) {
    // What was kept of earlier runs is there before anything can add to it.
    account_.Load();
    // The answers an earlier run gave (a kill forgets them) still count for the period.
    const platform::WallTime now = platform.loop.WallClock();
    for (const AwayRow& row : account_.Rows())
        if (row.kind == AwayKind::kConversationAnswered)
            responder_.AnsweredBefore(row.who, (now.utcSeconds - row.when.utcSeconds) * 1000);
    account_.on_row = [this](const AwayRow& row) { Publish({AwayEvent::Kind::kRow, &row}); };
    responder_.SetPeriod(static_cast<platform::Millis>(ReplyPeriodMinutes()) * kMinute);
    responder_.on_report = [this](const ImResponder::Report& report) { OnReport(report); };
    scanner_.on_chat_msg = [this](const std::string& who, const std::string& said) { OnChatLine(who, said); };
    replyTimer_.on_timer = [this] { OnReplyTick(); };
    watch_.SetArmed(StartsByItself());
}

AwaySession::ListenerId AwaySession::Listen(std::function<void(const AwayEvent&)> listener) {
    const ListenerId id = nextListener_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void AwaySession::Unlisten(ListenerId id) { listeners_.erase(id); }

void AwaySession::Publish(const AwayEvent& event) {
    // A listener may stop listening, or another start, while it hears the event.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners)
        if (listeners_.count(id)) listener(event);
}

const std::string& AwaySession::Reason() const { return kept_.Text(SettingId::AfkReason); }
bool AwaySession::RespondsToIms() const { return kept_.Flag(SettingId::AfkRespond); }
int AwaySession::ReplyPeriodMinutes() const { return kept_.Minutes(SettingId::AfkReplyPeriod); }
bool AwaySession::StartsByItself() const { return kept_.Flag(SettingId::AwayStart); }
int AwaySession::AwayMinutes() const { return kept_.Minutes(SettingId::AwayMinutes); }
bool AwaySession::KeepsNamedLines() const { return kept_.Flag(SettingId::AfkNamedLines); }

std::string AwaySession::ReasonNow() const { return binding_.reason ? binding_.reason() : Reason(); }

void AwaySession::Send(std::string_view body) { room_.Send(host::StyledChatLine(body)); }

void AwaySession::SetSummary(std::string summary) {
    if (summary == summary_) return;
    summary_ = std::move(summary);
    Publish({AwayEvent::Kind::kSummary});
}

void AwaySession::Start() {
    // The person is here: whatever summary a start by itself left is theirs to have read.
    const bool wasRunning = Running();
    watch_.StartedByHand();
    SetSummary("");
    Begin(false, wasRunning);
}

void AwaySession::Begin(bool byItself, bool wasRunning) {
    platform::NoteStep({byItself ? "away started by itself" : "away started by hand"});
    if (byItself) {
        SetSummary(StartedByItselfSummary(watch_.Minutes()));
        Publish({AwayEvent::Kind::kSettings});
    }
    // The row first: the room hears of the absence only once the account holds it.
    if (byItself)
        account_.StartedByItself(watch_.Minutes());
    else
        account_.StartedByHand();
    ReadPeriod();
    KeepSettings();
    const std::string handle = files::ReadUserHandle(platform_.profile, platform_.codec);
    Send(host::HeadingBody("Gryvël AFK Machine"));
    Send(">" + std::string(host::kFollowOrnament) + " " + handle + " is AFK because");
    Send(">Type /msg and a short message to leave " + handle + " a message");
    scanner_.StartScan();
    if (RespondsToIms()) replyTimer_.SetEnabled(true);
    // Start pressed again on a running machine announces it again; the time away began before.
    if (!wasRunning) since_ = platform_.loop.WallClock();
    Publish({AwayEvent::Kind::kRunning});
}

void AwaySession::Stop() {
    platform::NoteStep({"away stopped"});
    // The summary is there before the machine is seen stopped.
    if (watch_.StartedByItself()) SetSummary(AwaySummary(account_.Rows(), KeepsNamedLines()));
    watch_.Stopped();
    account_.Stopped();
    room_.CloseFloods();
    Send(host::HeadingBody("Gryvël AFK Machine Off"));
    scanner_.StopScan();
    replyTimer_.SetEnabled(false);
    Publish({AwayEvent::Kind::kRunning});
}

void AwaySession::Back() {
    Stop();
    Publish({AwayEvent::Kind::kBack});
}

bool AwaySession::Clear() {
    if (!account_.Clear()) return false;
    Publish({AwayEvent::Kind::kCleared});
    return true;
}

void AwaySession::SetRespondToIms(bool respond) {
    // Ticked or not is kept at once, with what the window holds: it is a choice, not typing
    // under way.
    Keep(respond);
    // Unticking never stops replies that began: only Stop does.
    if (respond && Running()) replyTimer_.SetEnabled(true);
}

void AwaySession::SetStartByItself(bool start) {
    const auto stored = kept_.Write(platform_, SettingId::AwayStart, start);
    // Not remembered for the next run, but in use in this one: the person is told why.
    if (!stored.ok) SetSummary("Not kept for the next start: " + stored.reason);
    KeepAwayMinutes(TypedAwayMinutes());
    // The box shows the number in use once it is ticked or unticked: whatever was typed there.
    Publish({AwayEvent::Kind::kSettings});
    watch_.SetArmed(start);
}

void AwaySession::SetKeepNamedLines(bool keep) { (void)kept_.Write(platform_, SettingId::AfkNamedLines, keep); }

void AwaySession::KeepSettings() { Keep(RespondsToIms()); }

void AwaySession::Keep(bool respond) {
    // A store that fails is not told: the machine runs with what is on the window, and only the
    // next run will not show it (as with the idlers' boxes). In this order, as earlier versions
    // wrote them.
    (void)kept_.Write(platform_, SettingId::AfkReason, ReasonNow());
    (void)kept_.Write(platform_, SettingId::AfkRespond, respond);
    (void)kept_.Write(platform_, SettingId::AfkReplyPeriod, ReplyPeriodMinutes());
}

void AwaySession::KeepAwayMinutes(int minutes) {
    const auto stored = kept_.Write(platform_, SettingId::AwayMinutes, minutes);
    // Not remembered for the next run, but in use in this one: the person is told why.
    if (!stored.ok) SetSummary("Not kept for the next start: " + stored.reason);
}

bool AwaySession::ReadPeriod() {
    const int kept = ReplyPeriodMinutes();
    const int typed = binding_.replyPeriod
                          ? files::MinutesFromText(binding_.replyPeriod(), SettingId::AfkReplyPeriod, kept)
                          : kept;
    responder_.SetPeriod(static_cast<platform::Millis>(typed) * kMinute);
    if (typed == kept) return false;
    (void)kept_.Write(platform_, SettingId::AfkReplyPeriod, typed);
    return true;
}

int AwaySession::TypedAwayMinutes() const {
    if (!binding_.awayMinutes) return AwayMinutes();
    return files::MinutesFromText(binding_.awayMinutes(), SettingId::AwayMinutes, AwayMinutes());
}

int AwaySession::ReadAwayMinutes() {
    const int typed = TypedAwayMinutes();
    if (typed != AwayMinutes()) KeepAwayMinutes(typed);
    return typed;
}

void AwaySession::OnChatLine(const std::string& who, const std::string& said) {
    if (IsAwayMessage(said)) {
        // On disk before anyone is told it was added: a crash after the confirmation loses
        // nothing. A row the journal refused is still shown, with the account's note; the
        // machine goes on.
        const platform::Millis heard = platform_.loop.Now();
        const bool answer = room_.MayAnswer(who, RoomWay::Answers::kMessage);
        account_.MessageCollected(who, said);
        if (answer)
            room_.Answer(who, heard,
                         {host::StyledChatLine(host::kCreditBanner),
                          host::StyledChatLine(host::FollowBody(who + " your message was added"))},
                         true);
        return;
    }
    // Another program's line (or another copy's) names no one: it only repeats what it was given.
    if (!KeepsNamedLines() || IsAutomaticLine(said)) return;
    // The handle is read afresh, as every user of it does; the user's own lines (the program's
    // among them) name nobody else.
    const std::string handle = files::ReadUserHandle(platform_.profile, platform_.codec);
    if (host::ScreenNameKey(who) == host::ScreenNameKey(handle)) return;
    if (NamesHandle(said, handle)) account_.NamedYou(who, said);
}

void AwaySession::OnReplyTick() {
    ReadPeriod();
    if (const platform::Millis nap = responder_.Tick()) replyTimer_.Sleep(nap);
}

void AwaySession::OnReport(const ImResponder::Report& report) {
    switch (report.kind) {
        case AwayKind::kConversationAnswered: account_.ConversationAnswered(report.who, report.firstLine); return;
        case AwayKind::kConversationLeftOpen: account_.ConversationLeftOpen(report.who, report.why); return;
        case AwayKind::kTypedTextMayBeLost: account_.TypedTextMayBeLost(report.who, report.typed); return;
        default: return;  // the responder reports no other kind
    }
}

}  // namespace gi::away
