#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/Backend.h"
#include "forms/Geometry.h"
#include "forms/Peer.h"
#include "platform/Hwnd.h"

namespace gi::forms {

class Control;
class Label;

enum class WindowState { kNormal, kMinimized };

// The keys the forms move the keyboard with and press controls with; every other key belongs
// to the control that has the keyboard. kMenu is F10, the key that opens a window's menu.
enum class Key { kTab, kSpace, kEnter, kEscape, kLeft, kRight, kUp, kDown, kMenu };

// A caption-less picture form. It is loaded on first use (its peer made, then `on_load` run),
// shown modeless with or without an owner, hidden, minimised, and lives until the program
// ends. It hit-tests its windowless labels (the topmost first) and raises their mouse events,
// or its own when no label is under the mouse.
class Form {
public:
    Form(Backend& backend, std::string name, Size client, int pictureId = 0);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // The design's name, for the program and its tests; never shown to a person.
    const std::string& Name() const { return name_; }
    // What a person reads for this window in the taskbar and the window switcher: its own title,
    // or the program's when it gives none.
    const std::string& Title() const { return title_.empty() ? backend_.DefaultTitles().form : title_; }
    void SetTitle(std::string title);
    Backend& GetBackend() const { return backend_; }
    Size ClientSize() const { return client_; }
    int PictureId() const { return pictureId_; }
    const std::vector<Control*>& Controls() const { return controls_; }

    bool Loaded() const { return peer_ != nullptr; }
    void Load();
    void Show(Form* owner = nullptr);
    void Hide();
    void Minimize();
    // Asks the form to close, as the close area, a menu command or the system does.
    void Unload();
    // Restores the form if minimised and puts it in front of the others.
    void BringForward();
    // Destroys the window for good; the object stays, inert.
    void Close();
    bool Visible() const { return visible_; }
    WindowState State() const { return state_; }
    Form* Owner() const { return owner_; }
    void RedrawLabels();

    // The window, 0 before the load. Places are in twips.
    platform::Hwnd WindowHandle() const;
    double Left() const { return left_; }
    void SetLeft(double twips);
    double ScreenWidth() const;
    double Top() const { return top_; }
    void MoveTo(double left, double top);

    // Keeps the form above every window that is not topmost, at its place and size.
    void StayOnTop();
    // From a title label's mouse-down: the platform moves the form with the mouse, as a drag of
    // a real title bar does. Returns when the drag ends.
    void Drag();
    // Moves the form right by kSlideStep a pass, processing events before each step, until its
    // left edge is past the screen's right edge or the program ends.
    void SlideOffScreen();
    static constexpr double kSlideStep = 300;

    // Mouse input in client twips, from the backend or a test.
    void MouseMove(double x, double y);
    void MouseDown(MouseButton button, double x, double y);
    void MouseUp(MouseButton button, double x, double y);
    // A click on the form itself (outside every label), and a character key.
    std::function<void()> on_click;
    std::function<void()> on_key_press;
    void KeyPress() {
        if (on_key_press) on_key_press();
    }

    // The keyboard. Tab and Shift+Tab go through the tab stops in the order the controls were
    // declared, round from the last to the first; Space presses the button (or drawn area) or
    // ticks the check box that has the keyboard; Enter runs a single-line text box's on_enter,
    // or presses a button. The arrows move from a button to the nearest button that way, in its
    // row (Left, Right) or its column (Up, Down; in a row of buttons alone, the one before or
    // after). Esc runs on_escape, F10 on_menu_key. The first tab stop has the keyboard when the
    // form is first shown. A key the form does not use returns false and goes on to the control
    // (or to on_key_press as a character).
    std::vector<Control*> TabOrder() const;
    Control* Focused() const { return focused_; }
    void Focus(Control& control);
    bool KeyDown(Key key, bool shift = false);
    // Alt and a letter: presses the tab stop with that access key. False when none has it.
    bool AccessKeyDown(char letter);
    // The backend reports the control the user put the keyboard in (a click, say); null for
    // the form itself, which keeps a drawn area's keyboard: the form's window holds it for them.
    void FocusFromUser(Control* control);
    // Once a key has moved or pressed anything here, the form shows where the keyboard is (the
    // focus mark around a drawn area); a person who only uses the mouse never sees it.
    bool ShowsFocusMark() const { return keyboardUsed_; }
    // True while a key presses a control: a drawn area's menu then opens under the area, not at
    // the mouse pointer.
    bool PressedByKey() const { return pressedByKey_; }
    // Presses a button, drawn area or check box as a key does (a screen reader's default
    // action too): no mouse pointer says where the person looks.
    void Press(Control& control);
    std::function<void()> on_escape;
    std::function<void()> on_menu_key;
    // The keyboard moved to `control` by a key (never by the form's first show or a click).
    std::function<void(Control&)> on_keyboard_focus;

    // What a screen reader says for `control`: its own name, or else the caption of the label
    // declared right before it (the "Line1:" beside a text box), or right after it.
    std::string AccessibleName(const Control& control) const;
    // The controls a person acts on (every one but the plain labels), in their declared order.
    std::vector<Control*> AccessibleControls() const;

    // The backend reports where the user dragged the form, and its state.
    void MovedByUser(double left, double top) {
        left_ = left;
        top_ = top;
    }
    void StateFromUser(WindowState state) { state_ = state; }

    std::function<void()> on_load;
    std::function<void(double x, double y)> on_mouse_move;
    // What a close request does (the close sequence, or going back). Without one, Unload
    // hides the form.
    std::function<void()> on_query_unload;

    // Events of the whole program that reach it through whichever of its windows the system
    // picks; the program sets them on every form it makes. The desktop session is ending
    // (log-off, shut-down): the program must end now, without asking or animating anything.
    std::function<void()> on_session_end;
    // Another start of the program found this one running and asks it to come forward.
    std::function<void()> on_started_again;
    void SessionEnding() {
        if (on_session_end) on_session_end();
    }
    void StartedAgain() {
        if (on_started_again) on_started_again();
    }

    // Controls register themselves on construction.
    void Register(Control& control);

private:
    Label* LabelAt(double x, double y) const;
    Control* NextTabStop(const Control* from, bool backward) const;
    Control* ButtonToward(const Control& from, Key key) const;
    void FocusByKey(Control& control);

    Backend& backend_;
    std::string name_;
    std::string title_;
    Size client_;
    int pictureId_;
    std::vector<Control*> controls_;
    std::unique_ptr<FormPeer> peer_;
    Form* owner_ = nullptr;
    bool visible_ = false;
    bool shownBefore_ = false;
    bool loading_ = false;
    bool closed_ = false;
    WindowState state_ = WindowState::kNormal;
    double left_ = 0, top_ = 0;
    Label* pressed_ = nullptr;
    Control* focused_ = nullptr;
    bool keyboardUsed_ = false;
    bool pressedByKey_ = false;
};

}  // namespace gi::forms
