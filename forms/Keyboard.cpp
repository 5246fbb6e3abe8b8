// A form's keyboard: where Tab and the arrows go, and what Space, Enter, Esc, F10 and the
// access keys press.
#include <algorithm>
#include <cctype>
#include <limits>

#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/TextBox.h"

namespace gi::forms {
namespace {

// What the arrows move between: command buttons and the drawn areas that act as buttons.
bool ActsAsButton(const Control* control) {
    if (dynamic_cast<const CommandButton*>(control)) return true;
    const auto* label = dynamic_cast<const Label*>(control);
    return label && label->IsButton();
}

bool SameRow(const Rect& a, const Rect& b) { return b.top < a.top + a.height && a.top < b.top + b.height; }
bool SameColumn(const Rect& a, const Rect& b) { return b.left < a.left + a.width && a.left < b.left + b.width; }

}  // namespace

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

// The nearest button from `from`'s centre in the arrow's direction: in its row for Left and
// Right, in its column for Up and Down. A row of buttons with nothing above or below reads as
// a list, where Up and Down go to the one before and after.
Control* Form::ButtonToward(const Control& from, Key key) const {
    const Rect& a = from.Bounds();
    const double ax = a.left + a.width / 2, ay = a.top + a.height / 2;
    Control* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (Control* c : controls_) {
        if (c == &from || !c->TabStop() || !ActsAsButton(c)) continue;
        const Rect& b = c->Bounds();
        const double bx = b.left + b.width / 2, by = b.top + b.height / 2;
        double distance = 0;
        switch (key) {
            case Key::kLeft: distance = SameRow(a, b) && bx < ax ? ax - bx : -1; break;
            case Key::kRight: distance = SameRow(a, b) && bx > ax ? bx - ax : -1; break;
            case Key::kUp: distance = SameColumn(a, b) && by < ay ? ay - by : -1; break;
            case Key::kDown: distance = SameColumn(a, b) && by > ay ? by - ay : -1; break;
            default: return nullptr;
        }
        if (distance >= 0 && distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    if (!best && key == Key::kUp) return ButtonToward(from, Key::kLeft);
    if (!best && key == Key::kDown) return ButtonToward(from, Key::kRight);
    return best;
}

void Form::Focus(Control& control) {
    Control* before = focused_;
    focused_ = &control;
    if (ControlPeer* peer = control.Peer()) peer->Focus();
    // A drawn area's focus mark is part of the form's picture.
    if (before && before != &control && before->Windowless() && peer_) peer_->Redraw();
}

void Form::FocusFromUser(Control* control) {
    if (!control && focused_ && focused_->Windowless()) return;
    focused_ = control;
}

void Form::FocusByKey(Control& control) {
    Focus(control);
    if (on_keyboard_focus) on_keyboard_focus(control);
}

void Form::Press(Control& control) {
    pressedByKey_ = true;
    if (auto* label = dynamic_cast<Label*>(&control)) label->Click();
    else if (auto* button = dynamic_cast<CommandButton*>(&control)) button->Click();
    else if (auto* check = dynamic_cast<CheckBox*>(&control)) check->Click();
    pressedByKey_ = false;
}

bool Form::KeyDown(Key key, bool shift) {
    bool used = false;
    switch (key) {
        case Key::kTab:
            if (Control* next = NextTabStop(focused_, shift)) {
                FocusByKey(*next);
                used = true;
            }
            // No tab stops: the key is a character for the form.
            break;
        case Key::kSpace:
            used = ActsAsButton(focused_) || dynamic_cast<CheckBox*>(focused_);
            break;
        case Key::kEnter:
            if (auto* box = dynamic_cast<TextBox*>(focused_); box && !box->MultiLine()) {
                if (box->on_enter) box->on_enter();
                keyboardUsed_ = true;
                return true;
            }
            used = ActsAsButton(focused_);
            break;
        case Key::kEscape:
            used = static_cast<bool>(on_escape);
            break;
        case Key::kMenu:
            used = static_cast<bool>(on_menu_key);
            break;
        case Key::kLeft:
        case Key::kRight:
        case Key::kUp:
        case Key::kDown:
            if (!ActsAsButton(focused_)) return false;  // a text box's or a list's own arrows
            if (Control* next = ButtonToward(*focused_, key)) {
                FocusByKey(*next);
                used = true;
            }
            break;
    }
    if (!used) return false;
    if (!keyboardUsed_) {
        keyboardUsed_ = true;
        if (peer_ && focused_ && focused_->Windowless()) peer_->Redraw();
    }
    // The press comes last: it may open a menu or another window and run for a while.
    if (key == Key::kSpace || key == Key::kEnter) Press(*focused_);
    if (key == Key::kEscape) on_escape();
    if (key == Key::kMenu) on_menu_key();
    return true;
}

bool Form::AccessKeyDown(char letter) {
    const int wanted = std::tolower(static_cast<unsigned char>(letter));
    for (Control* c : controls_) {
        if (!c->AccessKey() || !c->TabStop() || std::tolower(static_cast<unsigned char>(c->AccessKey())) != wanted)
            continue;
        keyboardUsed_ = true;
        FocusByKey(*c);
        if (peer_) peer_->Redraw();
        Press(*c);
        return true;
    }
    return false;
}

// A text box or list is named by the caption declared right before it ("Line1:"), or else right
// after it (the "minutes" after a box of minutes).
std::string Form::AccessibleName(const Control& control) const {
    if (std::string own = control.OwnName(); !own.empty()) return own;
    const auto at = std::find(controls_.begin(), controls_.end(), &control);
    if (at == controls_.end()) return {};
    auto caption = [](const Control* c) -> std::string {
        const auto* label = dynamic_cast<const Label*>(c);
        return label && !label->IsButton() ? label->Caption() : std::string();
    };
    if (at != controls_.begin())
        if (std::string before = caption(*(at - 1)); !before.empty()) return before;
    if (at + 1 != controls_.end()) return caption(*(at + 1));
    return {};
}

std::vector<Control*> Form::AccessibleControls() const {
    std::vector<Control*> acted;
    for (Control* c : controls_)
        if (c->AccessibleRole() != Role::kStaticText) acted.push_back(c);
    return acted;
}

}  // namespace gi::forms
