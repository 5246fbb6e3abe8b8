#include "hostkit/TranscriptWatcher.h"

#include <vector>

#include "hostkit/ChatRoom.h"

namespace gi::hostkit {

using platform::Hwnd;

TranscriptWatcher::TranscriptWatcher(platform::WindowSystem& windows, platform::EventLoop& loop)
    : windows_(windows), loop_(loop) {}

TranscriptWatcher::~TranscriptWatcher() {
    if (timer_) loop_.StopTimer(timer_);
    for (auto& [id, s] : subscribers_) s->active = false;
}

TranscriptWatcher::ListenerId TranscriptWatcher::Listen(Listener listener) {
    if (!timer_) {
        timer_ = loop_.StartTimer(kPollInterval, [this] { Tick(); });
        Refind(true);
        nextRefind_ = loop_.Now() + kRefindInterval;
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
        transcript_ = known_ = platform::kNoWindow;
        roomPresent_ = false;
        length_ = 0;
        head_.clear();
        diff_.Reset({});
    }
}

void TranscriptWatcher::Tick() {
    if (loop_.Now() >= nextRefind_) {
        nextRefind_ = loop_.Now() + kRefindInterval;
        Refind(false);
    } else if (transcript_) {
        Check();
    }
    DeliverAll();
}

void TranscriptWatcher::Check() {
    const int length = windows_.WindowTextLength(transcript_);
    if (length == length_) {
        if (auto tail = diff_.Settle()) Publish({*tail});
        return;
    }
    // An empty transcript may be a closed room: find the room again instead of trusting it.
    if (length == 0) {
        Refind(false);
        return;
    }
    ReadNow(length);
}

void TranscriptWatcher::Refind(bool baseline) {
    const Hwnd room = FindChatRoom(windows_);
    const Hwnd found = room ? windows_.FindWindowExA(room, 0, "RICHCNTL", nullptr) : platform::kNoWindow;
    const bool roomWasPresent = roomPresent_;
    roomPresent_ = found != platform::kNoWindow;
    transcript_ = found;
    if (!found) return;

    const int length = windows_.WindowTextLength(found);
    if (found == known_ && !baseline) {
        if (length != length_ || windows_.ReadWindowTextHead(found, kHeadChars) != head_)
            ReadNow(length);
        else if (auto tail = diff_.Settle())
            Publish({*tail});
        return;
    }
    // The length is asked before the text: a line that arrives in between shows at the next look.
    known_ = found;
    length_ = length;
    std::string text = windows_.ReadWindowText(found);
    head_ = windows_.ReadWindowTextHead(found, kHeadChars);
    if (baseline || roomWasPresent) {
        diff_.Reset(std::move(text));
    } else {
        diff_.Reset({});
        Publish(diff_.Update(std::move(text)));
    }
}

void TranscriptWatcher::ReadNow(int length) {
    length_ = length;
    std::string text = windows_.ReadWindowText(transcript_);
    head_ = windows_.ReadWindowTextHead(transcript_, kHeadChars);
    Publish(diff_.Update(std::move(text)));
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
    for (auto& [id, s] : subscribers_) all.push_back(s);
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

}  // namespace gi::hostkit
