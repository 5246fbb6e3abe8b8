#pragma once
#include "frame/Program.h"

namespace gi::shell {

class FrmSplash;
class Form1;
class Form2;

// The program as the shell's windows see it: what every window asks of it, and the shell's own
// three windows, which know one another (the splash gives way to the welcome window, whose
// menus live on the hidden menu form), made on first use and kept until the program ends.
class ShellProgram : public frame::Program {
public:
    virtual FrmSplash& Splash() = 0;
    virtual Form1& Welcome() = 0;
    // The hidden form with the two menus: loaded, never shown.
    virtual Form2& Menus() = 0;
    // Ends the program at once: every window and timer with it; nothing is saved.
    virtual void End() = 0;

protected:
    ~ShellProgram() = default;
};

}  // namespace gi::shell
