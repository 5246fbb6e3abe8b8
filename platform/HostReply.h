#pragma once
#include <cassert>
#include <utility>

namespace gi::platform {

// What a message to a window of another program gave: its reply, or "the host did not answer".
// A host that stopped answering gives the same 0, empty text and zero length as a window that
// answered with nothing, so the two must never be taken for each other: a call that was not
// answered says nothing about what the window holds, and a text it carried may never have
// arrived. Every call that waits on the host's thread returns one, so its word comes with the
// call and no caller has to ask afterwards. The compiler asks every caller to look at it.
//
// The value is reached through * and -> only for a call that was answered (a debug build stops
// on any other); a caller that has a stand-in for a call that was not answered says which, with
// value_or.
template <typename T>
class [[nodiscard]] HostReply {
public:
    static HostReply Answer(T value) { return HostReply(true, std::move(value)); }
    static HostReply NoAnswer() { return HostReply(false, T{}); }

    bool Answered() const { return answered_; }

    const T& operator*() const& {
        assert(answered_ && "the value of a call the host did not answer");
        return value_;
    }
    T&& operator*() && {
        assert(answered_ && "the value of a call the host did not answer");
        return std::move(value_);
    }
    const T* operator->() const {
        assert(answered_ && "the value of a call the host did not answer");
        return &value_;
    }
    T value_or(T fallback) const& { return answered_ ? value_ : std::move(fallback); }
    T value_or(T fallback) && { return answered_ ? std::move(value_) : std::move(fallback); }

    // Equal to a value only when answered with it.
    friend bool operator==(const HostReply& reply, const T& value) { return reply.answered_ && reply.value_ == value; }

private:
    HostReply(bool answered, T value) : answered_(answered), value_(std::move(value)) {}

    bool answered_;
    T value_;
};

}  // namespace gi::platform
