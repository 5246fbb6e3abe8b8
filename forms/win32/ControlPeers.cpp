#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/TextBox.h"
#include "forms/win32/Peers.h"
#include "forms/win32/Win32Backend.h"
#include "platform/win32/Wide.h"

namespace gi::forms::win32 {
namespace {

using platform::win32::Narrow;
using platform::win32::Widen;

// Tags our control windows with their peer; a property, so that no class's own use of the
// window's user data can be mistaken for a peer.
constexpr wchar_t kPeerProperty[] = L"GryvelIdle.ControlPeer";

HWND FormWindowOf(const Form& form) { return reinterpret_cast<HWND>(form.WindowHandle()); }

// A label is no window: a change to its caption repaints its place on the form.
class LabelPeer final : public ControlPeer {
public:
    LabelPeer(Win32Backend& backend, Form& form, Label& label) : backend_(backend), form_(form), label_(label) {}
    void CaptionChanged() override { Invalidate(); }
    void EnabledChanged() override { Invalidate(); }
    // A drawn area has no window: the form's own holds the keyboard for it, and draws its mark.
    void Focus() override {
        const HWND hwnd = FormWindowOf(form_);
        if (!hwnd) return;
        if (::GetActiveWindow() == hwnd && ::GetFocus() != hwnd) ::SetFocus(hwnd);
        ::InvalidateRect(hwnd, nullptr, FALSE);
        AnnounceFocus(form_, label_);
    }

private:
    void Invalidate() {
        const HWND hwnd = FormWindowOf(form_);
        if (!hwnd) return;
        const Rect& b = label_.Bounds();
        const int x = backend_.ToPixels(b.left);
        const int y = backend_.ToPixels(b.top);
        const RECT area{x, y, x + backend_.ToPixels(b.width), y + backend_.ToPixels(b.height)};
        ::InvalidateRect(hwnd, &area, FALSE);
    }

    Win32Backend& backend_;
    Form& form_;
    Label& label_;
};

// The 3-D command button: a push button that draws its own raised face, sunk while pressed.
class ButtonPeer final : public ChildWindow {
public:
    ButtonPeer(Win32Backend& backend, Form& form, CommandButton& button) : ChildWindow(backend, form, button), button_(button) {
        Create(L"BUTTON", BS_OWNERDRAW | WS_TABSTOP, 0, button.Caption(), backend.FontFor(Font{}));
    }
    void CaptionChanged() override {
        if (!window_) return;
        ::SetWindowTextW(window_.get(), Widen(button_.Caption()).c_str());
        ::InvalidateRect(window_.get(), nullptr, FALSE);
    }
    void OnCommand(WORD code) override {
        // An owner-drawn button reports a second click that follows the first within the
        // double-click time as a double-click, and that second click then sends no BN_CLICKED:
        // it is a click all the same (Stop, then Start at once).
        if (code == BN_CLICKED || code == BN_DOUBLECLICKED) button_.Click();
    }
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override {
        const HDC dc = item.hDC;
        RECT r = item.rcItem;
        const bool pressed = item.itemState & ODS_SELECTED;
        const bool disabled = item.itemState & ODS_DISABLED;
        ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_BTNFACE));
        ::FrameRect(dc, &r, ::GetSysColorBrush(COLOR_3DDKSHADOW));
        ::InflateRect(&r, -1, -1);
        if (pressed) ::FrameRect(dc, &r, ::GetSysColorBrush(COLOR_BTNSHADOW));
        else ::DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);

        RECT text = r;
        ::InflateRect(&text, -2, -2);
        if (pressed) ::OffsetRect(&text, 1, 1);
        const Selection selectFont(dc, backend_.FontFor(Font{}));
        ::SetBkMode(dc, TRANSPARENT);
        const std::wstring caption = Widen(button_.Caption());
        const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        if (disabled) {
            // Etched, as a disabled caption is on the system's own buttons.
            RECT etch = text;
            ::OffsetRect(&etch, 1, 1);
            ::SetTextColor(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
            ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &etch, format);
            ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
        } else {
            ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
        }
        ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, format);
        if ((item.itemState & ODS_FOCUS) && !pressed) {
            RECT focus = r;
            ::InflateRect(&focus, -3, -3);
            ::DrawFocusRect(dc, &focus);
        }
        return true;
    }

