#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "away/AwayAccount.h"
#include "host/ChatRoom.h"
#include "platform/EventLoop.h"
#include "platform/Timer.h"
#include "platform/WindowSystem.h"

namespace gi::away {

// The one way into the room: every line the program says in its user's name (an idler's, the
// start announcement, the AFK machine's, an answer to someone) goes through it, so that nothing
// others type can make the program flood the room. It paces the lines as IRC bouncers do: at
// most kBurst at once, then one each kRefill (a token bucket on the event loop's clock). A line
// that finds no token waits, in order behind those before it, and goes out later from a timer,
// once; the caller is never held in a wait for it. Each line goes out as away::SendToRoom sends
// one: the person's half-typed text put back around it, a host that does not answer or a room
// that closed meanwhile handled there.
//
// Answers to a person (a "/msg" confirmation, Request Idle's answer) are bounded besides: a
// person is answered for at most kAnswersPerWindow of their lines in any kAnswerWindow; one who
// goes over floods, and is not answered again until kQuiet passes without such a flood from
// them (names compared as screen names compare). Every line of theirs is still the caller's to
// collect; the account gets one row per flood when it ends. An answer that could not go out
// within kAnswerWindow of the line it answers is not sent, and the account tells it, as it tells
// an answer the host did not take or that found no room. The
// program's own lines are never dropped here: they only wait.
//
// The timer runs only while lines wait, or a flood is open: idle, the way costs nothing.
class RoomWay {
public:
    static constexpr int kBurst = 4;
    static constexpr platform::Millis kRefill = 1000;
    static constexpr int kAnswersPerWindow = 3;
    static constexpr platform::Millis kAnswerWindow = 60'000;
    static constexpr platform::Millis kQuiet = 5 * 60'000;

    // What a line answers, when it answers someone.
    enum class Answers {
        kMessage,  // a "/msg" line left for the away user
        kRequest,  // a line that fits Request Idle's response
    };

    // What became of a line: Sent, NoRoom and NotAnswered as host::ChatSend tells them, or
    // Waiting (it will be told to `done` when it went out).
    enum class Outcome { kSent, kNoRoom, kNotAnswered, kWaiting };
    using Done = std::function<void(host::Delivery)>;

    RoomWay(platform::WindowSystem& windows, platform::EventLoop& loop, AwayAccount& account);
    RoomWay(const RoomWay&) = delete;
    RoomWay& operator=(const RoomWay&) = delete;

    // A line of the program's own. `done` hears its delivery once it went out: at once (before
    // Send returns) or later, from the timer. Never dropped by the pace.
    Outcome Send(std::string_view line, Done done = {});

    // `who`'s line, heard now, asks for an answer: true when it may be answered (the per-person
    // bound), false when they flood. Ask once per line heard, before answering it.
    bool MayAnswer(const std::string& who, Answers what);

    // Lines that answer `who`'s line heard at `heard` (the loop's clock), sent in order behind
    // whatever waits. A line whose turn comes later than kAnswerWindow after `heard` is not sent.
    // `confirm`: the lines confirm a message already in the account; if they have to wait, the
    // journal knows it until they went out, so that a program killed meanwhile tells on its next
    // start which confirmations it owed.
    Outcome Answer(const std::string& who, platform::Millis heard, std::vector<std::string> lines, bool confirm);

    // Floods still open are told in the account now (the away session stops).
    void CloseFloods();

    // State, for the windows' tests and the simulation's checkers.
    std::size_t Waiting() const { return queue_.size(); }
    bool Ticking() const { return paceTimer_.Enabled() || quietTimer_.Enabled(); }
    int Tokens();

private:
    struct Line {
        std::string text;
        Done done;
        bool answer = false;
        std::string who;  // an answer's person
        platform::Millis heard = 0;
        bool confirm = false;  // a confirmation whose waiting is in the journal
        bool last = false;     // the last line of its answer
        std::uint64_t answerId = 0;
        Outcome* outcome = nullptr;  // the caller's, while it is still in Send or Answer
    };
    struct Heard {
        platform::Millis at;
        Answers what;
        bool answered;
    };
    struct Person {
        std::string name;          // as last seen
        std::deque<Heard> recent;  // their lines within kAnswerWindow
        bool flooding = false;
        platform::Millis lastFlood = 0;  // the latest line that came with more than the bound
        platform::Millis firstLine = 0, lastLine = 0;
        int messages = 0, requests = 0, answered = 0;
    };

    void Refill(platform::Millis now);
    bool Late(const Line& line, platform::Millis now) const;
    void Drop(Line& line);
    void Drain();
    void Arm();
    void EndFlood(Person& person);
    void ArmQuiet();
    void OnQuiet();
    void TellNotSent();
    Outcome Push(std::vector<Line> lines);

    platform::WindowSystem& windows_;
    platform::EventLoop& loop_;
    AwayAccount& account_;
    std::deque<Line> queue_;
    int tokens_ = kBurst;
    platform::Millis refillFrom_ = 0;
    bool going_ = false;
    platform::Timer paceTimer_;
    platform::Timer quietTimer_;
    std::map<std::string, Person> people_;
    std::uint64_t nextAnswer_ = 1;
    std::uint64_t droppedAnswer_ = 0;  // the latest answer of which a line was dropped late
    // Answers not sent in this pass, and their people: too late, the host did not take them, or
    // no room was open.
    struct NotSent {
        std::uint64_t lastAnswer = 0;
        int count = 0;
        std::vector<std::string> who;
        void Add(const Line& line);
    };
    NotSent late_, unanswered_, noRoom_;
};

}  // namespace gi::away
