#pragma once
#include <memory>
#include <optional>
#include <string>

#include "forms/Geometry.h"
#include "forms/Peer.h"
#include "platform/EventLoop.h"

namespace gi::forms {

class Control;
class Form;
class MenuItem;

// What a program calls itself where a window gives no title of its own: a form (in the taskbar
// and the window switcher) and a box. The program sets them before its first window.
struct Titles {
    std::string form;
    std::string box;
};

// What a forms backend provides: peers for forms and controls, the modal pieces (pop-up menu,
// input box, message box, question box), the screen, and the event loop. While a modal piece is up, nothing
// else of the program reacts to the user; timers keep running.
//
// A box belongs to a form: it is owned by that form's window and stands in front of it, also
// when the form floats above every other window. A person then finds the box where they were
// looking, and a window that waits for the box never covers it.
// Where in the program's code a box was asked for, filled in by the call itself. The
// simulation keeps it, so that a test can hold every place that shows a box to the guide. The
// Windows builds name their sources relative to the project (CMakeLists.txt), so a release
// carries no path of the machine it was built on.
struct BoxPlace {
    const char* file = "";
    unsigned line = 0;
    static constexpr BoxPlace Here(const char* in = __builtin_FILE(), unsigned at = __builtin_LINE()) {
        return {in, at};
    }
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual platform::EventLoop& Loop() = 0;
    virtual std::unique_ptr<FormPeer> CreateFormPeer(Form& form) = 0;
    virtual std::unique_ptr<ControlPeer> CreateControlPeer(Form& form, Control& control) = 0;

    // Pops `menu` up at the mouse pointer, or at `at` (in `form`'s client twips) when given, and
    // returns when it closes; a chosen item's Click runs before it returns.
    virtual void PopupMenu(Form& form, MenuItem& menu, int flags, std::optional<Point> at = std::nullopt) = 0;
    // The typed text on OK (possibly empty), nothing on Cancel.
    virtual std::optional<std::string> InputBox(Form& owner, const std::string& prompt, const std::string& title,
                                                const std::string& defaultText = {},
                                                BoxPlace where = BoxPlace::Here()) = 0;
    // OK only, no icon; an empty title shows the program's title for boxes.
    virtual void MsgBox(Form& owner, const std::string& text, const std::string& title = {},
                        BoxPlace where = BoxPlace::Here()) = 0;
    // A question with Yes and No and the question icon; true on Yes. Closing the box any other
    // way is No, so a question that guards a loss loses nothing unless Yes was chosen.
    virtual bool AskYesNo(Form& owner, const std::string& question, const std::string& title = {},
                          BoxPlace where = BoxPlace::Here()) = 0;

    virtual double ScreenWidthTwips() const = 0;
    virtual double ScreenHeightTwips() const = 0;

    void SetTitles(Titles titles) { titles_ = std::move(titles); }
    const Titles& DefaultTitles() const { return titles_; }
    // The title a box shows: its own, or the program's for boxes.
    const std::string& BoxTitle(const std::string& title) const { return title.empty() ? titles_.box : title; }

private:
    Titles titles_;
};

}  // namespace gi::forms
