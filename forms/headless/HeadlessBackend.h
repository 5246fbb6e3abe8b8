#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/Backend.h"
#include "platform/sim/SimDesktop.h"

namespace gi::forms::headless {

// A modal box as the user would have seen it.
struct ShownBox {
    enum Kind { kInput, kMessage, kQuestion } kind;
    std::string text;  // prompt or message
    std::string title;
    platform::Millis time;
    std::string owner;  // the name of the form the box belongs to
    bool ownerVisible;  // whether that form was on the screen: a person saw where the box came from
    BoxPlace where;  // the place in the program that asked for it
};

// A form's window put at a place (twips), as the backend was told.
struct Placement {
    std::string form;
    double left;
    double top;
};

// A pop-up menu as it was popped up.
struct ShownPopup {
    std::string menu;
    int flags;
    std::optional<Point> at;  // where it was asked for, in the form's client twips; none: the mouse
};

// The forms backend for tests: forms are windows on the simulated desktop (so the form
// operations act on real handles there), and the modal pieces are answered by the test. While
// a box is up the virtual clock can move on (`boxDuration`), as a person takes time to answer.
class HeadlessBackend final : public Backend {
public:
    HeadlessBackend(platform::sim::SimDesktop& desktop, platform::sim::SimEventLoop& loop);

    platform::EventLoop& Loop() override { return loop_; }
    std::unique_ptr<FormPeer> CreateFormPeer(Form& form) override;
    std::unique_ptr<ControlPeer> CreateControlPeer(Form& form, Control& control) override;
    void PopupMenu(Form& form, MenuItem& menu, int flags, std::optional<Point> at = std::nullopt) override;
    std::optional<std::string> InputBox(Form& owner, const std::string& prompt, const std::string& title,
                                        const std::string& defaultText, BoxPlace where) override;
    void MsgBox(Form& owner, const std::string& text, const std::string& title, BoxPlace where) override;
    bool AskYesNo(Form& owner, const std::string& question, const std::string& title,
                  BoxPlace where) override;
    double ScreenWidthTwips() const override { return screenWidth; }
    double ScreenHeightTwips() const override { return 1024 * 15; }

    // Answers for the next input boxes, in order; with none queued, a box is cancelled.
    void AnswerInputBox(std::optional<std::string> answer) { inputAnswers_.push_back(std::move(answer)); }
    // Answers for the next question boxes, in order (true: Yes); with none queued, a box is No.
    void AnswerQuestion(bool yes) { questionAnswers_.push_back(yes); }
    // Items to choose in the next pop-up menus, by name; "" dismisses the menu.
    void ChooseInPopup(std::string itemName) { popupChoices_.push_back(std::move(itemName)); }
    // Virtual time a person spends on each box or menu before answering it.
    platform::Millis boxDuration = 0;
    // A test's view of each box: as it comes up, and as the person answers it, after their time
    // on it and before the program has the answer (the program went on meanwhile).
    std::function<void(const ShownBox&)> on_box_shown;
    std::function<void(const ShownBox&)> on_box_answered;
    // The screen's width in twips.
    double screenWidth = 1280 * 15;

    const std::vector<ShownBox>& Boxes() const { return boxes_; }
    const std::vector<ShownPopup>& Popups() const { return popups_; }
    const std::vector<Placement>& Placements() const { return placements_; }
    void Placed(const Form& form, double left, double top);
    // True while a box or menu is up: nothing else of the program reacts to the user then.
    bool ModalUp() const { return modalDepth_ > 0; }

private:
    // The person's time on the box just shown (the last of Boxes()), told as it comes and goes.
    void SpendTimeOnBox();
    void SpendTime();

    platform::sim::SimDesktop& desktop_;
    platform::sim::SimEventLoop& loop_;
    std::deque<std::optional<std::string>> inputAnswers_;
    std::deque<bool> questionAnswers_;
    std::deque<std::string> popupChoices_;
    std::vector<ShownBox> boxes_;
    std::vector<ShownPopup> popups_;
    std::vector<Placement> placements_;
    int modalDepth_ = 0;
};

}  // namespace gi::forms::headless
