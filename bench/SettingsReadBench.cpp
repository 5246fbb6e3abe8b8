// What reading the kept settings costs on the platform: the program's one read of every row at
// its start, one read of only the AFK window's five rows, and the five single reads that window
// made before there was one read, side by side in one run. Prints figures; asserts
// nothing. The person's own settings file is put back at the end.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/KeptSettings.h"
#include "files/SettingWrite.h"
#include "files/UserSettings.h"
#include "platform/win32/Win32Platform.h"

using namespace gi;
using Clock = std::chrono::steady_clock;
using files::SettingId;

namespace {

double Us(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename F>
double Timed(int rounds, F&& f) {
    std::vector<double> each;
    for (int r = 0; r < rounds; ++r) {
        const auto t0 = Clock::now();
        f();
        each.push_back(Us(t0, Clock::now()));
    }
    return Median(each);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    platform::win32::Win32Platform real;
    auto& p = real.platform;
    const auto file = files::UserSettingsFile(p.files);
    if (!file.ok) {
        std::printf("no user folder for the settings: %s\n", file.reason.c_str());
        return 1;
    }
    const auto kept = p.files.ReadWholeFile(file.path);
    // Every settings.ini row holds a value, as after a person used every window.
    for (const auto& row : files::kSettingsCatalogue) {
        if (row.file != files::SettingFile::UserSettings) continue;
        files::SettingValue value = files::DefaultValue(row);
        if (row.type == files::SettingType::Text) value = std::string("a line of some forty characters, typed in");
        files::WriteStoredSetting(p, row.id, files::StoredText(row, value));
    }
    int sink = 0;
    const double all = Timed(rounds, [&] { sink += files::KeptSettings::Read(p).Minutes(SettingId::AwayMinutes); });
    const double window = Timed(rounds, [&] {
        sink += files::KeptSettings::Read(p, {SettingId::AfkReason, SettingId::AfkRespond, SettingId::AfkReplyPeriod,
                                                SettingId::AwayStart, SettingId::AwayMinutes})
                    .Minutes(SettingId::AwayMinutes);
    });
    const double before = Timed(rounds, [&] {
        for (const char* key : {"reason", "respond", "replyperiod", "awaystart", "awayminutes"})
            sink += static_cast<int>(files::ReadUserSetting(p, "afk", key).value_or("").size());
    });
    if (kept.status == platform::FileRead::Status::kRead) p.files.ReplaceFileContents(file.path, kept.bytes);
    else DeleteFileA(file.path.c_str());
    std::printf("settings read, median of %d rounds (%d)\n", rounds, sink % 2);
    std::printf("  the program's one read of every row (%zu rows)       %8.1f us\n", files::kSettingCount - 1, all);
    std::printf("  one read of the AFK window's five rows                %8.1f us\n", window);
    std::printf("  the five single reads that window made before         %8.1f us\n", before);
    return 0;
}
