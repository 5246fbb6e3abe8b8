#pragma once
#include "forms/Font.h"

namespace gi::frame {

// The program's own lettering: the narrow face of its help text and lists, and the plain one.
inline forms::Font ArialNarrow() { return {"Arial Narrow", 8.25, false}; }
inline forms::Font Arial() { return {"Arial", 8.25, false}; }

}  // namespace gi::frame
