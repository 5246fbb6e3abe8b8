#pragma once
// The backend's own windows, shared by its source files only.
#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/Peer.h"
#include "forms/win32/Accessible.h"
#include "forms/win32/Fit.h"
#include "forms/win32/Gdi.h"
#include "platform/win32/UniqueHandle.h"

namespace gi::forms {
class CheckBox;
class CommandButton;
class Control;
class Form;
class Label;
class ListBox;
class TextBox;
}  // namespace gi::forms

namespace gi::forms::win32 {

class Win32Backend;

// A global atom this process added, deleted with its owner.
struct GlobalAtomTraits {
    using Type = ATOM;
    static ATOM Invalid() { return 0; }
    static void Close(ATOM atom) { ::GlobalDeleteAtom(atom); }
};
using UniqueGlobalAtom = platform::win32::UniqueHandle<GlobalAtomTraits>;

inline constexpr wchar_t kFormClass[] = L"GryvelIdleForm";
// Posted to a form: put the gathered appends into its control window `lParam`.
inline constexpr UINT kFlushAppends = WM_APP + 0x47;

// A control that shows text: what it shows of it, and the hover tip that gives the whole text
// where what shows is cut.
class ShowsText {
public:
    virtual ~ShowsText() = default;
    // Every text the control shows now (a list: each item), laid out as it is drawn.
    virtual std::vector<ShownText> Shown() = 0;
    // The tip for the mouse's latest place over the control: the whole text where that is cut,
    // else empty (no tip shows).
    virtual std::wstring Tip() = 0;
};

// A form's window. The window keeps a pointer to its peer from WM_NCCREATE to WM_NCDESTROY,
// so every message in between reaches the peer, including those sent during creation.
class FormPeerWindow final : public FormPeer {
public:
    FormPeerWindow(Win32Backend& backend, Form& form);
    ~FormPeerWindow() override;

    static void RegisterClass(HINSTANCE instance);
    // The peer of one of our forms' windows; null for any other window.
    static FormPeerWindow* FromWindow(HWND window);
    HWND Window() const { return window_.get(); }
    Form& Model() const { return form_; }
    // Puts the keyboard in `child` now when the form is active, else when it next becomes
    // active. A text box's text is then selected, so typing replaces it.
    void FocusChild(HWND child);

    platform::Hwnd Handle() const override { return reinterpret_cast<platform::Hwnd>(window_.get()); }
    void Show(Form* owner, bool firstShow) override;
    void Hide() override;
    void Minimize() override;
    void Restore() override;
    void Move(double leftTwips, double topTwips) override;
    void Redraw() override;
    void Destroy() override {
        tips_.reset();
        window_.reset();
    }
    void TitleChanged() override;
    void BringForward() override;
    void StayOnTop() override;
    void Drag() override;

    // The client area in pixels of a rectangle given in twips.
    RECT ToPixels(double left, double top, double width, double height) const;

    // The form's hover tips for texts that are cut: a tool for a control's window, or for an
    // area of the form (a label, `id` its place in the form's controls plus one). The tip asks
    // the control's peer (ShowsText) for its text each time it shows.
    void AddTip(HWND control);
    void AddTip(UINT id, const RECT& area);
    // A mouse message over the form or one of its controls, passed to the tips.
    void RelayToTips(HWND from, UINT message, WPARAM wParam, LPARAM lParam);
    // Hides a tip that shows, so that the next one asks its text again.
    void PopTip();
    HWND TipWindow() const { return tips_.get(); }

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC target);
    void PaintBackground(HDC dc, const RECT& client);
    HBRUSH ControlBackground(HDC dc, HWND control);
    void PaintLabel(HDC dc, const Label& label);
    void PaintFocusMark(HDC dc);
    void Mouse(UINT message, LPARAM lParam);
    void ReportPlace();
    bool Tips();
    LRESULT TipText(NMTTDISPINFOW& info);

    Win32Backend& backend_;
    Form& form_;
    platform::win32::UniqueWindow window_;
    platform::win32::UniqueGdiObject picture_;
    SIZE pictureSize_{};
    // The form's background as a brush, for check boxes that stand on the picture.
    platform::win32::UniqueGdiObject backgroundBits_;
    platform::win32::UniqueGdiObject backgroundBrush_;  // declared after its bitmap: it goes first
    SIZE backgroundSize_{};
    HWND lastFocus_ = nullptr;
    // The design name, shared with other processes through the window's property.
    UniqueGlobalAtom nameAtom_;
    AccessibleSlot accessible_;
    platform::win32::UniqueWindow tips_;
    std::wstring tipText_;  // the text the tip shows, alive while it shows
};

