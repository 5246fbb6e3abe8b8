// gi-standin: a stand-in for the host chat client, for the demo and the end-to-end tests.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32/Wide.h"
#include "standin/Host.h"

namespace {
std::vector<std::string> Arguments() {
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    std::vector<std::string> args;
    // Starts at 1 to skip the program name; a null `argv` from a failed split yields an empty
    // list.
    for (int i = 1; argv && i < argc; ++i) args.push_back(gi::platform::win32::Narrow(argv[i]));
    // The array and its strings are one block, so a single LocalFree releases both, once `args`
    // holds its own strings.
    if (argv) ::LocalFree(argv);
    return args;
}

int Complain(const std::string& what) {
    std::fprintf(stderr, "gi-standin: %s\n%s\n", what.c_str(), gi::standin::kStandinUsage);
    return 2;
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    std::string error;
    auto options = gi::standin::ParseStandinOptions(Arguments(), error);
    if (!options) return Complain(error);
    gi::standin::Host host(std::move(*options), instance);
    if (!host.Start(error)) {
        // Only the message is wanted here: Complain's 2 means bad options, while a failed start
        // exits with 3.
        Complain(error);
        return 3;
    }
    return host.Run();
}
