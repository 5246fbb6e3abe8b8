// The program's side of the line latency benchmark (bench/line_latency.py): the whole program
// on the real platform with request idle, the chat recorder and the AFK machine (answering on)
// running against the stand-in. Every line each of the three windows' scanners hands over is
// printed with the wall-clock time it arrived, in milliseconds since 1970 (the clock the
// stand-in stamps its records with), before the window handles it:
//     <window> TAB <ms> TAB <screen name> TAB <text>
// The program runs until the file named by the second argument exists.
#include <windows.h>

#include <cstdio>
#include <string>

#include "afk/Form3.h"
#include "bench/BenchAfk.h"
#include "bench/BenchProgram.h"
#include "host/ChatScanner.h"
#include "files/ProfileString.h"
#include "idlers/Form7.h"
#include "idlers/Form8.h"
#include "shell/Form1.h"

namespace {
double UnixMillis() {
    FILETIME f;
    ::GetSystemTimePreciseAsFileTime(&f);
    const auto t = static_cast<unsigned long long>(f.dwHighDateTime) << 32 | f.dwLowDateTime;
    return static_cast<double>(t - 116444736000000000ULL) / 1e4;
}

// Prints each line the scanner hands over, then lets the window handle it.
void Tap(gi::host::ChatScanner& scanner, const char* window) {
    auto handler = scanner.on_chat_msg;
    scanner.on_chat_msg = [handler, window](const std::string& name, const std::string& said) {
        std::printf("%s\t%.1f\t%s\t%s\n", window, UnixMillis(), name.c_str(), said.c_str());
        std::fflush(stdout);
        if (handler) handler(name, said);
    };
}
}  // namespace

int main(int argc, char** argv) {
    const std::string response = argc > 1 ? argv[1] : "yes*";
    const std::string stopFile = argc > 2 ? argv[2] : "stop-latency-bench";
    gi::bench::BenchProgram bench;
    auto& real = bench.real;
    auto& program = bench.program;
    auto& welcome = program.Welcome();
    auto& request = program.Request();
    request.Show(&welcome);
    Tap(request.Chat1, "request");
    request.Text1.TextFromUser("a sandwich");
    request.Text2.TextFromUser(response);
    request.SSCommand1.Click();
    auto& recorder = program.Recorder();
    recorder.Show(&welcome);
    Tap(recorder.Chat1, "recorder");
    recorder.SSCommand1.Click();
    auto& afk = program.Afk();
    afk.Show(&welcome);
    Tap(gi::bench::AfkRoomScanner(afk), "afk");
    gi::bench::StartAnswering(afk);
    std::printf("started; measuring\n");
    std::fflush(stdout);
    real.loop.StartTimer(250, [&real, &stopFile] {
        if (::GetFileAttributesA(stopFile.c_str()) != INVALID_FILE_ATTRIBUTES) real.loop.Quit(0);
    });
    real.loop.RunUntil(real.loop.Now() + 3600 * 1000LL);
    return 0;
}
