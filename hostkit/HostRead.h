#pragma once
#include <utility>

namespace gi::hostkit {

// What a read of the host's windows gave: a value, or "the host did not answer". A host that
// stopped answering gives the same empty text and zero length as an empty window, so the two
// must never be taken for each other: a read that was not answered says nothing about what
// the window holds. The compiler asks every caller to look at the result, and the value is
// reached only through this type, whose state says whether it is one.
template <typename T>
class [[nodiscard]] HostRead {
public:
    static HostRead Answer(T value) { return HostRead(true, std::move(value)); }
    static HostRead NoAnswer() { return HostRead(false, T{}); }

    bool Answered() const { return answered_; }
    // The value read. For a read that was not answered this is T's empty value, never what the
    // window holds: check Answered() first.
    const T& operator*() const& { return value_; }
    T&& operator*() && { return std::move(value_); }
    const T* operator->() const { return &value_; }

    // Equal to a value only when answered with it.
    friend bool operator==(const HostRead& read, const T& value) { return read.answered_ && read.value_ == value; }

private:
    HostRead(bool answered, T value) : answered_(answered), value_(std::move(value)) {}

    bool answered_;
    T value_;
};

}  // namespace gi::hostkit
