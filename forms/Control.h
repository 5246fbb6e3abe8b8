#pragma once
#include <memory>
#include <string>

#include "forms/Geometry.h"
#include "forms/Peer.h"

namespace gi::forms {

class Form;

// A control of a form: its name, place in twips, and the peer the backend gave it. A control
// registers with its form when constructed; later controls lie above earlier ones.
class Control {
public:
    Control(Form& form, std::string name, Rect bounds);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    Form& Parent() const { return form_; }
    const Rect& Bounds() const { return bounds_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }

    // Windowless controls (labels) are hit-tested and drawn by their form.
    virtual bool Windowless() const { return false; }
    // Reached with Tab: every windowed control that a person can use now.
    bool TabStop() const { return !Windowless() && visible_ && enabled_; }
    ControlPeer* Peer() const { return peer_.get(); }
    void AttachPeer(std::unique_ptr<ControlPeer> peer) { peer_ = std::move(peer); }

protected:
    Form& form_;
    std::string name_;
    Rect bounds_;
    bool enabled_ = true;
    bool visible_ = true;
    std::unique_ptr<ControlPeer> peer_;
};

}  // namespace gi::forms
