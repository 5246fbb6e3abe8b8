#pragma once
#include <windows.h>

namespace gi::standin {

// Registers `newName` as a copy of a platform class (list box, static text): the host's own
// class names on the platform's behaviour. False when the base class is unknown.
bool RegisterSuperclass(HINSTANCE instance, const char* baseName, const char* newName);

}  // namespace gi::standin