private:
    CommandButton& button_;
};

// An edit control whose text mirrors the model's. The model is told of the user's typing; the
// backend's own changes (setting, appending) are not told back, as the model made them.
//
// Appends are gathered and put into the control in one replacement when the loop next runs
// (kFlushAppends): a program that appends many entries in one go costs one replacement of the
// control's text, not one each, which matters where every replacement costs as much as the
// text already there.
class TextBoxPeer final : public ChildWindow {
public:
    TextBoxPeer(Win32Backend& backend, Form& form, TextBox& box) : ChildWindow(backend, form, box), box_(box) {
        const DWORD style = (box.MultiLine() ? ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL : ES_AUTOHSCROLL) |
                            (box.ReadOnly() ? ES_READONLY : 0);
        Changing changing(*this);
        Create(L"EDIT", style | WS_TABSTOP | ES_LEFT, WS_EX_CLIENTEDGE, box.Text(), backend.FontFor(box.GetFont()));
        // The largest limit there is, once: an append is never cut short, and no append has to
        // raise it again.
        if (window_) ::SendMessageW(window_.get(), EM_SETLIMITTEXT, 0, 0);
        // A log opens on its newest lines, where its appends go on.
        if (window_ && box.ReadOnly() && box.MultiLine()) {
            const LRESULT end = ::SendMessageW(window_.get(), WM_GETTEXTLENGTH, 0, 0);
            ::SendMessageW(window_.get(), EM_SETSEL, static_cast<WPARAM>(end), end);
            ::SendMessageW(window_.get(), EM_SCROLLCARET, 0, 0);
        }
    }
    void TextReplaced() override {
        if (!window_) return;
        pending_.clear();  // the new text holds them already
        Changing changing(*this);
        ::SetWindowTextW(window_.get(), Widen(box_.Text()).c_str());
    }
    void TextAppended(std::string_view more) override {
        if (!window_ || more.empty()) return;
        if (pending_.empty()) {
            const HWND form = FormWindowOf(form_);
            if (!form || !::PostMessageW(form, kFlushAppends, 0, reinterpret_cast<LPARAM>(window_.get()))) {
                pending_.append(more);
                Flush();
                return;
            }
        }
        pending_.append(more);
    }
    void Flush() override {
        if (!window_ || pending_.empty()) return;
        Changing changing(*this);
        const std::wstring wide = Widen(pending_);
        pending_.clear();
        const LRESULT end = ::SendMessageW(window_.get(), WM_GETTEXTLENGTH, 0, 0);
        // The edit control's cost per append grows with the text it holds, so a log that
        // grows for days would slow every entry down. A read-only log shows its latest part
        // only, renewed in steps, which keeps each append's cost bounded; the model keeps it all.
        if (box_.ReadOnly() && static_cast<std::size_t>(end) + wide.size() > kShownLimit) {
            ShowTail();
            return;
        }
        ::SendMessageW(window_.get(), EM_SETSEL, static_cast<WPARAM>(end), end);
        ::SendMessageW(window_.get(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    void OnCommand(WORD code) override {
        if (code != EN_CHANGE || changing_ != 0) return;
        // The user typed before the program's latest appends reached the control: put them
        // in first, so that reading the control back loses none of them.
        Flush();
        // Read when the program asks, not at every key: the read costs as much as the text.
        typed_ = true;
        box_.TextChangedByUser();
    }
    bool ReadUserText(std::string& text) override {
        if (!window_ || !::IsWindow(window_.get())) return false;
        Flush();
        typed_ = false;
        text = Narrow(Text());
        return true;
    }
    void Leaving() override {
        if (typed_) (void)box_.Text();
    }

private:
    // In UTF-16 units: what a read-only log shows at most, and what is kept when it is renewed.
    static constexpr std::size_t kShownLimit = 32 * 1024;
    static constexpr std::size_t kShownKept = 16 * 1024;

    void ShowTail() {
        const std::string& all = box_.Text();
        std::size_t from = all.size() > kShownKept ? all.size() - kShownKept : 0;
        // Start on a whole line (and so on a whole character).
        if (from > 0) {
            const std::size_t lineStart = all.find('\n', from);
            from = lineStart == std::string::npos ? all.size() : lineStart + 1;
        }
        ::SetWindowTextW(window_.get(), Widen(std::string_view(all).substr(from)).c_str());
        const LRESULT end = ::SendMessageW(window_.get(), WM_GETTEXTLENGTH, 0, 0);
        ::SendMessageW(window_.get(), EM_SETSEL, static_cast<WPARAM>(end), end);
        ::SendMessageW(window_.get(), EM_SCROLLCARET, 0, 0);
    }

    struct Changing {
        explicit Changing(TextBoxPeer& peer) : peer_(peer) { ++peer_.changing_; }
        ~Changing() { --peer_.changing_; }
        TextBoxPeer& peer_;
    };

    TextBox& box_;
    std::string pending_;
    int changing_ = 0;
    bool typed_ = false;  // the user typed since the model last read the control
};

class ListBoxPeer final : public ChildWindow {
public:
    ListBoxPeer(Win32Backend& backend, Form& form, ListBox& list) : ChildWindow(backend, form, list) {
        // Exactly the height given, even where that cuts an item or lies outside the form.
        Create(L"LISTBOX", LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, {},
               backend.FontFor(list.GetFont()));
        // What the list already holds goes in with its drawing off: the list then works out its
        // scroll bar once, not once an item (a fifth of the cost for thousands of items).
        if (!window_ || list.Items().empty()) return;
        ::SendMessageW(window_.get(), WM_SETREDRAW, FALSE, 0);
        for (const std::string& item : list.Items()) ItemAdded(item);
        ::SendMessageW(window_.get(), WM_SETREDRAW, TRUE, 0);
    }
    void ItemAdded(std::string_view item) override {
        if (window_)
            ::SendMessageW(window_.get(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
    }
};

class CheckBoxPeer final : public ChildWindow {
public:
    CheckBoxPeer(Win32Backend& backend, Form& form, CheckBox& box) : ChildWindow(backend, form, box), box_(box) {
        Create(L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0, box.Caption(), backend.FontFor(Font{}));
        ValueChanged();
        if (window_ && !box.ToolTip().empty()) AddToolTip(box.ToolTip());
    }
    void ValueChanged() override {
        if (window_)
            ::SendMessageW(window_.get(), BM_SETCHECK, box_.Value() ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    void OnCommand(WORD code) override {
        if (code != BN_CLICKED) return;
        box_.ValueFromUser(::SendMessageW(window_.get(), BM_GETCHECK, 0, 0) == BST_CHECKED ? kTicked : kUnticked);
        if (box_.on_click) box_.on_click();
    }

private:
    void AddToolTip(const std::string& text) {
        const HWND form = FormWindowOf(form_);
        tip_.reset(::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr,
                                     backend_.Instance(), nullptr));
        if (!tip_) return;
        tipText_ = Widen(text);
        TTTOOLINFOW info{};
        // The size every version of the common controls accepts.
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = form;
        info.uId = reinterpret_cast<UINT_PTR>(window_.get());
        info.lpszText = tipText_.data();
        ::SendMessageW(tip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }

    CheckBox& box_;
    std::wstring tipText_;
    platform::win32::UniqueWindow tip_;
};

}  // namespace

ChildWindow::ChildWindow(Win32Backend& backend, Form& form, Control& control)
    : backend_(backend), form_(form), control_(control) {}

ChildWindow::~ChildWindow() {
    // The form's window takes its children with it; a child that is gone is only forgotten.
    const HWND hwnd = window_.get();
    if (hwnd && ::IsWindow(hwnd) && ::GetPropW(hwnd, kPeerProperty) == this) {
        ::RemovePropW(hwnd, kPeerProperty);
        Unhook(hwnd);
        window_.reset();
    } else {
        window_.release();
    }
}

ChildWindow* ChildWindow::FromWindow(HWND child) {
    return child ? static_cast<ChildWindow*>(::GetPropW(child, kPeerProperty)) : nullptr;
}

void ChildWindow::Create(const wchar_t* className, DWORD style, DWORD exStyle, const std::string& text, HFONT font) {
    const HWND parent = FormWindowOf(form_);
    if (!parent) return;
    const auto& controls = form_.Controls();
    const auto index = std::find(controls.begin(), controls.end(), &control_) - controls.begin();
    const Rect& b = control_.Bounds();
    window_.reset(::CreateWindowExW(exStyle, className, L"", style | WS_CHILD | WS_VISIBLE,
                                    backend_.ToPixels(b.left), backend_.ToPixels(b.top), backend_.ToPixels(b.width),
                                    backend_.ToPixels(b.height), parent,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + index)), backend_.Instance(),
                                    nullptr));
    if (!window_) return;
    ::SetPropW(window_.get(), kPeerProperty, this);
    // The control's own procedure is chained by hand, the peer in the window's user data: the
    // common controls' subclassing looks up a window property on every message, and under Wine
    // each such lookup is a round trip to the server (10,000 list items took a second and more
    // that way, against some 40 ms). The property stays for FromWindow's checked lookups.
    ::SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    previous_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(window_.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChildWindow::Procedure)));
    ::SendMessageW(window_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The text after the font: a multi-line box lays its lines out again for a new font, and
    // laying them out in the system's font first cost some four times the one layout in ours.
    if (!text.empty()) ::SetWindowTextW(window_.get(), Widen(text).c_str());
    if (!control_.Enabled()) ::EnableWindow(window_.get(), FALSE);
}

LRESULT CALLBACK ChildWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* child = reinterpret_cast<ChildWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Unhooked while another procedure was chained over ours: the class's own one is what we
    // had chained to.
    if (!child)
        return ::CallWindowProcW(reinterpret_cast<WNDPROC>(::GetClassLongPtrW(hwnd, GCLP_WNDPROC)), hwnd, message,
                                 wParam, lParam);
    if (message == WM_GETOBJECT)
        if (const LRESULT answer = child->accessible_.Answer(child->form_, &child->control_, wParam, lParam))
            return answer;
    const WNDPROC previous = child->previous_;
    if (message == WM_NCDESTROY) child->Unhook(hwnd);
    return ::CallWindowProcW(previous, hwnd, message, wParam, lParam);
}

void ChildWindow::Unhook(HWND hwnd) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    if (::GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ChildWindow::Procedure))
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
}

