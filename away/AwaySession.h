#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "away/AbsenceWatch.h"
#include "away/AwayEvent.h"
#include "platform/Timer.h"
#include "away/AwayAccount.h"
#include "away/AwayJournal.h"
#include "host/ChatScanner.h"
#include "away/ImResponder.h"
#include "away/RoomWay.h"
#include "files/KeptSettings.h"
#include "host/TranscriptWatcher.h"
#include "platform/Platform.h"

namespace gi::away {

// The person's side of being away, with no window in it: the program owns one from its start,
// and a window that shows it binds its boxes to it and draws from its account.
//
// Start (by hand, or by itself after the kept minutes without input) writes its row, then tells
// the room that the user is away, and from then on collects the room's "/msg " lines (each row
// on disk before the room hears it was added), keeps the lines that name the user when asked
// to, and, once "Respond to IMs" has been on while running, answers instant messages
// (ImResponder). Stop tells the room and ends all of it; the first input after a start
// by itself stops it too, and the summary then says what happened meanwhile.
//
// The settings are kept between runs; what a window has typed and not yet handed over is read
// through its binding each time it is needed (the reason at each reply, the period at each
// reply tick, the minutes at each look), so an edit counts at once, as the boxes promise.
class AwaySession {
public:
    // A window's boxes, read when the session needs what is typed in them.
    struct Binding {
        std::function<std::string()> reason;
        std::function<std::string()> replyPeriod;
        std::function<std::string()> awayMinutes;
    };
    using ListenerId = std::uint64_t;

    // `kept`: the program's settings, read at its start; the session's own are written through it.
    AwaySession(platform::Platform& platform, host::TranscriptWatcher& watcher, files::KeptSettings& kept);
    AwaySession(const AwaySession&) = delete;
    AwaySession& operator=(const AwaySession&) = delete;

    // Commands.
    void Start();
    void Stop();
    // Empties the account (the journal too); false, and nothing removed, when it could not be.
    bool Clear();
    // Ticked while running, replies begin at once; unticked, they go on until Stop.
    void SetRespondToIms(bool respond);
    void SetStartByItself(bool start);
    void SetKeepNamedLines(bool keep);
    // What the window typed is kept for the next run.
    void KeepSettings();
    void Bind(Binding binding) { binding_ = std::move(binding); }
    void Unbind() { binding_ = {}; }

    // State.
    // The settings in use (the kept ones, and what the window handed over since).
    const std::string& Reason() const;
    bool RespondsToIms() const;
    int ReplyPeriodMinutes() const;
    bool StartsByItself() const;
    int AwayMinutes() const;
    bool KeepsNamedLines() const;
    bool Running() const { return watch_.Running(); }
    bool StartedByItself() const { return watch_.StartedByItself(); }
    // When the running machine started (by hand or by itself); meaningless while it is stopped.
    platform::WallTime AwaySince() const { return since_; }
    bool Scanning() const { return scanner_.Scanning(); }
    bool Answering() const { return replyTimer_.Enabled(); }
    // True while a reply is between its sending and its window's close.
    bool Replying() const { return responder_.Replying(); }
    const std::string& Summary() const { return summary_; }
    AwayAccount& Account() { return account_; }
    const AwayAccount& Account() const { return account_; }
    // The one way into the room, the program's for every line it says there.
    RoomWay& Room() { return room_; }

    // What the session hears of the room (a bench taps it to time a line's way).
    host::ChatScanner& RoomScanner() { return scanner_; }

    ListenerId Listen(std::function<void(const AwayEvent&)> listener);
    void Unlisten(ListenerId id);

private:
    void Begin(bool byItself, bool wasRunning = false);
    void Back();
    void OnChatLine(const std::string& who, const std::string& said);
    void OnReplyTick();
    void OnReport(const ImResponder::Report& report);
    // The reason of the moment: what the window's box holds, or the kept one.
    std::string ReasonNow() const;
    // The period as typed (or kept); true when it changed.
    bool ReadPeriod();
    // The away minutes as typed (or kept); Read keeps a change at once.
    int TypedAwayMinutes() const;
    int ReadAwayMinutes();
    void KeepAwayMinutes(int minutes);
    // The reason, the tick and the period, as the window holds them.
    void Keep(bool respond);
    void SetSummary(std::string summary);
    void Send(std::string_view body);
    void Publish(const AwayEvent& event);

    platform::Platform& platform_;
    AwayJournal journal_;
    AwayAccount account_;
    RoomWay room_;
    files::KeptSettings& kept_;
    Binding binding_;
    host::ChatScanner scanner_;
    ImResponder responder_;
    platform::Timer replyTimer_;
    // After the settings it reads.
    AbsenceWatch watch_;
    std::string summary_;
    platform::WallTime since_;
    std::map<ListenerId, std::function<void(const AwayEvent&)>> listeners_;
    ListenerId nextListener_ = 1;
};

}  // namespace gi::away
