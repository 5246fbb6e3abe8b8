#pragma once
#include "forms/Form.h"

namespace gi::app {
class Program;
}

namespace gi::afk {

// The Chat/IM AFK machine window.
class Form3 final : public forms::Form {
public:
    explicit Form3(app::Program& program);

private:
    app::Program& program_;
};

}  // namespace gi::afk
