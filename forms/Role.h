#pragma once

namespace gi::forms {

// The part a control plays for a person, as a screen reader says it.
enum class Role {
    kPushButton,  // a button, or a drawn area that acts as one
    kCheckBox,
    kEditableText,
    kList,
    kStaticText,  // a caption or a picture's text: read, not acted on
};

}  // namespace gi::forms
