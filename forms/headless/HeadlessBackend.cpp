#include "forms/headless/HeadlessBackend.h"

#include <cmath>

#include "forms/Form.h"
#include "forms/Menu.h"

namespace gi::forms::headless {
namespace {

// A form's window on the simulated desktop; visibility and place are kept by the form model.
class HeadlessFormPeer final : public FormPeer {
public:
    HeadlessFormPeer(platform::sim::SimDesktop& desktop, const Form& form)
        : desktop_(desktop), form_(form), handle_(desktop.Create(platform::kNoWindow, "GryvelIdleForm", form.Title())) {}
    platform::Hwnd Handle() const override { return handle_; }
    void Show(Form*, bool) override {}
    void Hide() override {}
    void Minimize() override {}
    void Restore() override {}
    void Move(double, double) override {}
    void Redraw() override {}
    void Destroy() override { desktop_.Destroy(handle_); }
    void TitleChanged() override { desktop_.SetTextUtf8(handle_, form_.Title()); }

private:
    platform::sim::SimDesktop& desktop_;
    const Form& form_;
    platform::Hwnd handle_;
};

}  // namespace

HeadlessBackend::HeadlessBackend(platform::sim::SimDesktop& desktop, platform::sim::SimEventLoop& loop)
    : desktop_(desktop), loop_(loop) {}

std::unique_ptr<FormPeer> HeadlessBackend::CreateFormPeer(Form& form) {
    return std::make_unique<HeadlessFormPeer>(desktop_, form);
}

std::unique_ptr<ControlPeer> HeadlessBackend::CreateControlPeer(Form&, Control&) {
    return std::make_unique<ControlPeer>();
}

void HeadlessBackend::SpendTime() {
    if (boxDuration > 0) loop_.RunUntil(loop_.Now() + boxDuration);
}

void HeadlessBackend::PopupMenu(Form&, MenuItem& menu, int flags) {
    popups_.push_back({menu.Name(), flags});
    ++modalDepth_;
    SpendTime();
    --modalDepth_;
    if (popupChoices_.empty()) return;
    const std::string choice = popupChoices_.front();
    popupChoices_.pop_front();
    if (choice.empty()) return;
    // Only the items of this menu can be chosen, as on the screen.
    for (const auto& item : menu.Items())
        if (item->Name() == choice) {
            item->Click();
            return;
        }
}

std::optional<std::string> HeadlessBackend::InputBox(Form& owner, const std::string& prompt,
                                                     const std::string& title, const std::string&) {
    boxes_.push_back({ShownBox::kInput, prompt, title.empty() ? kApplicationTitle : title, loop_.Now(), owner.Name(),
                      owner.Visible()});
    ++modalDepth_;
    SpendTime();
    --modalDepth_;
    if (inputAnswers_.empty()) return std::nullopt;
    auto answer = std::move(inputAnswers_.front());
    inputAnswers_.pop_front();
    return answer;
}

void HeadlessBackend::MsgBox(Form& owner, const std::string& text, const std::string& title) {
    boxes_.push_back({ShownBox::kMessage, text, title.empty() ? kApplicationTitle : title, loop_.Now(), owner.Name(),
                      owner.Visible()});
    ++modalDepth_;
    SpendTime();
    --modalDepth_;
}

}  // namespace gi::forms::headless
