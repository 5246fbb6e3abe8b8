#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/EventLoop.h"
#include "platform/FileSystem.h"

namespace gi::platform {

// The report a crash leaves in the user's own folder, beside the settings: one file, the last
// crash's, so a program that keeps crashing never fills the disk.
inline constexpr const char* kCrashReportFileName = "crash report.txt";
// The line added to a report once a start has told the person of it: then it is not told again.
inline constexpr std::string_view kCrashReportToldLine = "(The next start of Gryvel Idle told where this report is.)";

// The last few things the program did, for the report of a crash: a fixed ring of short lines
// in memory. A step is copied into its slot (cut to kStepChars), nothing is allocated, so noting
// one costs about as much as a small copy and the crash handler reads it as it stands.
class Trail {
public:
    static constexpr std::size_t kSteps = 16;
    static constexpr std::size_t kStepChars = 80;
    struct Step {
        Millis at = 0;
        std::uint8_t length = 0;
        std::array<char, kStepChars> text{};
        std::string_view Text() const { return {text.data(), length}; }
    };

    // The clock each step is timed by; none: every step at 0.
    void SetClock(const EventLoop* clock) { clock_ = clock; }
    Millis Now() const { return clock_ ? clock_->Now() : 0; }
    // The parts one after the other, as one step.
    void Note(std::initializer_list<std::string_view> parts);
    void Clear() { count_ = 0; next_ = 0; }
    // Told of each step once it is kept (a test build plants a crash at a chosen step with it).
    using Watch = void (*)(std::string_view step);
    void SetWatch(Watch watch) { watch_ = watch; }
    std::size_t Count() const { return count_; }
    // The i-th kept step, 0 the oldest.
    const Step& At(std::size_t i) const { return steps_[(next_ + kSteps - count_ + i) % kSteps]; }

private:
    std::array<Step, kSteps> steps_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    const EventLoop* clock_ = nullptr;
    Watch watch_ = nullptr;
};

// The program's own trail, the one a crash report gives.
Trail& ProgramTrail();
inline void NoteStep(std::initializer_list<std::string_view> parts) { ProgramTrail().Note(parts); }

// A return address on the stack at the crash, and the file that holds it.
struct StackFrame {
    std::uint64_t address = 0;
    std::string_view module;
    std::uint64_t moduleOffset = 0;
};

// What is known of a crash when it happens. Every text is the caller's, never freed while the
// report is made; an empty one is left out.
struct CrashFacts {
    std::string_view what;        // what happened, in words
    std::uint32_t code = 0;       // the processor exception's code (0: none)
    std::uint64_t address = 0;    // where it happened (0: not known)
    std::string_view module;      // the file that holds `address`
    std::uint64_t moduleOffset = 0;
    std::string_view version;     // the program's version, and its build
    std::string_view system;      // the system it ran on
    std::string_view contact;     // where to send the report
    WallTime when;
    Millis now = 0;               // the trail's clock at the crash
    const StackFrame* stack = nullptr;  // innermost first
    std::size_t stackDepth = 0;
};

// The words for a processor exception's code; empty for one it does not know.
std::string_view ExceptionName(std::uint32_t code);

// Writes the report of `facts` and `trail` into `out` and returns its length, at most
// `capacity`: a report that does not fit is cut, never overrun. Allocates nothing, so it runs in
// a crashed program, before anything else.
std::size_t FormatCrashReport(const CrashFacts& facts, const Trail& trail, char* out, std::size_t capacity);

// The report a crash left, to be told of once: its path, when one is there and no start has
// told of it yet. Marks it told (kCrashReportToldLine at its end) before it answers, so it is
// told at one start only; a report that cannot be marked is told at each start until it can.
std::optional<std::string> CrashReportToTell(FileSystem& files);

}  // namespace gi::platform
