#pragma once
#include <memory>
#include <span>
#include <string_view>
#include <typeinfo>

#include "forms/Form.h"
#include "frame/Program.h"

namespace gi::app {

// How the program makes a feature window: its class, under the design name of its row in
// frame::kFeatures.
struct FeatureMaker {
    std::string_view form;
    const std::type_info& window;
    std::unique_ptr<forms::Form> (*make)(frame::Program& program);
};

// One maker per row of frame::kFeatures, in the same order.
std::span<const FeatureMaker> FeatureMakers();

}  // namespace gi::app
