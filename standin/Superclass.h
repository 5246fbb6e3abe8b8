#pragma once
#include <windows.h>

namespace gi::standin {

// Registers `newName` as a copy of a platform class (list box, static text): the host's own
// class names on the platform's behaviour. False when the base class is unknown.
bool RegisterSuperclass(HINSTANCE instance, const char* baseName, const char* newName);

// Registers a class of the host's own with an arrow cursor and `background` (none: the window
// paints all of itself). False when the platform refuses it.
bool RegisterHostClass(HINSTANCE instance, const char* name, WNDPROC proc, HBRUSH background = nullptr);

}  // namespace gi::standin
