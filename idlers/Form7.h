#pragma once
#include "forms/Form.h"

namespace gi::app {
class Program;
}

namespace gi::idlers {

// Request idle.
class Form7 final : public forms::Form {
public:
    explicit Form7(app::Program& program);

private:
    app::Program& program_;
};

}  // namespace gi::idlers
