/*
 * Describes a typeface as a plain value, sized in points.
 */
#pragma once
#include <string>

namespace gi::forms {

struct Font {
    std::string face = "Tahoma";
    double points = 8.25;
    bool bold = false;
};

}  // namespace gi::forms
