// Figures for the request window's matcher: lines per second on 10,000-character lines, for
// everyday responses and for patterns built to make a backtracking matcher blow up, and the
// cost of lower-casing such a line first.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "host/WildcardMatch.h"

using Clock = std::chrono::steady_clock;

namespace {

struct Run {
    const char* name;
    std::string pattern;
    const std::string* line;
};

// Repeats `work` for about a quarter of a second and gives calls per second.
template <typename Work>
double PerSecond(Work work) {
    long calls = 0;
    const auto start = Clock::now();
    double seconds = 0;
    do {
        for (int i = 0; i < 8; ++i) work();
        calls += 8;
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    } while (seconds < 0.25);
    return static_cast<double>(calls) / seconds;
}

}  // namespace

int main() {
    constexpr std::size_t kLength = 10000;
    const std::string as(kLength, 'a');
    std::string chat;
    while (chat.size() < kLength) chat += "does anybody have the map of the old town? yes i do, 42 of them ";
    chat.resize(kLength);
    std::string accented;
    while (accented.size() < kLength) accented += "Ça VA très BIEN, MERCI ";
    accented.resize(kLength);

    const std::vector<Run> runs = {
        {"plain word, first character differs", "yes", &chat},
        {"plain word + star", "does*", &chat},
        {"star word star", "*yes i do*", &chat},
        {"star word star, absent", "*nowhere*", &chat},
        {"lists and digits", "*[a-z][!x]##*", &chat},
        {"question marks", std::string(kLength, '?'), &chat},
        {"*a*a*a*a*a*a*a*a*b on a...a", "*a*a*a*a*a*a*a*a*b", &as},
        {"*a (x40) b on a...a", "*" + std::string(40, 'a') + "b", &as},
        {"a*a*...*a (x100 stars) b on a...a", [] {
             std::string p;
             for (int i = 0; i < 100; ++i) p += "a*";
             return p + "b";
         }(), &as},
    };

    std::printf("%-40s %10s %14s %12s\n", "pattern", "matches", "lines/s", "MB/s");
    for (const auto& r : runs) {
        const gi::host::WildcardPattern pattern(r.pattern);
        bool result = false;
        const double rate = PerSecond([&] { result = pattern.Matches(*r.line); });
        std::printf("%-40s %10s %14.0f %12.1f\n", r.name, result ? "yes" : "no", rate,
                    rate * static_cast<double>(r.line->size()) / 1e6);
    }

    // As the request window does it: both sides lowered, the pattern parsed, for every line.
    const double whole = PerSecond([&] { (void)gi::host::WildcardMatchIgnoringCase(accented, "*merci*"); });
    const double lower = PerSecond([&] { (void)gi::host::LowerCase(accented); });
    std::printf("%-40s %10s %14.0f %12.1f\n", "lowered line and pattern, *merci*", "", whole,
                whole * static_cast<double>(accented.size()) / 1e6);
    std::printf("%-40s %10s %14.0f %12.1f\n", "LowerCase alone", "", lower,
                lower * static_cast<double>(accented.size()) / 1e6);
    return 0;
}
