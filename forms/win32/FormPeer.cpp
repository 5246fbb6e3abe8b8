#include <windows.h>
#include <windowsx.h>

#include <commctrl.h>

#include <string>
#include <string_view>

#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/win32/Desktop.h"
#include "forms/win32/Peers.h"
#include "forms/win32/Win32Backend.h"
#include "platform/win32/Wide.h"

namespace gi::forms::win32 {
namespace {

using platform::win32::Widen;

// No caption and no system buttons, but a system menu and a minimise box all the same: the
// window can then be minimised, restored from the taskbar and closed with Alt+F4.
constexpr DWORD kStyle = WS_POPUP | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// In the taskbar even when owned, so that a minimised form can be found again.
constexpr DWORD kExStyle = WS_EX_APPWINDOW;

struct FoundIcon {
    std::wstring name;
    WORD id = 0;
    bool any = false;
};

BOOL CALLBACK TakeFirstIcon(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
    auto* found = reinterpret_cast<FoundIcon*>(param);
    if (IS_INTRESOURCE(name)) found->id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    else found->name = name;  // the name lives only during the enumeration
    found->any = true;
    return FALSE;
}

// The first icon of the program's resources at the system's size for `bigOrSmall`
// (SM_CXICON or SM_CXSMICON), as the shell would show it; none is fine. Shared: the system
// keeps it for the process's lifetime.
HICON ProgramIcon(HINSTANCE instance, int bigOrSmall) {
    FoundIcon found;
    ::EnumResourceNamesW(instance, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, &TakeFirstIcon,
                         reinterpret_cast<LONG_PTR>(&found));
    if (!found.any) return nullptr;
    const int size = ::GetSystemMetrics(bigOrSmall);
    return static_cast<HICON>(::LoadImageW(instance, found.name.empty() ? MAKEINTRESOURCEW(found.id) : found.name.c_str(),
                                           IMAGE_ICON, size, size, LR_SHARED));
}

UINT StartedAgainMessage() {
    static const UINT message = ::RegisterWindowMessageW(kStartedAgainMessage);
    return message;
}

}  // namespace

void FormPeerWindow::RegisterClass(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // No CS_DBLCLKS: a quick second click on a label is a second click, not a double-click.
    wc.lpfnWndProc = &FormPeerWindow::WndProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hIcon = ProgramIcon(instance, SM_CXICON);
    wc.hIconSm = ProgramIcon(instance, SM_CXSMICON);
    wc.lpszClassName = kFormClass;
    ::RegisterClassExW(&wc);  // a second backend in the same process finds it registered
}

FormPeerWindow::FormPeerWindow(Win32Backend& backend, Form& form) : backend_(backend), form_(form) {
    RECT frame{0, 0, backend_.ToPixels(form.ClientSize().width), backend_.ToPixels(form.ClientSize().height)};
    ::AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    // The window keeps itself in window_ from WM_NCCREATE on; see WndProc.
    ::CreateWindowExW(kExStyle, kFormClass, Widen(form.Title()).c_str(), kStyle, 0, 0, frame.right - frame.left,
                      frame.bottom - frame.top, nullptr, nullptr, backend_.Instance(), this);
    if (window_) {
        // The taskbar and the window switcher take the window's own icons before the class's.
        const HWND hwnd = window_.get();
        ::SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon(backend_.Instance(), SM_CXICON)));
        ::SendMessageW(hwnd, WM_SETICON, ICON_SMALL,
                       reinterpret_cast<LPARAM>(ProgramIcon(backend_.Instance(), SM_CXSMICON)));
        nameAtom_.reset(::GlobalAddAtomW(Widen(form.Name()).c_str()));
        if (nameAtom_)
            ::SetPropW(hwnd, kFormNameProperty, reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(nameAtom_.get())));
    }
    if (form.PictureId() != 0) {
        picture_.reset(::LoadImageW(backend_.Instance(), MAKEINTRESOURCEW(form.PictureId()), IMAGE_BITMAP, 0, 0,
                                    LR_CREATEDIBSECTION));
        BITMAP info{};
        if (picture_ && ::GetObjectW(picture_.get(), sizeof info, &info)) pictureSize_ = {info.bmWidth, info.bmHeight};
        else picture_.reset();  // a missing picture leaves the plain colour
    }
}