// A windowed control: a child window of its form that knows its peer, so the form routes the
// control's notifications (WM_COMMAND, WM_DRAWITEM) to it.
class ChildWindow : public ControlPeer {
public:
    ~ChildWindow() override;
    HWND Window() const { return window_.get(); }
    Control& Model() const { return control_; }
    static ChildWindow* FromWindow(HWND child);

    virtual void OnCommand(WORD) {}
    // A mouse move over the control, in its client pixels.
    virtual void OnMouseMove(LPARAM) {}
    virtual bool OnDrawItem(const DRAWITEMSTRUCT&) { return false; }
    // Brings the window up to date with what the model told it since.
    virtual void Flush() {}
    // The window is about to go with its form: the model takes what it still has to.
    virtual void Leaving() {}
    void EnabledChanged() override;
    void Focus() override;

protected:
    ChildWindow(Win32Backend& backend, Form& form, Control& control);
    void Create(const wchar_t* className, DWORD style, DWORD exStyle, const std::string& text, HFONT font);
    std::wstring Text() const;
    // Gives the control a hover tip from its form (ShowsText::Tip).
    void OfferTip();

    Win32Backend& backend_;
    Form& form_;
    Control& control_;
    platform::win32::UniqueWindow window_;

private:
    // Answers a screen reader for the control (WM_GETOBJECT) before the system's class does.
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Unhook(HWND hwnd);
    WNDPROC previous_ = nullptr;
    AccessibleSlot accessible_;
};

// A label is no window: its form draws it and gives its tip.
class LabelPeer final : public ControlPeer, public ShowsText {
public:
    LabelPeer(Win32Backend& backend, Form& form, Label& label);
    void CaptionChanged() override { Invalidate(); }
    void EnabledChanged() override { Invalidate(); }
    // A drawn area has no window: the form's own holds the keyboard for it, and draws its mark.
    void Focus() override;
    void Paint(HDC dc);
    std::vector<ShownText> Shown() override;
    std::wstring Tip() override;

private:
    // The caption as drawn in `area`, with the font selected into `dc`; `format` the flags it is
    // drawn with. A label tall enough for two lines wraps its words, as the help text needs.
    Fitted Layout(HDC dc, const RECT& area, UINT& format) const;
    RECT Area() const;
    void Invalidate();

    Win32Backend& backend_;
    Form& form_;
    Label& label_;
};

std::unique_ptr<ControlPeer> MakeLabelPeer(Win32Backend& backend, Form& form, Label& label);
std::unique_ptr<ControlPeer> MakeButtonPeer(Win32Backend& backend, Form& form, CommandButton& button);
std::unique_ptr<ControlPeer> MakeTextBoxPeer(Win32Backend& backend, Form& form, TextBox& box);
std::unique_ptr<ControlPeer> MakeListBoxPeer(Win32Backend& backend, Form& form, ListBox& list);
std::unique_ptr<ControlPeer> MakeCheckBoxPeer(Win32Backend& backend, Form& form, CheckBox& box);

// The keys the model moves the keyboard with (Tab, Shift+Tab, the arrows between buttons) and
// presses with (Enter, Esc, F10, Alt and an access key), taken from the loop's queue before the
// control that has the keyboard sees them; Space is left to the system's buttons and check
// boxes, which press on the key's release as a person expects, and taken only for drawn areas.
bool RouteFormKey(MSG& message);

// Disables every enabled top-level window of this thread for its lifetime, then enables again
// exactly those and gives the activation back: while a box or menu is up, nothing else of the
// program reacts to the user. Timers are messages to a message-only window, which is no
// top-level window, so they keep firing.
class ModalScope {
public:
    explicit ModalScope(Win32Backend& backend);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    static BOOL CALLBACK Collect(HWND window, LPARAM self);

    Win32Backend& backend_;
    HWND active_;
    std::vector<HWND> disabled_;
};

}  // namespace gi::forms::win32
