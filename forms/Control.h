#pragma once
#include <functional>
#include <memory>
#include <string>

#include "forms/Geometry.h"
#include "forms/Peer.h"
#include "forms/Role.h"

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
    // Reached with Tab: every windowed control, and the drawn areas made tab stops, that a
    // person can use now.
    bool TabStop() const { return (!Windowless() || tabStop_) && visible_ && enabled_; }

    // What a screen reader says for the control: its name (see Form::AccessibleName), the part
    // it plays, and a longer description where the window offers one.
    virtual Role AccessibleRole() const = 0;
    // The name given for readers, else the caption; empty: the form finds one beside it.
    std::string OwnName() const { return readerName_.empty() ? CaptionForReaders() : readerName_; }
    // For a control with no caption and no captioned label beside it (a log, a list).
    void SetReaderName(std::string name) { readerName_ = std::move(name); }
    std::function<std::string()> describe;
    // The letter that, with Alt, presses the control from anywhere on its form; 0 for none.
    char AccessKey() const { return accessKey_; }
    ControlPeer* Peer() const { return peer_.get(); }
    void AttachPeer(std::unique_ptr<ControlPeer> peer) { peer_ = std::move(peer); }

protected:
    virtual std::string CaptionForReaders() const { return {}; }

    Form& form_;
    std::string name_;
    Rect bounds_;
    bool enabled_ = true;
    bool visible_ = true;
    bool tabStop_ = false;
    std::string readerName_;
    char accessKey_ = 0;
    std::unique_ptr<ControlPeer> peer_;
};

}  // namespace gi::forms
