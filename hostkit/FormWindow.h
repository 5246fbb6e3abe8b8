#pragma once
#include "hostkit/platform/Hwnd.h"

namespace gi::hostkit {

// What the form operations need of one of the program's own windows. The forms toolkit's
// forms implement it; positions are in twips.
class FormWindow {
public:
    virtual ~FormWindow() = default;
    virtual platform::Hwnd WindowHandle() const = 0;
    virtual double Left() const = 0;
    virtual void SetLeft(double twips) = 0;
    virtual double ScreenWidth() const = 0;
};

}  // namespace gi::hostkit