FormPeerWindow::~FormPeerWindow() {
    tips_.reset();  // owned by the window: it goes first
    window_.reset();  // the window drops its property (WM_NCDESTROY) before the atom goes
}

FormPeerWindow* FormPeerWindow::FromWindow(HWND window) {
    if (!window) return nullptr;
    wchar_t name[64] = {};
    if (!::GetClassNameW(window, name, 64) || std::wstring_view(name) != kFormClass) return nullptr;
    // Only windows of this process carry a peer in their user data.
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process != ::GetCurrentProcessId()) return nullptr;
    return reinterpret_cast<FormPeerWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

void FormPeerWindow::FocusChild(HWND child) {
    const HWND hwnd = window_.get();
    if (!hwnd || !child || !::IsChild(hwnd, child)) return;
    lastFocus_ = child;
    if (::GetActiveWindow() != hwnd || !::IsWindowVisible(hwnd)) return;  // WM_ACTIVATE puts it there
    ::SetFocus(child);
    if (::SendMessageW(child, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) ::SendMessageW(child, EM_SETSEL, 0, -1);
}

LRESULT CALLBACK FormPeerWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    FormPeerWindow* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<FormPeerWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_.reset(hwnd);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<FormPeerWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!self) return ::DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        ::RemovePropW(hwnd, kFormNameProperty);
        self->window_.release();  // gone already; nothing left to destroy
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->OnMessage(message, wParam, lParam);
}

