#pragma once

namespace gi::forms {

// Positions and sizes are in twips, as the windows were designed: 1440 to the inch, 15 to a
// pixel at 96 dots per inch. Backends convert at the real DPI.
struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
    bool Contains(double x, double y) const { return x >= left && x < left + width && y >= top && y < top + height; }
};

struct Point {
    double x = 0, y = 0;
};

struct Size {
    double width = 0, height = 0;
};

enum class MouseButton { kLeft = 1, kRight = 2, kMiddle = 4 };

}  // namespace gi::forms
