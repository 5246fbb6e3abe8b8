#pragma once
#include <string>

namespace gi::forms {

struct Font {
    std::string face = "Tahoma";
    double points = 8.25;
    bool bold = false;
};

inline Font ArialNarrow() { return {"Arial Narrow", 8.25, false}; }
inline Font Arial() { return {"Arial", 8.25, false}; }

}  // namespace gi::forms
