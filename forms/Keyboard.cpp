// A form's keyboard: where Tab goes, and what Space and Enter press.
#include <algorithm>

#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/TextBox.h"

namespace gi::forms {

std::vector<Control*> Form::TabOrder() const {
    std::vector<Control*> order;
    for (Control* c : controls_)
        if (c->TabStop()) order.push_back(c);
    return order;
}

// The tab stop after (or before) `from` in the declared order, round the end; from the form
// itself (null) the first (or last). A control that stopped being a tab stop while it had the
// keyboard still marks the place to go on from.
Control* Form::NextTabStop(const Control* from, bool backward) const {
    const auto n = static_cast<std::ptrdiff_t>(controls_.size());
    if (n == 0) return nullptr;
    const auto at = std::find(controls_.begin(), controls_.end(), from);
    std::ptrdiff_t pos = at == controls_.end() ? (backward ? n : -1) : at - controls_.begin();
    for (std::ptrdiff_t step = 0; step < n; ++step) {
        pos = ((backward ? pos - 1 : pos + 1) % n + n) % n;
        if (controls_[static_cast<std::size_t>(pos)]->TabStop()) return controls_[static_cast<std::size_t>(pos)];
    }
    return nullptr;
}

void Form::Focus(Control& control) {
    focused_ = &control;
    if (ControlPeer* peer = control.Peer()) peer->Focus();
}

bool Form::KeyDown(Key key, bool shift) {
    switch (key) {
        case Key::kTab: {
            Control* next = NextTabStop(focused_, shift);
            if (!next) return false;  // no tab stops: the key is a character for the form
            Focus(*next);
            return true;
        }
        case Key::kSpace:
            if (auto* button = dynamic_cast<CommandButton*>(focused_)) {
                button->Click();
                return true;
            }
            if (auto* check = dynamic_cast<CheckBox*>(focused_)) {
                check->Click();
                return true;
            }
            return false;
        case Key::kEnter:
            if (auto* box = dynamic_cast<TextBox*>(focused_); box && !box->MultiLine()) {
                if (box->on_enter) box->on_enter();
                return true;
            }
            if (auto* button = dynamic_cast<CommandButton*>(focused_)) {
                button->Click();
                return true;
            }
            return false;
    }
    return false;
}

}  // namespace gi::forms