LRESULT FormPeerWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND hwnd = window_.get();
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT covers every pixel
        case WM_PAINT: {
            PAINTSTRUCT ps;
            if (HDC dc = ::BeginPaint(hwnd, &ps)) {
                Paint(dc);
                ::EndPaint(hwnd, &ps);
            }
            return 0;
        }
        case WM_PRINTCLIENT:
            Paint(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_CTLCOLORSTATIC:
            if (const HBRUSH brush = ControlBackground(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
                return reinterpret_cast<LRESULT>(brush);
            break;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            Mouse(message, lParam);
            return 0;
        case WM_CHAR:
            form_.KeyPress();
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The focus mark of a drawn area shows only while the form has the keyboard.
            if (form_.Focused() && form_.Focused()->Windowless()) {
                ::InvalidateRect(hwnd, nullptr, FALSE);
                if (message == WM_SETFOCUS) AnnounceFocus(form_, *form_.Focused());
            }
            break;
        case WM_GETOBJECT:
            if (const LRESULT answer = accessible_.Answer(form_, nullptr, wParam, lParam)) return answer;
            break;
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (header && tips_ && header->hwndFrom == tips_.get() && header->code == TTN_GETDISPINFOW)
                return TipText(*reinterpret_cast<NMTTDISPINFOW*>(lParam));
            break;
        }
        case WM_CLOSE:
            // Alt+F4, the taskbar or another program: the form decides what a close is.
            form_.Unload();
            return 0;
        case WM_QUERYENDSESSION:
            // Nothing to save or ask: never hold up a log-off or shut-down.
            return TRUE;
        case WM_ENDSESSION:
            // Every top-level window of the program hears this; the first one ends it.
            if (wParam) form_.SessionEnding();
            return 0;
        case WM_MOVE:
        case WM_EXITSIZEMOVE:
            ReportPlace();
            break;
        case WM_SIZE:
            if (wParam == SIZE_MINIMIZED) form_.StateFromUser(WindowState::kMinimized);
            else if (wParam == SIZE_RESTORED) form_.StateFromUser(WindowState::kNormal);
            break;
        case WM_ACTIVATE:
            // Keep the keyboard in the control that had it, or give it to the first one.
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = ::GetFocus();
                lastFocus_ = focus && ::IsChild(hwnd, focus) ? focus : nullptr;
                const ChildWindow* child = ChildWindow::FromWindow(lastFocus_);
                form_.FocusFromUser(child ? &child->Model() : nullptr);
                return 0;
            }
            if (lastFocus_ && ::IsWindow(lastFocus_) && ::IsChild(hwnd, lastFocus_)) {
                ::SetFocus(lastFocus_);
                return 0;
            }
            if (const HWND first = ::GetNextDlgTabItem(hwnd, nullptr, FALSE); first && ::IsChild(hwnd, first)) {
                ::SetFocus(first);
                return 0;
            }
            break;
        case WM_DESTROY:
            // The controls are still there: what they hold that the model has not taken yet
            // (the user's typing) is taken now, before it goes with them.
            for (HWND c = ::GetWindow(hwnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
                if (ChildWindow* child = ChildWindow::FromWindow(c)) child->Leaving();
            break;
        case WM_COMMAND:
            if (lParam) {
                if (ChildWindow* child = ChildWindow::FromWindow(reinterpret_cast<HWND>(lParam))) {
                    child->OnCommand(HIWORD(wParam));
                    return 0;
                }
            }
            break;
        case kFlushAppends:
            // The control may have gone with its form since the message was posted.
            if (ChildWindow* child = ChildWindow::FromWindow(reinterpret_cast<HWND>(lParam));
                child && ::GetParent(child->Window()) == hwnd)
                child->Flush();
            return 0;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (ChildWindow* child = ChildWindow::FromWindow(item->hwndItem))
                if (child->OnDrawItem(*item)) return TRUE;
            break;
        }
        default:
            if (message == StartedAgainMessage() && message != 0) {
                form_.StartedAgain();
                return 0;
            }
            break;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

void FormPeerWindow::Mouse(UINT message, LPARAM lParam) {
    RelayToTips(window_.get(), message, 0, lParam);
    const double x = backend_.ToTwips(GET_X_LPARAM(lParam));
    const double y = backend_.ToTwips(GET_Y_LPARAM(lParam));
    switch (message) {
        case WM_MOUSEMOVE:
            form_.MouseMove(x, y);
            return;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            // The release belongs to the press, even outside the form. A handler that starts a
            // drag releases the capture itself.
            ::SetCapture(window_.get());
            const MouseButton button = message == WM_LBUTTONDOWN   ? MouseButton::kLeft
                                       : message == WM_RBUTTONDOWN ? MouseButton::kRight
                                                                   : MouseButton::kMiddle;
            form_.MouseDown(button, x, y);
            return;
        }
        default: {
            if (::GetCapture() == window_.get()) ::ReleaseCapture();
            const MouseButton button = message == WM_LBUTTONUP   ? MouseButton::kLeft
                                       : message == WM_RBUTTONUP ? MouseButton::kRight
                                                                 : MouseButton::kMiddle;
            form_.MouseUp(button, x, y);
            return;
        }
    }
}

void FormPeerWindow::ReportPlace() {
    const HWND hwnd = window_.get();
    if (!hwnd || ::IsIconic(hwnd)) return;
    RECT r;
    if (!::GetWindowRect(hwnd, &r)) return;
    // Our own moves put the window where the model already is; only a difference in whole
    // pixels is the user's, so the model keeps its fractions of a pixel otherwise.
    if (r.left == backend_.ToPixels(form_.Left()) && r.top == backend_.ToPixels(form_.Top())) return;
    form_.MovedByUser(backend_.ToTwips(r.left), backend_.ToTwips(r.top));
}

void FormPeerWindow::Show(Form* owner, bool) {
    const HWND hwnd = window_.get();
    if (!hwnd) return;
    HWND ownerWindow = owner ? reinterpret_cast<HWND>(owner->WindowHandle()) : nullptr;
    if (ownerWindow == hwnd) ownerWindow = nullptr;
    ::SetWindowLongPtrW(hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ownerWindow));
    ::ShowWindow(hwnd, ::IsIconic(hwnd) ? SW_RESTORE : SW_SHOW);
    ::UpdateWindow(hwnd);
}

void FormPeerWindow::Hide() {
    if (window_) ::ShowWindow(window_.get(), SW_HIDE);
}

void FormPeerWindow::Minimize() {
    if (window_) ::ShowWindow(window_.get(), SW_MINIMIZE);
}

void FormPeerWindow::Restore() {
    if (window_) ::ShowWindow(window_.get(), SW_RESTORE);
}

