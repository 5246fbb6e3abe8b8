// A look at the real backend by eye: the welcome picture with its help text, and a feature
// window with every kind of control. Runs for the seconds given (default 10), then ends, so
// that a screenshot can be taken meanwhile.
#include <windows.h>

#include <cstdlib>

#include "ResourceIds.h"
#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/TextBox.h"
#include "platform/Timer.h"
#include "forms/win32/Win32Backend.h"
#include "platform/win32/Win32EventLoop.h"

using namespace gi;
using namespace gi::forms;

int main(int argc, char** argv) {
    // With no argument this is 10; text that is no number reads as 0, which leaves the loop no
    // time beyond the present moment.
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    platform::win32::Win32EventLoop loop;
    // Declared after the loop and before the forms, since locals are destroyed in reverse: the
    // forms go first, then the backend, whose destructor still takes its key filter off the loop.
    win32::Win32Backend backend(loop, ::GetModuleHandleW(nullptr));

    // Sizes are in twips, 1440 to the inch: at 96 DPI a pixel is 15 twips, so 3300 by 3255 becomes
    // 220 by 217 pixels.
    Form welcome(backend, "Form1", {3300, 3255}, IDB_WELCOME);
    Label help(welcome, "Label2", {255, 840, 2775, 1095},
               "Welcome to Gryvel Idle Someone. If you need help with anything move your mouse cursor over the "
               "problem and help will appear here.",
               Font{"Arial Narrow", 8.25, false});
    welcome.Show();
    welcome.MoveTo(1500, 1500);

    Form feature(backend, "Form5", {3255, 2955}, IDB_FORM5);
    Label title(feature, "Label4", {0, 0, 3255, 300}, "Regular Scroll Idle", Font{"Arial", 8.25, false}, Align::kCenter);
    TextBox line1(feature, "Text1", {240, 600, 2775, 285});
    TextBox log(feature, "Text2", {240, 960, 1600, 900}, true);
    ListBox list(feature, "List1", {1920, 960, 1095, 900});
    CheckBox check(feature, "Check1", {240, 1920, 2775, 255}, "Respond to IMs", "Answer every instant message");
    CommandButton start(feature, "Command1", {240, 2400, 900, 375}, "Start");
    CommandButton minimize(feature, "SSCommand2", {1200, 2400, 900, 375}, "Minimize");
    CommandButton back(feature, "SSCommand1", {2160, 2400, 900, 375}, "Exit(Back)");
    feature.Show();
    feature.MoveTo(7500, 1500);
    line1.SetText("I am idle, back soon");
    // The remainder keeps the minute to one digit, so the twenty lines run from 12:00 to 12:09
    // twice.
    for (int i = 0; i < 20; ++i) log.AppendText("[12:0" + std::to_string(i % 10) + "] someone: hello\r\n");
    for (const char* item : {"first", "second", "third"}) list.AddItem(item);
    check.SetValue(kTicked);
    minimize.SetEnabled(false);

    // The deadline is in milliseconds, 10000 ahead by default; the windows answer the user only
    // while this call runs.
    loop.RunUntil(loop.Now() + seconds * 1000);
    return 0;
}
