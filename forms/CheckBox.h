#pragma once
#include <functional>
#include <string>

#include "forms/Control.h"

namespace gi::forms {

// A check box's values.
inline constexpr int kUnticked = 0;
inline constexpr int kTicked = 1;

class CheckBox final : public Control {
public:
    CheckBox(Form& form, std::string name, Rect bounds, std::string caption, std::string toolTip = {});
    Role AccessibleRole() const override { return Role::kCheckBox; }

    const std::string& Caption() const { return caption_; }
    const std::string& ToolTip() const { return toolTip_; }
    // kUnticked or kTicked.
    int Value() const { return value_; }
    void SetValue(int value);
    // The user's click: toggles the tick.
    void Click();
    // The backend reports a tick the user made on the real control.
    void ValueFromUser(int value) { value_ = value; }

    std::function<void()> on_click;

protected:
    std::string CaptionForReaders() const override { return caption_; }

private:
    std::string caption_;
    std::string toolTip_;
    int value_ = kUnticked;
};

}  // namespace gi::forms
