#pragma once
#include <atomic>
#include <cstdint>
#include <map>

namespace gi::platform {

// Which of the host's threads stopped answering. A message to a window waits on the thread
// that owns the window; once one such wait has run out, every further message to that thread
// fails at once, however many calls a look or a feature makes, until the thread shows that it
// answers again (it handled the probe sent when it was counted hung). So a hang costs the
// program one wait, not one wait per call.
//
// Both window systems keep their ledger here; each decides what a thread and a probe are.
class HungThreads {
public:
    using Thread = std::uint64_t;
    using Probe = std::uint64_t;

    // True while calls to `thread` must fail at once.
    bool Hung(Thread thread) const { return threads_.count(thread) != 0; }

    // A wait on `thread` ran out: count it hung. Returns the probe to send it, or 0 when one is
    // already on its way (so a thread gets one probe at a time, however many calls fail).
    Probe TimedOut(Thread thread) {
        auto [it, added] = threads_.emplace(thread, 0);
        if (!added) return 0;
        it->second = nextProbe_.fetch_add(1);
        return it->second;
    }

    // A probe came back: its thread answers again. A probe of a thread since forgotten, or
    // counted hung anew, is ignored.
    void Answered(Probe probe) {
        for (auto it = threads_.begin(); it != threads_.end(); ++it)
            if (it->second == probe) {
                threads_.erase(it);
                return;
            }
    }

    // The thread is gone (its windows are): nothing will answer the probe.
    void Forget(Thread thread) { threads_.erase(thread); }

    // The hung thread whose probe this is, if it is still counted hung.
    bool Pending(Probe probe, Thread* thread) const {
        for (const auto& [t, p] : threads_)
            if (p == probe) {
                if (thread) *thread = t;
                return true;
            }
        return false;
    }

    std::size_t Count() const { return threads_.size(); }

private:
    std::map<Thread, Probe> threads_;
    // Unique across ledgers: a probe's answer reaches the thread, not the ledger that sent it.
    inline static std::atomic<Probe> nextProbe_{1};
};

}  // namespace gi::platform
