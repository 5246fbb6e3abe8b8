#pragma once
#include "forms/Form.h"

namespace gi::app {
class Program;
}

namespace gi::shell {

// The first window: a picture that gives way to the welcome window at a click or a key; a
// close request on it ends the program.
class FrmSplash final : public forms::Form {
public:
    explicit FrmSplash(app::Program& program);

private:
    void Form_Load();
    void Form_Click();
    void Form_QueryUnload();

    app::Program& program_;
    bool dismissing_ = false;
};

}  // namespace gi::shell
