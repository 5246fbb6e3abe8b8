#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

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

// A device context of the screen for a scope, to measure text in before it is drawn.
class ScreenDc {
public:
    ScreenDc() : dc_(::GetDC(nullptr)) {}
    ~ScreenDc() {
        if (dc_) ::ReleaseDC(nullptr, dc_);
    }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

UINT DrawAlignment(Align align) {
    switch (align) {
        case Align::kCenter: return DT_CENTER;
        case Align::kRight: return DT_RIGHT;
        default: return DT_LEFT;
    }
}

// Room a drawn caption keeps from the edges of its button face.
constexpr int kButtonTextInset = 4;
// Room a list item's text keeps from the list's edges, as the system's lists draw it.
constexpr int kItemInset = 2;

// The 3-D command button: a push button that draws its own raised face, sunk while pressed.
class ButtonPeer final : public ChildWindow, public ShowsText {
public:
    ButtonPeer(Win32Backend& backend, Form& form, CommandButton& button) : ChildWindow(backend, form, button), button_(button) {
        Create(L"BUTTON", BS_OWNERDRAW | WS_TABSTOP, 0, button.Caption(), backend.FontFor(Font{}));
        OfferTip();
    }
    std::vector<ShownText> Shown() override {
        RECT r{};
        const ScreenDc screen;
        if (!window_ || !screen.get() || !::GetClientRect(window_.get(), &r)) return {};
        const Selection selectFont(screen.get(), backend_.FontFor(Font{}));
        const std::wstring caption = Widen(button_.Caption());
        const Fitted fitted = FitLine(screen.get(), caption, TextWidthIn(r));
        return {{caption, fitted.drawn, !fitted.whole}};
    }
    std::wstring Tip() override {
        const auto shown = Shown();
        return shown.empty() || !shown.front().cut ? std::wstring() : shown.front().whole;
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
        const std::wstring caption = FitLine(dc, Widen(button_.Caption()), TextWidthIn(item.rcItem)).drawn;
        const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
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
    // The face inside its frame and raised edge, less the room kept from them and the pressed
    // caption's shift.
    static int TextWidthIn(const RECT& item) { return item.right - item.left - 2 * (2 + kButtonTextInset) - 1; }

    CommandButton& button_;
};

// An edit control whose text mirrors the model's. The model is told of the user's typing; the
// backend's own changes (setting, appending) are not told back, as the model made them.
//
// Appends, and the lines a log drops from its start, are gathered and put into the control when
// the loop next runs (kFlushAppends): a program that appends many entries in one go costs one
// replacement of the control's text, not one each, which matters where every replacement costs
// as much as the text already there; and a handler that adds a row and then answers someone
// answers before the control is redrawn.
class TextBoxPeer final : public ChildWindow, public ShowsText {
public:
    TextBoxPeer(Win32Backend& backend, Form& form, TextBox& box) : ChildWindow(backend, form, box), box_(box) {
        const DWORD lines = box.Scrolls() ? ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL : ES_MULTILINE;
        const DWORD style = (box.MultiLine() ? lines : ES_AUTOHSCROLL) | (box.ReadOnly() ? ES_READONLY : 0);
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
        if (!box.MultiLine()) OfferTip();
    }
    // A multi-line box wraps its words and scrolls: all of it is in reach. A line longer than
    // its box shows its start while the person is elsewhere, and whole in the tip.
    std::vector<ShownText> Shown() override {
        if (!window_ || box_.MultiLine()) return {};
        RECT format{};
        const ScreenDc screen;
        if (!screen.get()) return {};
        ::SendMessageW(window_.get(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        const Selection selectFont(screen.get(), backend_.FontFor(box_.GetFont()));
        const std::wstring text = Text();
        return {{text, text, TextWidth(screen.get(), text) > format.right - format.left}};
    }
    std::wstring Tip() override {
        const auto shown = Shown();
        return shown.empty() || !shown.front().cut ? std::wstring() : shown.front().whole;
    }
    void TextReplaced() override {
        if (!window_) return;
        pending_.clear();  // the new text holds them already
        cut_ = 0;
        shownFrom_ = 0;
        Changing changing(*this);
        ::SetWindowTextW(window_.get(), Widen(box_.Text()).c_str());
        if (!box_.MultiLine() && ::GetFocus() != window_.get()) ShowStart();
    }
    // A log that keeps its newest lines drops its oldest at every line past its bound: put
    // back whole, its text would be laid out again line by line each time, which costs as much
    // as the text. Cut where it starts, with the appends when the loop next runs, the control
    // lays out only the lines that changed.
    void HeadRemoved(std::string_view removed) override {
        if (!window_) return;
        if (removed.size() <= shownFrom_) {  // the control shows none of it
            shownFrom_ -= removed.size();
            return;
        }
        // Appends not yet in the control were cut too: what is left is put in whole.
        if (box_.Text().size() < pending_.size()) return TextReplaced();
        cut_ += Widen(removed.substr(shownFrom_)).size();
        shownFrom_ = 0;
        Schedule();
    }
    void TextAppended(std::string_view more) override {
        if (!window_ || more.empty()) return;
        pending_.append(more);
        Schedule();
    }
    void Flush() override {
        flushPosted_ = false;
        if (!window_ || (pending_.empty() && cut_ == 0)) return;
        Changing changing(*this);
        const std::wstring wide = Widen(pending_);
        pending_.clear();
        if (cut_ > 0) {
            ::SendMessageW(window_.get(), EM_SETSEL, 0, static_cast<LPARAM>(cut_));
            ::SendMessageW(window_.get(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
            cut_ = 0;
        }
        const LRESULT end = ::SendMessageW(window_.get(), WM_GETTEXTLENGTH, 0, 0);
        // The edit control's cost per append grows with the text it holds, so a log that
        // grows for days would slow every entry down. A read-only log shows its latest part
        // only, renewed in steps, which keeps each append's cost bounded; the model keeps it all.
        if (box_.ReadOnly() && static_cast<std::size_t>(end) + wide.size() > kShownLimit) {
            ShowTail();
            return;
        }
        ::SendMessageW(window_.get(), EM_SETSEL, static_cast<WPARAM>(end), end);
        if (!wide.empty()) ::SendMessageW(window_.get(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(wide.c_str()));
        // The view stays on the newest lines, where the appends go on.
        else ::SendMessageW(window_.get(), EM_SCROLLCARET, 0, 0);
    }
    void OnCommand(WORD code) override {
        if (code == EN_KILLFOCUS && !box_.MultiLine()) ShowStart();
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

    // A line is read from its start: where the person typed past the box's end, the start is
    // what goes out of view, and it comes back once they leave the box.
    void ShowStart() {
        ::SendMessageW(window_.get(), EM_SETSEL, 0, 0);
        ::SendMessageW(window_.get(), EM_SCROLLCARET, 0, 0);
    }

    // The changes go into the control when the loop next runs, all in one go.
    void Schedule() {
        if (flushPosted_) return;
        const HWND form = FormWindowOf(form_);
        if (form && ::PostMessageW(form, kFlushAppends, 0, reinterpret_cast<LPARAM>(window_.get()))) {
            flushPosted_ = true;
            return;
        }
        Flush();
    }

    void ShowTail() {
        const std::string& all = box_.Text();
        std::size_t from = all.size() > kShownKept ? all.size() - kShownKept : 0;
        // Start on a whole line (and so on a whole character).
        if (from > 0) {
            const std::size_t lineStart = all.find('\n', from);
            from = lineStart == std::string::npos ? all.size() : lineStart + 1;
        }
        shownFrom_ = from;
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
    // Bytes at the start of the model's text that the control does not hold (a long read-only
    // log shows its tail); the control holds the rest but for `pending_`, and `cut_` UTF-16
    // units at its start that the model dropped since.
    std::size_t shownFrom_ = 0;
    std::size_t cut_ = 0;
    bool flushPosted_ = false;
    int changing_ = 0;
    bool typed_ = false;  // the user typed since the model last read the control
};

// A list that draws its items itself, each on one line: an item wider than the list ends in an
// ellipsis, and the tip over it gives the whole item (as a screen reader reads it).
class ListBoxPeer final : public ChildWindow, public ShowsText {
public:
    ListBoxPeer(Win32Backend& backend, Form& form, ListBox& list) : ChildWindow(backend, form, list), list_(list) {
        // Exactly the height given, even where that cuts an item or lies outside the form.
        Create(L"LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
               WS_EX_CLIENTEDGE, {}, backend.FontFor(list.GetFont()));
        if (!window_) return;
        // The system measured the items in its own font before ours was set.
        if (const ScreenDc screen; screen.get()) {
            const Selection selectFont(screen.get(), backend_.FontFor(list_.GetFont()));
            TEXTMETRICW metrics{};
            ::GetTextMetricsW(screen.get(), &metrics);
            ::SendMessageW(window_.get(), LB_SETITEMHEIGHT, 0, MAKELPARAM(metrics.tmHeight, 0));
        }
        OfferTip();
        // What the list already holds goes in with its drawing off: the list then works out its
        // scroll bar once, not once an item (a fifth of the cost for thousands of items).
        if (list.Items().empty()) return;
        ::SendMessageW(window_.get(), WM_SETREDRAW, FALSE, 0);
        for (const std::string& item : list.Items()) ItemAdded(item);
        ::SendMessageW(window_.get(), WM_SETREDRAW, TRUE, 0);
    }
    void ItemAdded(std::string_view item) override {
        if (window_)
            ::SendMessageW(window_.get(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
    }
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override {
        const HDC dc = item.hDC;
        if (item.itemID != static_cast<UINT>(-1)) {
            const bool selected = item.itemState & ODS_SELECTED;
            ::FillRect(dc, &item.rcItem, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            const Selection selectFont(dc, backend_.FontFor(list_.GetFont()));
            ::SetBkMode(dc, TRANSPARENT);
            ::SetTextColor(dc, ::GetSysColor(!control_.Enabled() ? COLOR_GRAYTEXT
                                             : selected          ? COLOR_HIGHLIGHTTEXT
                                                                 : COLOR_WINDOWTEXT));
            RECT text = item.rcItem;
            text.left += kItemInset;
            text.right -= kItemInset;
            const std::wstring drawn = FitLine(dc, ItemText(item.itemID), text.right - text.left).drawn;
            ::DrawTextW(dc, drawn.c_str(), static_cast<int>(drawn.size()), &text,
                        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
        }
        if (item.itemState & ODS_FOCUS) ::DrawFocusRect(dc, &item.rcItem);
        return true;
    }
    void OnMouseMove(LPARAM at) override {
        const LRESULT hit = ::SendMessageW(window_.get(), LB_ITEMFROMPOINT, 0, at);
        int item = HIWORD(hit) ? -1 : static_cast<int>(LOWORD(hit));
        // Below the last item the list names the nearest one: no item is under the mouse there.
        RECT area{};
        const POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
        if (item >= 0 && (::SendMessageW(window_.get(), LB_GETITEMRECT, static_cast<WPARAM>(item),
                                         reinterpret_cast<LPARAM>(&area)) == LB_ERR ||
                          !::PtInRect(&area, point)))
            item = -1;
        if (item == hot_) return;
        hot_ = item;
        // The tip up shows the item it was asked for: it goes, and the next one asks again.
        if (FormPeerWindow* window = FormPeerWindow::FromWindow(FormWindowOf(form_))) window->PopTip();
    }
    std::vector<ShownText> Shown() override {
        std::vector<ShownText> shown;
        RECT client{};
        const ScreenDc screen;
        if (!window_ || !screen.get() || !::GetClientRect(window_.get(), &client)) return shown;
        const Selection selectFont(screen.get(), backend_.FontFor(list_.GetFont()));
        const int width = client.right - client.left - 2 * kItemInset;
        const int count = static_cast<int>(::SendMessageW(window_.get(), LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            const std::wstring whole = ItemText(static_cast<UINT>(i));
            const Fitted fitted = FitLine(screen.get(), whole, width);
            shown.push_back({whole, fitted.drawn, !fitted.whole});
        }
        return shown;
    }
    std::wstring Tip() override {
        if (hot_ < 0) return {};
        const auto shown = Shown();
        const auto at = static_cast<std::size_t>(hot_);
        return at < shown.size() && shown[at].cut ? shown[at].whole : std::wstring();
    }

private:
    std::wstring ItemText(UINT index) const {
        const LRESULT length = ::SendMessageW(window_.get(), LB_GETTEXTLEN, index, 0);
        if (length == LB_ERR) return {};
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        const LRESULT got = ::SendMessageW(window_.get(), LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        text.resize(got == LB_ERR ? 0 : static_cast<std::size_t>(got));
        return text;
    }

    ListBox& list_;
    int hot_ = -1;  // the item under the mouse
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

LabelPeer::LabelPeer(Win32Backend& backend, Form& form, Label& label) : backend_(backend), form_(form), label_(label) {
    if (FormPeerWindow* window = FormPeerWindow::FromWindow(FormWindowOf(form))) {
        const auto& controls = form.Controls();
        const auto index = std::find(controls.begin(), controls.end(), &label) - controls.begin();
        window->AddTip(static_cast<UINT>(index + 1), Area());
    }
}

void LabelPeer::Focus() {
    const HWND hwnd = FormWindowOf(form_);
    if (!hwnd) return;
    if (::GetActiveWindow() == hwnd && ::GetFocus() != hwnd) ::SetFocus(hwnd);
    ::InvalidateRect(hwnd, nullptr, FALSE);
    AnnounceFocus(form_, label_);
}

RECT LabelPeer::Area() const {
    const Rect& b = label_.Bounds();
    const int x = backend_.ToPixels(b.left);
    const int y = backend_.ToPixels(b.top);
    return {x, y, x + backend_.ToPixels(b.width), y + backend_.ToPixels(b.height)};
}

void LabelPeer::Invalidate() {
    const HWND hwnd = FormWindowOf(form_);
    if (!hwnd) return;
    const RECT area = Area();
    ::InvalidateRect(hwnd, &area, FALSE);
}

Fitted LabelPeer::Layout(HDC dc, const RECT& area, UINT& format) const {
    const std::wstring text = Widen(label_.Caption());
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // An ampersand is just an ampersand.
    // Measured to fit: a last letter drawn a pixel past its measure is not cut off.
    format = DT_NOPREFIX | DT_NOCLIP | DrawAlignment(label_.Alignment());
    if (height < 2 * metrics.tmHeight) {
        format |= DT_SINGLELINE;
        return FitLine(dc, text, width);
    }
    format |= kParagraph;
    return FitParagraph(dc, text, width, height);
}

void LabelPeer::Paint(HDC dc) {
    if (label_.Caption().empty()) return;
    RECT area = Area();
    const Selection selectFont(dc, backend_.FontFor(label_.GetFont()));
    ::SetTextColor(dc, RGB(0, 0, 0));
    UINT format = 0;
    const Fitted fitted = Layout(dc, area, format);
    ::DrawTextW(dc, fitted.drawn.c_str(), static_cast<int>(fitted.drawn.size()), &area, format);
}

std::vector<ShownText> LabelPeer::Shown() {
    if (label_.Caption().empty()) return {};
    const ScreenDc screen;
    if (!screen.get()) return {};
    const Selection selectFont(screen.get(), backend_.FontFor(label_.GetFont()));
    UINT format = 0;
    const Fitted fitted = Layout(screen.get(), Area(), format);
    return {{Widen(label_.Caption()), fitted.drawn, !fitted.whole}};
}

std::wstring LabelPeer::Tip() {
    const auto shown = Shown();
    return shown.empty() || !shown.front().cut ? std::wstring() : shown.front().whole;
}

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
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
        if (message == WM_MOUSEMOVE) child->OnMouseMove(lParam);
        if (FormPeerWindow* window = FormPeerWindow::FromWindow(::GetParent(hwnd)))
            window->RelayToTips(hwnd, message, wParam, lParam);
    }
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

void ChildWindow::OfferTip() {
    if (window_)
        if (FormPeerWindow* window = FormPeerWindow::FromWindow(FormWindowOf(form_))) window->AddTip(window_.get());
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
