#pragma once
#include "hostkit/FormWindow.h"
#include "hostkit/platform/EventLoop.h"
#include "hostkit/platform/WindowSystem.h"

namespace gi::hostkit {

// Puts the form above every window that is not topmost, keeping its place and size.
void StayOnTop(platform::WindowSystem& ws, const FormWindow& form);

// From a title label's mouse-down: ends the capture and lets the platform move the form with
// the mouse, as a drag of a real title bar does. Returns when the drag ends.
void DragForm(platform::WindowSystem& ws, const FormWindow& form);

// Moves the form right by 300 twips a pass, processing events before each step, until its left
// edge is past the screen's right edge.
void SlideFormOffScreen(platform::EventLoop& loop, FormWindow& form);

}  // namespace gi::hostkit
