#pragma once
#include "forms/Form.h"

namespace gi::app {
class Program;
}

namespace gi::idlers {

// Chat recorder idle.
class Form8 final : public forms::Form {
public:
    explicit Form8(app::Program& program);

private:
    app::Program& program_;
};

}  // namespace gi::idlers
