#include "forms/Form.h"


#include <cmath>

#include "forms/Control.h"
#include "forms/Label.h"
#include "platform/CrashReport.h"

namespace gi::forms {

Form::Form(Backend& backend, std::string name, Size client, int pictureId)
    : backend_(backend), name_(std::move(name)), client_(client), pictureId_(pictureId) {}

Form::~Form() {
    if (peer_) peer_->Destroy();
}

void Form::Register(Control& control) { controls_.push_back(&control); }

void Form::Load() {
    // closed_ stays set, so once the window is gone a later Show finds no peer and returns.
    if (peer_ || closed_) return;
    peer_ = backend_.CreateFormPeer(*this);
    for (Control* c : controls_) c->AttachPeer(backend_.CreateControlPeer(*this, *c));
    // Until its first show the form sits centred on the screen.
    left_ = (backend_.ScreenWidthTwips() - client_.width) / 2;
    top_ = (backend_.ScreenHeightTwips() - client_.height) / 2;
    peer_->Move(left_, top_);
    loading_ = true;
    if (on_load) on_load();
    loading_ = false;
}

void Form::Show(Form* owner) {
    Load();
    if (!peer_) return;
    // A show asked for while the load itself is still running (its waits let events in) is
    // the same show: the load's end shows the form.
    if (loading_) return;
    if (!shownBefore_) {
        if (owner && owner->Loaded()) {
            left_ = owner->Left() + (owner->ClientSize().width - client_.width) / 2;
            top_ = owner->Top() + (owner->ClientSize().height - client_.height) / 2;
        }
        peer_->Move(left_, top_);
    }
    owner_ = owner;
    if (!focused_)
        if (Control* first = NextTabStop(nullptr, false)) Focus(*first);
    peer_->Show(owner, !shownBefore_);
    platform::NoteStep({"shown ", name_});
    shownBefore_ = true;
    visible_ = true;
    state_ = WindowState::kNormal;
}

void Form::Hide() {
    if (!peer_) return;
    platform::NoteStep({"hidden ", name_});
    peer_->Hide();
    visible_ = false;
}

void Form::Minimize() {
    if (!peer_) return;
    peer_->Minimize();
    state_ = WindowState::kMinimized;
}

void Form::SetTitle(std::string title) {
    title_ = std::move(title);
    if (peer_) peer_->TitleChanged();
}

void Form::BringForward() {
    if (!peer_ || !visible_) return;
    peer_->BringForward();
    state_ = WindowState::kNormal;
}

void Form::Unload() {
    if (on_query_unload) on_query_unload();
    else Hide();
}

void Form::Close() {
    if (!peer_ || closed_) return;
    peer_->Hide();
    visible_ = false;
    // Set before the posted task runs, so a second Close posts nothing. The form must outlive that
    // task, which captures this.
    closed_ = true;
    // Close is called from the form's own handlers: the window goes once they have returned.
    backend_.Loop().Post([this] {
        if (!peer_) return;
        peer_->Destroy();
        peer_.reset();
    });
}

void Form::RedrawLabels() {
    if (peer_) peer_->Redraw();
}

platform::Hwnd Form::WindowHandle() const { return peer_ ? peer_->Handle() : platform::kNoWindow; }

void Form::SetLeft(double twips) { MoveTo(twips, top_); }

void Form::MoveTo(double left, double top) {
    left_ = left;
    top_ = top;
    if (peer_) peer_->Move(left_, top_);
}

double Form::ScreenWidth() const { return backend_.ScreenWidthTwips(); }

void Form::StayOnTop() {
    if (peer_) peer_->StayOnTop();
}

void Form::Drag() {
    if (peer_) peer_->Drag();
}

void Form::SlideOffScreen() {
    auto& loop = backend_.Loop();
    // Moves at least once. From 100.7 on a screen 1000 wide the steps are 400, 700, 1000 and 1300,
    // since an edge exactly at the screen's width is not yet past it.
    do {
        loop.DoEvents();
        SetLeft(std::floor(left_) + kSlideStep);
    } while (!(left_ > ScreenWidth()) && !loop.Quitting());
}

Label* Form::LabelAt(double x, double y) const {
    // Later controls lie on top, so the search runs backwards; the cast needs every windowless
    // control to be a Label.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        Control* c = *it;
        if (c->Windowless() && c->Visible() && c->Bounds().Contains(x, y)) return static_cast<Label*>(c);
    }
    return nullptr;
}

void Form::MouseMove(double x, double y) {
    if (Label* label = LabelAt(x, y)) {
        if (label->on_mouse_move) label->on_mouse_move(x - label->Bounds().left, y - label->Bounds().top);
    } else if (on_mouse_move) {
        on_mouse_move(x, y);
    }
}

void Form::MouseDown(MouseButton button, double x, double y) {
    pressed_ = LabelAt(x, y);
    if (pressed_ && pressed_->on_mouse_down)
        pressed_->on_mouse_down(button, x - pressed_->Bounds().left, y - pressed_->Bounds().top);
}

void Form::MouseUp(MouseButton, double x, double y) {
    Label* label = LabelAt(x, y);
    Label* pressed = pressed_;
    pressed_ = nullptr;
    if (label && label == pressed) {
        if (label->on_click) {
            platform::NoteStep({"clicked ", name_, ".", label->Name()});
            label->on_click();
        }
    } else if (!label && !pressed && on_click) {
        on_click();
    }
}

}  // namespace gi::forms
