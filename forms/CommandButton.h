#pragma once
#include <functional>
#include <string>

#include "forms/Control.h"

namespace gi::forms {

// The 3-D command button of the feature windows: a caption read and written, and a click.
class CommandButton final : public Control {
public:
    CommandButton(Form& form, std::string name, Rect bounds, std::string caption);
    Role AccessibleRole() const override { return Role::kPushButton; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // A click, as the user's or a test's: runs on_click when the button is enabled.
    void Click();

    std::function<void()> on_click;

protected:
    std::string CaptionForReaders() const override { return caption_; }

private:
    std::string caption_;
};

}  // namespace gi::forms
