#pragma once
#include <functional>
#include <string>

#include "forms/Control.h"
#include "forms/Font.h"

namespace gi::forms {

enum class Align { kLeft, kCenter, kRight };

// A windowless, transparent label: a hot area of its form, drawing its caption (if any) over
// the form's picture. Its form hit-tests it and raises its mouse events.
class Label final : public Control {
public:
    Label(Form& form, std::string name, Rect bounds, std::string caption = {}, Font font = {},
          Align align = Align::kLeft);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    const Font& GetFont() const { return font_; }
    Align Alignment() const { return align_; }
    bool Windowless() const override { return true; }

    // Makes the area a button of its own for the keyboard and screen readers: a tab stop that
    // Enter, Space or Alt+`accessKey` presses, named `name` (the picture shows its text; the
    // label itself has none).
    void MakeButton(std::string name, char accessKey = 0);
    bool IsButton() const { return tabStop_; }
    // A press by a key or a screen reader: runs on_click while the area is enabled (a click
    // reaches on_click through the form's hit test).
    void Click();
    Role AccessibleRole() const override { return tabStop_ ? Role::kPushButton : Role::kStaticText; }

    std::function<void()> on_click;
    std::function<void(MouseButton, double x, double y)> on_mouse_down;
    std::function<void(double x, double y)> on_mouse_move;

protected:
    std::string CaptionForReaders() const override { return caption_; }

private:
    std::string caption_;
    Font font_;
    Align align_;
};

}  // namespace gi::forms
