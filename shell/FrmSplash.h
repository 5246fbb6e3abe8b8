#pragma once
#include "forms/Form.h"
#include "shell/ShellProgram.h"

namespace gi::shell {

// The first window: a picture that gives way to the welcome window at a click or a key; a
// close request on it ends the program.
class FrmSplash final : public forms::Form {
public:
    explicit FrmSplash(ShellProgram& program);

private:
    void Form_Load();
    void Form_Click();
    void Form_QueryUnload();

    ShellProgram& program_;
    bool dismissing_ = false;
};

}  // namespace gi::shell