void FormPeerWindow::TitleChanged() {
    if (window_) ::SetWindowTextW(window_.get(), Widen(form_.Title()).c_str());
}

void FormPeerWindow::BringForward() {
    const HWND hwnd = window_.get();
    if (!hwnd) return;
    if (::IsIconic(hwnd)) ::ShowWindow(hwnd, SW_RESTORE);
    ::SetForegroundWindow(hwnd);
}

void FormPeerWindow::StayOnTop() {
    ::SetWindowPos(window_.get(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void FormPeerWindow::Drag() {
    ::ReleaseCapture();
    // The system's move loop runs inside this call until the mouse is released.
    ::SendMessageW(window_.get(), WM_SYSCOMMAND, kMoveByCaption, 0);
}

void FormPeerWindow::Move(double leftTwips, double topTwips) {
    if (!window_) return;
    ::SetWindowPos(window_.get(), nullptr, backend_.ToPixels(leftTwips), backend_.ToPixels(topTwips), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormPeerWindow::Redraw() {
    if (window_) ::InvalidateRect(window_.get(), nullptr, FALSE);
}

RECT FormPeerWindow::ToPixels(double left, double top, double width, double height) const {
    const int x = backend_.ToPixels(left);
    const int y = backend_.ToPixels(top);
    return {x, y, x + backend_.ToPixels(width), y + backend_.ToPixels(height)};
}

void FormPeerWindow::Paint(HDC target) {
    RECT client;
    if (!target || !::GetClientRect(window_.get(), &client) || client.right <= 0 || client.bottom <= 0) return;
    // Drawn off the screen first, so that a changing help text does not flicker.
    const UniqueMemoryDc buffer(::CreateCompatibleDC(target));
    const platform::win32::UniqueGdiObject bits(::CreateCompatibleBitmap(target, client.right, client.bottom));
    const bool buffered = buffer && bits;
    const HDC dc = buffered ? buffer.get() : target;
    const Selection selectBits(dc, buffered ? bits.get() : nullptr);

    PaintBackground(dc, client);
    ::SetBkMode(dc, TRANSPARENT);
    for (Control* control : form_.Controls())
        if (control->Windowless() && control->Visible()) PaintLabel(dc, static_cast<const Label&>(*control));
    PaintFocusMark(dc);
    if (buffered) ::BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
}

// The dotted rectangle a dialog draws round the button that has the keyboard, round the drawn
// area that has it: only once the keyboard is in use, and while the form has the keyboard.
void FormPeerWindow::PaintFocusMark(HDC dc) {
    const Control* focused = form_.Focused();
    if (!focused || !focused->Windowless() || !form_.ShowsFocusMark() || ::GetFocus() != window_.get()) return;
    const Rect& b = focused->Bounds();
    RECT mark = ToPixels(b.left, b.top, b.width, b.height);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkColor(dc, RGB(255, 255, 255));
    ::DrawFocusRect(dc, &mark);
    // A second ring inside: the picture's busy art must not swallow a one-pixel dotted line.
    ::InflateRect(&mark, -1, -1);
    ::DrawFocusRect(dc, &mark);
}

void FormPeerWindow::PaintBackground(HDC dc, const RECT& client) {
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    if (picture_) {
        const UniqueMemoryDc source(::CreateCompatibleDC(dc));
        if (source) {
            const Selection selectPicture(source.get(), picture_.get());
            // The art is drawn for 96 dots per inch; it grows with the DPI as the twips do.
            const int w = ::MulDiv(pictureSize_.cx, backend_.Dpi(), 96);
            const int h = ::MulDiv(pictureSize_.cy, backend_.Dpi(), 96);
            if (w == pictureSize_.cx && h == pictureSize_.cy) {
                ::BitBlt(dc, 0, 0, w, h, source.get(), 0, 0, SRCCOPY);
            } else {
                ::SetStretchBltMode(dc, HALFTONE);
                ::StretchBlt(dc, 0, 0, w, h, source.get(), 0, 0, pictureSize_.cx, pictureSize_.cy, SRCCOPY);
            }
        }
    }
}

// A check box draws its face in the colour its parent gives: on a picture, the grey of the
// system would show as a block. It gets the form's own background instead, as a brush whose
// origin is moved so that the picture under the box lines up with the picture around it.
// Other controls that ask (a read-only text box) keep the system's colours.
HBRUSH FormPeerWindow::ControlBackground(HDC dc, HWND control) {
    wchar_t cls[16] = {};
    if (!picture_ || !::GetClassNameW(control, cls, 16) || ::lstrcmpiW(cls, L"Button") != 0) return nullptr;
    RECT client;
    if (!::GetClientRect(window_.get(), &client) || client.right <= 0 || client.bottom <= 0) return nullptr;
    if (!backgroundBrush_ || backgroundSize_.cx != client.right || backgroundSize_.cy != client.bottom) {
        backgroundBrush_.reset();
        backgroundBits_.reset(::CreateCompatibleBitmap(dc, client.right, client.bottom));
        const UniqueMemoryDc memory(::CreateCompatibleDC(dc));
        if (!memory || !backgroundBits_) return nullptr;
        {
            const Selection selectBits(memory.get(), backgroundBits_.get());
            PaintBackground(memory.get(), client);
        }
        backgroundBrush_.reset(::CreatePatternBrush(static_cast<HBITMAP>(backgroundBits_.get())));
        backgroundSize_ = {client.right, client.bottom};
        if (!backgroundBrush_) return nullptr;
    }
    POINT origin{0, 0};
    ::MapWindowPoints(control, window_.get(), &origin, 1);
    ::SetBrushOrgEx(dc, -origin.x, -origin.y, nullptr);
    ::SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(backgroundBrush_.get());
}

void FormPeerWindow::PaintLabel(HDC dc, const Label& label) {
    if (auto* peer = dynamic_cast<LabelPeer*>(label.Peer())) peer->Paint(dc);
}

bool FormPeerWindow::Tips() {
    if (tips_) return true;
    const HWND hwnd = window_.get();
    if (!hwnd) return false;
    tips_.reset(::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr,
                                  backend_.Instance(), nullptr));
    if (!tips_) return false;
    // A long text wraps in its tip instead of running across the screen.
    ::SendMessageW(tips_.get(), TTM_SETMAXTIPWIDTH, 0, 400);
    return true;
}

void FormPeerWindow::AddTip(HWND control) {
    if (!Tips()) return;
    TTTOOLINFOW info{};
    // The size every version of the common controls accepts.
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.uFlags = TTF_IDISHWND;
    info.hwnd = window_.get();
    info.uId = reinterpret_cast<UINT_PTR>(control);
    info.lpszText = LPSTR_TEXTCALLBACKW;
    ::SendMessageW(tips_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void FormPeerWindow::AddTip(UINT id, const RECT& area) {
    if (!Tips()) return;
    TTTOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = window_.get();
    info.uId = id;
    info.rect = area;
    info.lpszText = LPSTR_TEXTCALLBACKW;
    ::SendMessageW(tips_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void FormPeerWindow::RelayToTips(HWND from, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!tips_) return;
    MSG relayed{from, message, wParam, lParam, static_cast<DWORD>(::GetMessageTime()), {}};
    ::GetCursorPos(&relayed.pt);
    ::SendMessageW(tips_.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void FormPeerWindow::PopTip() {
    if (tips_) ::SendMessageW(tips_.get(), TTM_POP, 0, 0);
}

LRESULT FormPeerWindow::TipText(NMTTDISPINFOW& info) {
    ShowsText* shows = nullptr;
    if (info.uFlags & TTF_IDISHWND) {
        if (ChildWindow* child = ChildWindow::FromWindow(reinterpret_cast<HWND>(info.hdr.idFrom)))
            shows = dynamic_cast<ShowsText*>(child);
    } else if (info.hdr.idFrom >= 1 && info.hdr.idFrom <= form_.Controls().size()) {
        shows = dynamic_cast<ShowsText*>(form_.Controls()[info.hdr.idFrom - 1]->Peer());
    }
    tipText_ = shows ? shows->Tip() : std::wstring();
    info.lpszText = tipText_.data();
    info.szText[0] = L'\0';
    info.hinst = nullptr;
    return 0;
}

}  // namespace gi::forms::win32