std::wstring ChildWindow::Text() const {
    if (!window_) return {};
    const int length = ::GetWindowTextLengthW(window_.get());
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = ::GetWindowTextW(window_.get(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return text;
}

void ChildWindow::EnabledChanged() {
    if (window_) ::EnableWindow(window_.get(), control_.Enabled() ? TRUE : FALSE);
}

std::unique_ptr<ControlPeer> MakeLabelPeer(Win32Backend& backend, Form& form, Label& label) {
    return std::make_unique<LabelPeer>(backend, form, label);
}
std::unique_ptr<ControlPeer> MakeButtonPeer(Win32Backend& backend, Form& form, CommandButton& button) {
    return std::make_unique<ButtonPeer>(backend, form, button);
}
std::unique_ptr<ControlPeer> MakeTextBoxPeer(Win32Backend& backend, Form& form, TextBox& box) {
    return std::make_unique<TextBoxPeer>(backend, form, box);
}
std::unique_ptr<ControlPeer> MakeListBoxPeer(Win32Backend& backend, Form& form, ListBox& list) {
    return std::make_unique<ListBoxPeer>(backend, form, list);
}
std::unique_ptr<ControlPeer> MakeCheckBoxPeer(Win32Backend& backend, Form& form, CheckBox& box) {
    return std::make_unique<CheckBoxPeer>(backend, form, box);
}

}  // namespace gi::forms::win32
