#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fault/actors/Actor.h"
#include "fault/actors/HostActor.h"
#include "fault/Stage.h"
#include "fault/checkers/TypedTextChecker.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/TextBox.h"

namespace gi::testing::fault {

// The person at the keyboard: acts only on the program's windows that are on the screen and not
// minimised (the driver keeps them from acting while a box or menu is up), answers the boxes it
// opens, and now and then leaves the machine for a while. Every act is the person's input on
// the desktop, as the platform's last-input reading reports it.
class PersonActor final : public Actor {
public:
    explicit PersonActor(Stage& stage) : s_(stage) {}
    // The host's boxes the person types into, and the checker of what they typed there.
    void TypesInto(HostActor& host, TypedTextChecker& typed) {
        host_ = &host;
        typed_ = &typed;
    }

    const char* Kind() const override { return "person:"; }
    std::vector<Act> Acts() override;
    // The person ends the program: 0 the welcome window's Exit, 1 the menu's Exit, 2 a close
    // request to the welcome window, 3 a log-off, 4 a close on the splash (or a log-off).
    void Exit(int how);

    // The healed end of a run: one act of the person's towards the AFK window on the screen
    // (past the splash, back from another window, through the menu); true once it is there.
    bool TowardsAfk();
    // On the AFK window: IMs to be answered, the machine to start by itself after a minute
    // (stopped first if it runs by hand); then the person leaves until `backAt`.
    void LeaveAway(platform::Millis backAt);
    // The person is back: a key pressed.
    void ComeBack();

    // Whether the person's click on `window`'s Start/Stop is still running.
    bool Clicking(const std::string& window) const;
    // The AFK window's Start or Stop, clicked by the person, is still running.
    bool PressingAfk() const { return pressingAfk_ > 0; }
    // How many times the person pressed the AFK window's Start or Stop so far: a press the
    // program handled with no wait inside ends before any look, and is seen only by its count.
    std::uint64_t AfkPresses() const { return afkPresses_; }
    bool MenusMade() const { return menusMade_; }
    // When the person last pressed a key or moved the mouse, in program time (0: not yet), and
    // how many times they did.
    platform::Millis LastInputAt() const { return lastInputAt_; }
    std::uint64_t Inputs() const { return inputs_; }
    bool Away() const { return backAt_ >= 0; }

    // The person answered Yes to the AFK window's Clear: as they answer (after their time on the
    // question, while the machine went on), and once the account was emptied. The account that
    // is emptied is the one of the moment of the answer, not of the moment the question came.
    std::function<void()> on_clear_answered;
    std::function<void()> on_account_cleared;

private:
    // The person's input, anywhere on the desktop.
    void Touch();
    void Present(std::vector<Act>& acts);
    void AwayControls(std::vector<Act>& acts);
    // Away from the machine for a while: sometimes past the AFK window's minutes, sometimes
    // just short of them.
    void Leave(std::vector<Act>& acts);
    void Type(std::vector<Act>& acts, const std::string& name, forms::TextBox& box);
    // Half lines and replies into the host's boxes, sent now and then, as people chat.
    void TypeInHost(std::vector<Act>& acts);
    void Menu(const std::string& area, const std::string& item);
    // The first start asks for the handle while the welcome window loads: the person's answer.
    void QueueFirstHandle();
    std::string MinutesText();

    Stage& s_;
    HostActor* host_ = nullptr;
    TypedTextChecker* typed_ = nullptr;
    std::map<std::string, int> clicking_;
    int pressingAfk_ = 0;
    std::uint64_t afkPresses_ = 0;
    bool menusMade_ = false;
    platform::Millis lastInputAt_ = 0;
    std::uint64_t inputs_ = 0;
    platform::Millis backAt_ = -1;  // away until then
};

}  // namespace gi::testing::fault
