#include "platform/CrashReport.h"

#include <algorithm>

#include "platform/CivilDate.h"

namespace gi::platform {

namespace {

// Appends to a fixed buffer and drops what does not fit: the whole report is made without a
// single allocation.
class Writer {
public:
    Writer(char* out, std::size_t capacity) : out_(out), capacity_(capacity) {}
    Writer& operator<<(std::string_view text) {
        const std::size_t n = std::min(text.size(), capacity_ - length_);
        std::copy_n(text.data(), n, out_ + length_);
        length_ += n;
        return *this;
    }
    Writer& operator<<(char c) { return *this << std::string_view(&c, 1); }
    // `value` in decimal, at least `digits` digits.
    Writer& Decimal(std::int64_t value, int digits = 1) {
        char text[24];
        int n = 0;
        const bool negative = value < 0;
        std::uint64_t v = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        do {
            text[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0 || n < digits);
        if (negative) *this << '-';
        while (n > 0) *this << text[--n];
        return *this;
    }
    // "0x" and `value` in upper-case hexadecimal, at least `digits` digits.
    Writer& Hex(std::uint64_t value, int digits = 1) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        char text[16];
        int n = 0;
        do {
            text[n++] = kDigits[value & 0xF];
            value >>= 4;
        } while (value != 0 || n < digits);
        *this << "0x";
        while (n > 0) *this << text[--n];
        return *this;
    }
    std::size_t Length() const { return length_; }

private:
    char* out_;
    std::size_t capacity_;
    std::size_t length_ = 0;
};

constexpr std::string_view kNewLine = "\r\n";

void WriteWhen(Writer& w, WallTime when) {
    const std::int64_t local = when.utcSeconds + std::int64_t{when.utcOffsetMinutes} * 60;
    const std::int64_t days = FloorDiv(local, 86400);
    const std::int64_t second = local - days * 86400;
    const CivilDate date = CivilFromDays(days);
    w.Decimal(date.year, 4) << '-';
    w.Decimal(date.month, 2) << '-';
    w.Decimal(date.day, 2) << ' ';
    w.Decimal(second / 3600, 2) << ':';
    w.Decimal(second / 60 % 60, 2) << ':';
    w.Decimal(second % 60, 2) << " (UTC" << (when.utcOffsetMinutes < 0 ? '-' : '+');
    const std::int32_t offset = when.utcOffsetMinutes < 0 ? -when.utcOffsetMinutes : when.utcOffsetMinutes;
    w.Decimal(offset / 60, 2) << ':';
    w.Decimal(offset % 60, 2) << ')';
}

void WriteWhere(Writer& w, std::string_view module, std::uint64_t offset) {
    if (module.empty()) return void(w << "no module of the program");
    w << module << '+';
    w.Hex(offset);
}

}  // namespace

void Trail::Note(std::initializer_list<std::string_view> parts) {
    Step& step = steps_[next_];
    step.at = Now();
    std::size_t length = 0;
    for (const std::string_view part : parts) {
        const std::size_t n = std::min(part.size(), kStepChars - length);
        std::copy_n(part.data(), n, step.text.data() + length);
        length += n;
    }
    step.length = static_cast<std::uint8_t>(length);
    next_ = (next_ + 1) % kSteps;
    count_ = std::min(count_ + 1, kSteps);
    if (watch_) watch_(step.Text());
}

Trail& ProgramTrail() {
    static Trail trail;
    return trail;
}

std::string_view ExceptionName(std::uint32_t code) {
    switch (code) {
        case 0xC0000005: return "an access violation: the program used memory that is not its own";
        case 0xC00000FD: return "a stack overflow";
        case 0xC0000094: return "an integer division by zero";
        case 0xC0000095: return "an integer overflow";
        case 0xC000001D: return "an illegal instruction";
        case 0xC0000096: return "a privileged instruction";
        case 0xC0000006: return "a page that could not be read in (a file on a disk that went away)";
        case 0xC0000409: return "a check of the program's own stack or state failed";
        case 0xC0000374: return "the heap was damaged";
        case 0xC000008C: return "an array index out of bounds";
        case 0xC000008E: case 0xC0000090: case 0xC0000091: case 0xC0000093:
            return "a floating-point fault";
        case 0x80000003: return "a breakpoint";
        case 0x20474343: return "a C++ exception that nothing caught";
        case 0xE06D7363: return "a C++ exception that nothing caught";
        default: return {};
    }
}

std::size_t FormatCrashReport(const CrashFacts& facts, const Trail& trail, char* out, std::size_t capacity) {
    Writer w(out, capacity);
    w << "Gryvel Idle ended by itself." << kNewLine << kNewLine;
    w << "When: ";
    WriteWhen(w, facts.when);
    w << kNewLine;
    if (!facts.version.empty()) w << "Version: " << facts.version << kNewLine;
    if (!facts.system.empty()) w << "System: " << facts.system << kNewLine;
    w << "What happened: " << (facts.what.empty() ? std::string_view("not known") : facts.what) << kNewLine;
    if (facts.code != 0) {
        w << "Exception code: ";
        w.Hex(facts.code, 8);
        const std::string_view name = ExceptionName(facts.code);
        if (!name.empty() && name != facts.what) w << " (" << name << ')';
        w << kNewLine;
    }
    if (facts.address != 0) {
        w << "Address: ";
        w.Hex(facts.address) << " (";
        WriteWhere(w, facts.module, facts.moduleOffset);
        w << ')' << kNewLine;
    }
    if (facts.stackDepth > 0) {
        w << kNewLine << "The calls under way, innermost first:" << kNewLine;
        for (std::size_t i = 0; i < facts.stackDepth; ++i) {
            w << "  ";
            WriteWhere(w, facts.stack[i].module, facts.stack[i].moduleOffset);
            w << kNewLine;
        }
    }
    w << kNewLine << "The last things the program did, oldest first (seconds before the end):" << kNewLine;
    if (trail.Count() == 0) w << "  nothing yet" << kNewLine;
    for (std::size_t i = 0; i < trail.Count(); ++i) {
        const Trail::Step& step = trail.At(i);
        const Millis before = std::max<Millis>(0, facts.now - step.at);
        w << "  -";
        w.Decimal(before / 1000) << '.';
        w.Decimal(before % 1000, 3) << "  " << step.Text() << kNewLine;
    }
    w << kNewLine << "Please send this file to the author";
    if (!facts.contact.empty()) w << ", at " << facts.contact;
    w << ", and say what you were doing just before." << kNewLine;
    return w.Length();
}

std::optional<std::string> CrashReportToTell(FileSystem& files) {
    auto folder = files.UserDataFolder();
    if (!folder.ok) return std::nullopt;
    const std::string path = folder.path + "\\" + kCrashReportFileName;
    const FileRead read = files.ReadWholeFile(path);
    if (read.status != FileRead::Status::kRead) return std::nullopt;
    if (read.bytes.find(kCrashReportToldLine) != std::string::npos) return std::nullopt;
    std::string told(kNewLine);
    told += kCrashReportToldLine;
    told += kNewLine;
    (void)files.AppendDurably(path, told);
    return path;
}

}  // namespace gi::platform
