#include "host/TranscriptWatcher.h"

#include <algorithm>
#include <vector>

#include "host/ChatRoom.h"
#include "host/HostNames.h"

namespace gi::host {

using platform::Hwnd;

TranscriptWatcher::TranscriptWatcher(platform::WindowSystem& windows, platform::EventLoop& loop)
    : windows_(windows), loop_(loop) {}

TranscriptWatcher::~TranscriptWatcher() {
    if (timer_) loop_.StopTimer(timer_);
    for (auto& [id, s] : subscribers_) s->active = false;
}

TranscriptWatcher::ListenerId TranscriptWatcher::Listen(Listener listener) {
    if (!timer_) {
        StartLooking(kPollInterval);
        lastActivity_ = loop_.Now();
        changesSeen_ = windows_.WindowChanges();
        nextRefind_ = loop_.Now() + (Refind(true) ? kRefindInterval : kRetryInterval);
        nextHead_ = loop_.Now() + kHeadInterval;
    } else {
        // Lines that came in since the last look belong to the listeners already there.
        if (transcript_) Check();
        std::weak_ptr<int> alive = alive_;
        loop_.Post([this, alive] {
            if (!alive.expired()) DeliverAll();
        });
    }
    const ListenerId id = nextId_++;
    auto s = std::make_shared<Subscriber>();
    s->listener = std::move(listener);
    subscribers_.emplace(id, std::move(s));
    return id;
}

void TranscriptWatcher::Forget(ListenerId id) {
    const auto it = subscribers_.find(id);
    if (it == subscribers_.end()) return;
    it->second->active = false;
    it->second->queue.clear();
    subscribers_.erase(it);
    if (subscribers_.empty() && timer_) {
        loop_.StopTimer(timer_);
        timer_ = 0;
        interval_ = 0;
        refindDue_ = false;
        transcript_ = known_ = platform::kNoWindow;
        roomPresent_ = false;
        baselinePending_ = false;
        hostSilent_ = false;
        length_ = 0;
        head_.clear();
        diff_.Reset({});
        tail_ = {};
    }
}

void TranscriptWatcher::StartLooking(platform::Millis interval) {
    if (timer_ && interval == interval_) return;
    if (timer_) loop_.StopTimer(timer_);
    interval_ = interval;
    timer_ = loop_.StartTimer(interval, [this] { Tick(); });
}

void TranscriptWatcher::Pace() {
    if (!timer_) return;  // the last listener left during the look
    StartLooking(loop_.Now() - lastActivity_ >= kQuietAfter ? kQuietPollInterval : kPollInterval);
}

void TranscriptWatcher::Tick() {
    // A host that did not answer is asked for the length alone until it answers again: a walk
    // or a read would be refused too, and a look it did not answer leaves the watch as it was.
    if (transcript_ && hostSilent_) {
        if (!windows_.WindowTextLength(transcript_).Answered()) {
            DeliverAll();
            return;
        }
        hostSilent_ = false;
    }
    // Read before the walk: a window that changes during it is walked for again.
    const std::uint64_t changes = windows_.WindowChanges();
    if (changes != changesSeen_) {
        changesSeen_ = changes;
        refindDue_ = true;
    }
    const platform::Millis now = loop_.Now();
    if (refindDue_ || now >= nextRefind_) {
        // A walk the host did not answer is made again a little later, not at every look.
        refindDue_ = false;
        nextRefind_ = now + (Refind(false) ? kRefindInterval : kRetryInterval);
    } else if (transcript_) {
        Check();
    }
    Pace();
    DeliverAll();
}

void TranscriptWatcher::Check() {
    const auto length = windows_.WindowTextLength(transcript_);
    if (!length.Answered()) {  // the same look again once it answers
        NotAnswered();
        return;
    }
    // An empty transcript may be a closed room: find the room again instead of trusting it.
    if (*length == 0 && *length != length_) {
        if (!Refind(false)) nextRefind_ = std::min(nextRefind_, loop_.Now() + kRetryInterval);
        return;
    }
    Look(*length, loop_.Now() >= nextHead_);
}

bool TranscriptWatcher::Look(int length, bool headDue) {
    if (length > length_ && tail_.known) return ReadTail(length);
    if (length != length_) return ReadNow(length);
    if (headDue) {
        const auto head = windows_.ReadWindowTextHead(transcript_, kHeadChars);
        if (!head.Answered()) return NotAnswered();
        nextHead_ = loop_.Now() + kHeadInterval;
        if (*head != head_) return ReadNow(length);
    }
    if (auto tail = diff_.Settle()) Publish({*tail});
    return true;
}

bool TranscriptWatcher::Refind(bool baseline) {
    // A first look that the host did not answer is still the first: what is in the transcript
    // then was said before the listener came.
    baseline = baseline || baselinePending_;
    baselinePending_ = baseline;
    const Hwnd room = FindChatRoom(windows_);
    const Hwnd found = room ? windows_.FindWindowExA(room, 0, names::kRichText, nullptr) : platform::kNoWindow;
    if (!found) {
        roomPresent_ = false;
        transcript_ = platform::kNoWindow;
        baselinePending_ = false;
        return true;
    }
    // Finding needs no answer from the host; reading does. A look the host did not answer
    // changes nothing, so the next look after the hang starts from what was seen before it.
    const auto length = windows_.WindowTextLength(found);
    if (!length.Answered()) return NotAnswered();
    const bool roomWasPresent = roomPresent_;

    if (found == known_ && !baseline) {
        roomPresent_ = true;
        transcript_ = found;
        return Look(*length, true);
    }
    // The length is asked before the text: a line that arrives in between shows at the next look.
    auto read = ReadWhole(found);
    if (!read.Answered()) return NotAnswered();
    auto [text, head] = *std::move(read);
    roomPresent_ = true;
    transcript_ = found;
    baselinePending_ = false;
    known_ = found;
    Took(*length, std::move(head));
    if (baseline || roomWasPresent) {
        diff_.Reset(std::move(text));
    } else {
        diff_.Reset({});
        Publish(diff_.Update(std::move(text)));
    }
    Anchor(*length);
    return true;
}

bool TranscriptWatcher::ReadNow(int length) {
    auto read = ReadWhole(transcript_);
    if (!read.Answered()) return NotAnswered();
    auto [text, head] = *std::move(read);
    Took(length, std::move(head));
    Publish(diff_.Update(std::move(text)));
    Anchor(length);
    return true;
}

void TranscriptWatcher::Anchor(int length) {
    tail_ = {};
    const auto lines = windows_.ReadWindowTextLines(transcript_, -kTailLines);
    if (!lines.Answered()) {
        // What was read stands; the next looks ask for the length alone until the host answers.
        (void)NotAnswered();
        return;
    }
    if (!lines->read || lines->lines.empty()) return;
    std::string end;
    int units = 0;
    for (const auto& line : lines->lines) {
        end += line.text;
        units += line.length;
    }
    // A line that came between the two reads: the next read is a whole one.
    const std::string& text = diff_.Text();
    if (!text.ends_with(end) || units > length) return;
    tail_ = {true, lines->first, text.size() - end.size(), length - units};
}

bool TranscriptWatcher::ReadTail(int length) {
    auto head = windows_.ReadWindowTextHead(transcript_, kHeadChars);
    if (!head.Answered()) return NotAnswered();
    // Trimmed at the top; a text shorter than the head then has more of it now.
    if (!head->starts_with(head_)) return ReadNow(length);
    auto lines = windows_.ReadWindowTextLines(transcript_, tail_.line);
    if (!lines.Answered()) return NotAnswered();
    std::string end;
    int units = 0;
    for (const auto& line : lines->lines) {
        end += line.text;
        units += line.length;
    }
    const std::string_view seen = std::string_view(diff_.Text()).substr(tail_.from);
    if (!lines->read || lines->first != tail_.line || !end.starts_with(seen) || tail_.before + units != length)
        return ReadNow(length);
    Took(length, *std::move(head));
    Publish(diff_.UpdateTail(tail_.from, end));
    // The next read begins a few lines before this one's end.
    const std::size_t skip = lines->lines.size() - std::min<std::size_t>(kTailLines, lines->lines.size());
    for (std::size_t i = 0; i < skip; ++i) {
        tail_.from += lines->lines[i].text.size();
        tail_.before += lines->lines[i].length;
    }
    tail_.line += static_cast<int>(skip);
    return true;
}

platform::HostReply<TranscriptWatcher::Whole> TranscriptWatcher::ReadWhole(Hwnd transcript) {
    using Read = platform::HostReply<Whole>;
    auto text = windows_.ReadWindowText(transcript);
    if (!text.Answered()) return Read::NoAnswer();
    auto head = windows_.ReadWindowTextHead(transcript, kHeadChars);
    if (!head.Answered()) return Read::NoAnswer();
    return Read::Answer({*std::move(text), *std::move(head)});
}

bool TranscriptWatcher::NotAnswered() {
    hostSilent_ = true;
    return false;
}

void TranscriptWatcher::Took(int length, std::string head) {
    length_ = length;
    head_ = std::move(head);
    nextHead_ = loop_.Now() + kHeadInterval;
    lastActivity_ = loop_.Now();
}

void TranscriptWatcher::Publish(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        auto message = ParseChatLine(line);
        if (!message) continue;
        for (auto& [id, s] : subscribers_)
            if (s->active) s->queue.push_back(*message);
    }
}

void TranscriptWatcher::DeliverAll() {
    // A listener may start or stop listeners, or wait and so let this run again inside it.
    std::vector<std::shared_ptr<Subscriber>> all;
    std::size_t waiting = 0;
    for (auto& [id, s] : subscribers_) {
        all.push_back(s);
        waiting += !s->queue.empty() && !s->delivering;
    }
    // A listener that waits inside its handler (a pause before an answer) must not hold up the
    // ones after it until the next look: the loop that runs inside its wait hands them theirs.
    if (waiting > 1) {
        std::weak_ptr<int> alive = alive_;
        loop_.Post([this, alive] {
            if (!alive.expired()) DeliverAll();
        });
    }
    for (auto& s : all) Deliver(s);
}

void TranscriptWatcher::Deliver(const std::shared_ptr<Subscriber>& s) {
    // A listener that waits inside its handler gets its later lines after it returns, in order.
    if (s->delivering) return;
    s->delivering = true;
    while (s->active && !s->queue.empty()) {
        const ChatMessage m = std::move(s->queue.front());
        s->queue.pop_front();
        if (s->listener) s->listener(m.screenName, m.whatSaid);
    }
    s->delivering = false;
}

}  // namespace gi::host
