#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "host/TranscriptDiff.h"
#include "platform/EventLoop.h"
#include "platform/WindowSystem.h"

namespace gi::host {

// Watches the transcript of the host's front-most chat room and hands each new chat line to
// every listener, in order, on the user-interface thread. One watcher serves all the chat
// scanners of the program, so the host is asked once however many windows listen.
//
// While anyone listens it looks at the transcript's length (one call). The host tells nobody
// that a line arrived, so the looks are the price of seeing lines at once; they come every
// kPollInterval while the room talks and every kQuietPollInterval once it has been quiet for
// kQuietAfter, which halves their number in an idle room and keeps a line's wait under a
// quarter of a second. Every kHeadInterval a look also compares the start of the text, which
// catches a line added while another was trimmed to the same total length.
//
// The room is found afresh (a walk over the host's windows) only when something may have
// changed it: at the next look after a window anywhere was created, destroyed, shown, hidden
// or given the keyboard (WindowSystem::WindowChanges, which the platform counts from events;
// a room brought to the front takes the keyboard), when the transcript seems to have emptied or
// gone (a closed room), and once every kRefindInterval in case a change went unreported.
//
// Which lines count as new:
// - lines already in the transcript when the first listener arrives, or when the front-most
//   room changes to another that was open already, are not (they were said before);
// - when a room appears after a look that found none, all its lines are (the room is new);
// - the room that was watched coming back with its transcript is compared with what was seen.
// Lines without the "<name>:" TAB form (the host's own notices) are never reported.
//
// A transcript that grew is read by its end alone where the box allows it: from a display line
// a little before the end the last read reached (ReadWindowTextLines), so a new line costs the
// same in a room of a hundred lines or of a million. What was read must line up: its start is
// what the last read saw there, the length comes out as the box says, and the start of the text
// is as it was (nothing trimmed). Otherwise, and when the text got shorter, the whole text is
// read, as it is at the first look.
//
// A look the host did not answer changes nothing, so no line is lost or reported twice, and the
// lines said meanwhile are reported at the first look after the hang. Until a look is answered
// again, each look is just the length call, which the seam refuses at once while the host is
// counted as not answering: a hang costs the program one call's bound in all, however many
// looks fall into it.
class TranscriptWatcher {
public:
    using Listener = std::function<void(const std::string& screenName, const std::string& whatSaid)>;
    using ListenerId = std::uint64_t;

    static constexpr platform::Millis kPollInterval = 100;
    static constexpr platform::Millis kQuietPollInterval = 200;
    static constexpr platform::Millis kQuietAfter = 1000;
    static constexpr platform::Millis kHeadInterval = 1000;
    static constexpr platform::Millis kRefindInterval = 60'000;
    // How much of the text the head look compares.
    static constexpr int kHeadChars = 64;
    // Display lines read again before the end the last read reached, so that a read of the end
    // starts with lines already seen (the last one may have been unfinished).
    static constexpr int kTailLines = 2;

    TranscriptWatcher(platform::WindowSystem& windows, platform::EventLoop& loop);
    ~TranscriptWatcher();
    TranscriptWatcher(const TranscriptWatcher&) = delete;
    TranscriptWatcher& operator=(const TranscriptWatcher&) = delete;

    // From now on `listener` gets every line that reaches the transcript, and no line from
    // before. Lines that other listeners are still owed are handed to them as a separate event.
    ListenerId Listen(Listener listener);
    // No further line reaches that listener, not even one already found.
    void Forget(ListenerId id);

    bool Watching() const { return timer_ != 0; }
    // The transcript being watched, or 0.
    platform::Hwnd Transcript() const { return transcript_; }

private:
    // A walk the host did not answer is tried again after this.
    static constexpr platform::Millis kRetryInterval = 1000;

    struct Subscriber {
        Listener listener;
        std::deque<ChatMessage> queue;
        bool delivering = false;
        bool active = true;
    };

    // The text and its head, read together.
    struct Whole {
        std::string text;
        std::string head;
    };

    void Tick();
    void Check();
    // False when the host did not answer: the walk is still to be made.
    bool Refind(bool baseline);
    // The look at the watched transcript, whose length was just read: its text is read when
    // the length or (when `headDue`) the head changed; otherwise a last line that has settled
    // is published. False when the host did not answer.
    bool Look(int length, bool headDue);
    // Reads the whole text and publishes its new lines; false when the host did not answer.
    bool ReadNow(int length);
    // Reads the end of the text from tail_ and publishes its new lines, or reads the whole text
    // when the end does not line up; false when the host did not answer.
    bool ReadTail(int length);
    // After a whole read of `length`: where the next read of the end begins.
    void Anchor(int length);
    platform::HostReply<Whole> ReadWhole(platform::Hwnd transcript);
    // What a read that was answered leaves to compare the next looks with.
    void Took(int length, std::string head);
    // Notes a call to the watched transcript the host did not answer; returns false, the look's
    // result.
    bool NotAnswered();
    // Looks often while lines arrive, seldom once the room is quiet.
    void Pace();
    void StartLooking(platform::Millis interval);
    void Publish(const std::vector<std::string>& lines);
    void DeliverAll();
    static void Deliver(const std::shared_ptr<Subscriber>& s);

    platform::WindowSystem& windows_;
    platform::EventLoop& loop_;
    platform::TimerId timer_ = 0;
    platform::Millis interval_ = 0;
    platform::Millis nextRefind_ = 0;
    platform::Millis nextHead_ = 0;
    platform::Millis lastActivity_ = 0;  // when the transcript last changed, or the watch began
    std::uint64_t changesSeen_ = 0;      // WindowChanges() at the last walk that was started
    bool refindDue_ = false;             // a window changed since the last walk
    platform::Hwnd transcript_ = platform::kNoWindow;  // watched now; 0 when no room is open
    platform::Hwnd known_ = platform::kNoWindow;       // the transcript `diff_` describes
    bool roomPresent_ = false;
    bool baselinePending_ = false;  // the first look is still to be made
    bool hostSilent_ = false;       // the last call to the watched transcript was not answered
    int length_ = 0;
    std::string head_;
    TranscriptDiff diff_;
    // Where the end of the text is read from: display line `line` of the box begins at byte
    // `from` of diff_.Text(), and the text before it is `before` long as the box counts.
    struct Tail {
        bool known = false;
        int line = 0;
        std::size_t from = 0;
        int before = 0;
    };
    Tail tail_;
    ListenerId nextId_ = 1;
    std::map<ListenerId, std::shared_ptr<Subscriber>> subscribers_;
    // Tasks posted to the loop check it, so a watcher destroyed first is left alone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace gi::host
