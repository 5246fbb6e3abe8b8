#include "away/RoomWay.h"

#include <algorithm>
#include <utility>

#include "away/RoomSend.h"
#include "host/ImConversation.h"

namespace gi::away {

namespace {

RoomWay::Outcome OutcomeOf(host::Delivery d) {
    switch (d) {
        case host::Delivery::Sent: return RoomWay::Outcome::kSent;
        case host::Delivery::NoRoom: return RoomWay::Outcome::kNoRoom;
        case host::Delivery::NotAnswered: return RoomWay::Outcome::kNotAnswered;
    }
    return RoomWay::Outcome::kNotAnswered;
}

// A people's map that never stops growing would be a cost a stream of new names could set.
constexpr std::size_t kPeopleSwept = 256;

std::string Were(int n, const char* done) {
    if (n == 0) return std::string("none was ") + done;
    return std::to_string(n) + (n == 1 ? " was " : " were ") + done;
}

std::string FloodText(int messages, int requests, int answered, platform::Millis span) {
    const platform::Millis minutes = (span + 59'999) / 60'000;
    const std::string during = minutes <= 1 ? "in a minute" : "in " + std::to_string(minutes) + " minutes";
    if (requests == 0)
        return "left " + std::to_string(messages) + " messages " + during + ": " + Were(answered, "confirmed in the room");
    const std::string times = std::to_string(requests) + (requests == 1 ? " time " : " times ");
    if (messages == 0) return "answered the request " + times + during + ": " + Were(answered, "answered in the room");
    return "left " + std::to_string(messages) + " messages and answered the request " + times + during + ": " +
           Were(answered, "answered in the room");
}

}  // namespace

RoomWay::RoomWay(platform::WindowSystem& windows, platform::EventLoop& loop, AwayAccount& account)
    : windows_(windows), loop_(loop), account_(account), refillFrom_(loop.Now()), paceTimer_(loop, kRefill),
      quietTimer_(loop, kQuiet) {
    paceTimer_.on_timer = [this] {
        paceTimer_.SetEnabled(false);
        Drain();
    };
    quietTimer_.on_timer = [this] { OnQuiet(); };
}

void RoomWay::Refill(platform::Millis now) {
    if (tokens_ >= kBurst) {
        refillFrom_ = now;
        return;
    }
    const platform::Millis gained = (now - refillFrom_) / kRefill;
    if (gained <= 0) return;
    tokens_ = static_cast<int>(std::min<platform::Millis>(kBurst, tokens_ + gained));
    refillFrom_ = tokens_ == kBurst ? now : refillFrom_ + gained * kRefill;
}

int RoomWay::Tokens() {
    Refill(loop_.Now());
    return tokens_;
}

RoomWay::Outcome RoomWay::Send(std::string_view line, Done done) {
    Line l;
    l.text = std::string(line);
    l.done = std::move(done);
    l.last = true;
    std::vector<Line> lines;
    lines.push_back(std::move(l));
    return Push(std::move(lines));
}

RoomWay::Outcome RoomWay::Answer(const std::string& who, platform::Millis heard, std::vector<std::string> texts,
                                 bool confirm) {
    if (texts.empty()) return Outcome::kSent;
    Refill(loop_.Now());
    const bool waits = going_ || !queue_.empty() || tokens_ < static_cast<int>(texts.size());
    // On disk before it waits: a program killed meanwhile owes the confirmation, and says so.
    if (waits && confirm) account_.AnswerWaits(who);
    const std::uint64_t id = nextAnswer_++;
    std::vector<Line> lines;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Line l;
        l.text = std::move(texts[i]);
        l.answer = true;
        l.who = who;
        l.heard = heard;
        l.confirm = waits && confirm;
        l.last = i + 1 == texts.size();
        l.answerId = id;
        lines.push_back(std::move(l));
    }
    return Push(std::move(lines));
}

RoomWay::Outcome RoomWay::Push(std::vector<Line> lines) {
    Outcome outcome = Outcome::kWaiting;
    lines.back().outcome = &outcome;
    for (Line& l : lines) queue_.push_back(std::move(l));
    Drain();
    // Still waiting: the line no longer reports to this call, which is returning.
    for (Line& l : queue_)
        if (l.outcome == &outcome) l.outcome = nullptr;
    return outcome;
}

bool RoomWay::Late(const Line& line, platform::Millis now) const {
    return line.answer && (line.answerId == droppedAnswer_ || now - line.heard > kAnswerWindow);
}

void RoomWay::NotSent::Add(const Line& line) {
    if (line.answerId == lastAnswer) return;
    lastAnswer = line.answerId;
    ++count;
    if (std::find(who.begin(), who.end(), line.who) == who.end()) who.push_back(line.who);
}

void RoomWay::Drop(Line& line) {
    droppedAnswer_ = line.answerId;
    late_.Add(line);
    if (line.confirm && line.last) account_.AnswerDone(line.who);
    if (line.outcome) *line.outcome = Outcome::kNotAnswered;
}

void RoomWay::Drain() {
    // One pass at a time: a line sent from inside another's sending waits its turn behind it.
    if (going_) return;
    going_ = true;
    while (!queue_.empty()) {
        const platform::Millis now = loop_.Now();
        if (Late(queue_.front(), now)) {
            Line l = std::move(queue_.front());
            queue_.pop_front();
            Drop(l);
            continue;
        }
        Refill(now);
        if (tokens_ <= 0) break;
        --tokens_;
        // Off the queue before it goes: whatever runs meanwhile never sends it again.
        Line l = std::move(queue_.front());
        queue_.pop_front();
        const host::Delivery delivery = SendToRoom(windows_, account_, l.text);
        if (l.confirm && l.last) account_.AnswerDone(l.who);
        if (l.answer && delivery == host::Delivery::NotAnswered) unanswered_.Add(l);
        if (l.answer && delivery == host::Delivery::NoRoom) noRoom_.Add(l);
        if (l.outcome) *l.outcome = OutcomeOf(delivery);
        if (l.done) l.done(delivery);
    }
    going_ = false;
    TellNotSent();
    Arm();
}

void RoomWay::TellNotSent() {
    const auto tell = [this](NotSent& n, const char* why) {
        if (n.count == 0) return;
        std::string names;
        for (const std::string& who : n.who) names += (names.empty() ? "" : ", ") + who;
        const int count = n.count;
        n.count = 0;
        n.who.clear();
        account_.AnswersNotSent(names, count, why);
    };
    tell(late_, "they could not go out within a minute of the line they answer");
    tell(unanswered_, "the host did not answer");
    tell(noRoom_, "no chat room was open");
}

void RoomWay::Arm() {
    paceTimer_.SetEnabled(false);
    if (queue_.empty()) return;
    const platform::Millis now = loop_.Now();
    Refill(now);
    const platform::Millis wait = tokens_ > 0 ? 1 : std::max<platform::Millis>(1, refillFrom_ + kRefill - now);
    paceTimer_.SetInterval(wait);
    paceTimer_.SetEnabled(true);
}

bool RoomWay::MayAnswer(const std::string& who, Answers what) {
    const platform::Millis now = loop_.Now();
    Person& p = people_[host::ScreenNameKey(who)];
    p.name = who;
    if (p.flooding && now - p.lastFlood >= kQuiet) EndFlood(p);
    while (!p.recent.empty() && now - p.recent.front().at >= kAnswerWindow) p.recent.pop_front();
    const bool over = p.recent.size() + 1 > static_cast<std::size_t>(kAnswersPerWindow);
    if (over) {
        if (!p.flooding) {
            // The flood counts the lines of the minute that made it, the answered among them.
            p.flooding = true;
            p.messages = p.requests = p.answered = 0;
            p.firstLine = p.recent.empty() ? now : p.recent.front().at;
            for (const Heard& h : p.recent) {
                (h.what == Answers::kMessage ? p.messages : p.requests) += 1;
                if (h.answered) ++p.answered;
            }
        }
        p.lastFlood = now;
    }
    if (p.flooding) {
        (what == Answers::kMessage ? p.messages : p.requests) += 1;
        p.lastLine = now;
    }
    const bool answer = !p.flooding;
    p.recent.push_back({now, what, answer});
    if (people_.size() > kPeopleSwept) {
        for (auto it = people_.begin(); it != people_.end();) {
            const Person& q = it->second;
            const bool quiet = !q.flooding && (q.recent.empty() || now - q.recent.back().at >= kAnswerWindow);
            it = quiet && &q != &p ? people_.erase(it) : std::next(it);
        }
    }
    ArmQuiet();
    return answer;
}

void RoomWay::EndFlood(Person& p) {
    p.flooding = false;
    account_.Flood(p.name, FloodText(p.messages, p.requests, p.answered, p.lastLine - p.firstLine));
    p.messages = p.requests = p.answered = 0;
}

void RoomWay::ArmQuiet() {
    platform::Millis first = -1;
    for (const auto& [key, p] : people_)
        if (p.flooding && (first < 0 || p.lastFlood < first)) first = p.lastFlood;
    quietTimer_.SetEnabled(false);
    if (first < 0) return;
    quietTimer_.SetInterval(std::max<platform::Millis>(1, first + kQuiet - loop_.Now()));
    quietTimer_.SetEnabled(true);
}

void RoomWay::OnQuiet() {
    const platform::Millis now = loop_.Now();
    for (auto& [key, p] : people_)
        if (p.flooding && now - p.lastFlood >= kQuiet) EndFlood(p);
    ArmQuiet();
}

void RoomWay::CloseFloods() {
    for (auto& [key, p] : people_)
        if (p.flooding) EndFlood(p);
    ArmQuiet();
}

}  // namespace gi::away
