#include "forms/headless/HeadlessBackend.h"

#include <cmath>

#include "forms/Form.h"
#include "forms/Menu.h"

namespace gi::forms::headless {
namespace {

// A form's window on the simulated desktop; visibility and place are kept by the form model.
class HeadlessFormPeer final : public FormPeer {
public:
    HeadlessFormPeer(HeadlessBackend& backend, platform::sim::SimDesktop& desktop, const Form& form)
        : backend_(backend),
          desktop_(desktop),
          form_(form),
          handle_(desktop.Create(platform::kNoWindow, "GryvelIdleForm", form.Title())) {}
    platform::Hwnd Handle() const override { return handle_; }
    void Show(Form*, bool) override {}
    void Hide() override {}
    void Minimize() override {}
    void Restore() override {}
    // Only logs the placement; the simulated window itself is not moved.
    void Move(double left, double top) override { backend_.Placed(form_, left, top); }
    void Redraw() override {}
    void Destroy() override { desktop_.Destroy(handle_); }
    void TitleChanged() override { desktop_.SetTextUtf8(handle_, form_.Title()); }
    // The same calls as the real window makes, so a test sees them on the desktop. The window
    // is the program's own, which always answers.
    void StayOnTop() override {
        // The four zeros are ignored, because the flags keep place and size.
        static_cast<void>(
            desktop_.SetWindowPos(handle_, platform::kHwndTopmost, 0, 0, 0, 0, platform::kSwpNoSizeNoMove));
    }
    void Drag() override {
        // The capture goes first, since a window that still holds it would keep the mouse from the
        // move.
        desktop_.ReleaseCapture();
        static_cast<void>(desktop_.SendMessageA(handle_, platform::msg::kSysCommand, kMoveByCaption, 0));
    }

private:
    HeadlessBackend& backend_;
    platform::sim::SimDesktop& desktop_;
    const Form& form_;
    platform::Hwnd handle_;
};

}  // namespace

HeadlessBackend::HeadlessBackend(platform::sim::SimDesktop& desktop, platform::sim::SimEventLoop& loop)
    : desktop_(desktop), loop_(loop) {}

std::unique_ptr<FormPeer> HeadlessBackend::CreateFormPeer(Form& form) {
    return std::make_unique<HeadlessFormPeer>(*this, desktop_, form);
}

void HeadlessBackend::Placed(const Form& form, double left, double top) {
    placements_.push_back({form.Name(), left, top});
}

std::unique_ptr<ControlPeer> HeadlessBackend::CreateControlPeer(Form&, Control&) {
    // The plain base class ignores each notification and has no user text to give, so the model's
    // own text stands.
    return std::make_unique<ControlPeer>();
}

void HeadlessBackend::SpendTime() {
    // At a duration of 0 the loop is not run from here at all. With 500, and the clock at 2000, it
    // runs until 2500.
    if (boxDuration > 0) loop_.RunUntil(loop_.Now() + boxDuration);
}

void HeadlessBackend::SpendTimeOnBox() {
    // Copied: a handler that runs meanwhile may show a box of its own.
    const ShownBox box = boxes_.back();
    if (on_box_shown) on_box_shown(box);
    ++modalDepth_;
    SpendTime();
    --modalDepth_;
    if (on_box_answered) on_box_answered(box);
}

void HeadlessBackend::PopupMenu(Form&, MenuItem& menu, int flags, std::optional<Point> at) {
    popups_.push_back({menu.Name(), flags, at});
    ++modalDepth_;
    SpendTime();
    --modalDepth_;
    if (popupChoices_.empty()) return;
    // A copy, because pop_front destroys the queued string.
    const std::string choice = popupChoices_.front();
    popupChoices_.pop_front();
    // A dismissal uses up its place in the queue like any other choice.
    if (choice.empty()) return;
    // Only the items of this menu can be chosen, as on the screen.
    for (const auto& item : menu.Items())
        if (item->Name() == choice) {
            // The menu no longer counts as up here, so a box opened by the handler is not nested
            // in it.
            item->Click();
            return;
        }
}

std::optional<std::string> HeadlessBackend::InputBox(Form& owner, const std::string& prompt,
                                                     const std::string& title, const std::string&,
                                                     BoxPlace where) {
    boxes_.push_back({ShownBox::kInput, prompt, BoxTitle(title), loop_.Now(), owner.Name(), owner.Visible(), where});
    SpendTimeOnBox();
    if (inputAnswers_.empty()) return std::nullopt;
    auto answer = std::move(inputAnswers_.front());
    inputAnswers_.pop_front();
    return answer;
}

void HeadlessBackend::MsgBox(Form& owner, const std::string& text, const std::string& title,
                             BoxPlace where) {
    boxes_.push_back({ShownBox::kMessage, text, BoxTitle(title), loop_.Now(), owner.Name(), owner.Visible(), where});
    SpendTimeOnBox();
}

bool HeadlessBackend::AskYesNo(Form& owner, const std::string& question, const std::string& title,
                               BoxPlace where) {
    boxes_.push_back({ShownBox::kQuestion, question, BoxTitle(title), loop_.Now(), owner.Name(), owner.Visible(), where});
    SpendTimeOnBox();
    if (questionAnswers_.empty()) return false;
    const bool yes = questionAnswers_.front();
    questionAnswers_.pop_front();
    return yes;
}

}  // namespace gi::forms::headless
