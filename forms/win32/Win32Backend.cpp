#include "forms/win32/Win32Backend.h"

#include <commctrl.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/Menu.h"
#include "forms/TextBox.h"
#include "forms/win32/Fit.h"
#include "forms/win32/Peers.h"
#include "platform/CrashReport.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32EventLoop.h"

namespace gi::forms::win32 {
namespace {

using platform::win32::Widen;

int ScreenDpi() {
    const HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen) ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// Builds the system menu for one level of the tree; `chosen` maps command ids to items.
HMENU BuildMenu(MenuItem& menu, std::vector<MenuItem*>& chosen) {
    HMENU handle = ::CreatePopupMenu();
    if (!handle) return nullptr;
    for (const auto& item : menu.Items()) {
        if (item->IsSeparator()) {
            ::AppendMenuW(handle, MF_SEPARATOR, 0, nullptr);
        } else if (!item->Items().empty()) {
            if (HMENU sub = BuildMenu(*item, chosen))
                ::AppendMenuW(handle, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub), Widen(item->Caption()).c_str());
        } else {
            chosen.push_back(item.get());
            ::AppendMenuW(handle, MF_STRING, chosen.size(), Widen(item->Caption()).c_str());
        }
    }
    return handle;
}

// While it lives, the message boxes this thread opens are fitted to their texts (FitBox): the
// system sizes a message box to its text alone, and a short text under the program's title left
// the title cut ("Gr... 1.o"). A box is fitted once it has laid itself out (its WM_INITDIALOG
// has returned) and before it shows.
class BoxFit {
public:
    BoxFit() : hook_(::SetWindowsHookExW(WH_CALLWNDPROCRET, &BoxFit::Hook, nullptr, ::GetCurrentThreadId())) {}
    ~BoxFit() {
        if (hook_) ::UnhookWindowsHookEx(hook_);
    }
    BoxFit(const BoxFit&) = delete;
    BoxFit& operator=(const BoxFit&) = delete;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && call && call->message == WM_INITDIALOG) {
            wchar_t cls[16] = {};
            if (::GetClassNameW(call->hwnd, cls, 16) && std::wstring_view(cls) == L"#32770") FitBox(call->hwnd);
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK hook_;
};

}  // namespace

Win32Backend::Win32Backend(platform::EventLoop& loop, HINSTANCE instance)
    : loop_(loop), instance_(instance ? instance : ::GetModuleHandleW(nullptr)), dpi_(ScreenDpi()) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    FormPeerWindow::RegisterClass(instance_);
    if (auto* win32Loop = dynamic_cast<platform::win32::Win32EventLoop*>(&loop_))
        keyFilter_ = win32Loop->AddMessageFilter(&RouteFormKey);
}

Win32Backend::~Win32Backend() {
    if (keyFilter_) static_cast<platform::win32::Win32EventLoop&>(loop_).RemoveMessageFilter(keyFilter_);
}

int Win32Backend::ToPixels(double twips) const {
    // Far beyond any screen, and never a number the window system would wrap.
    constexpr double kLimit = 30000;
    const double pixels = twips / TwipsPerPixel();
    if (std::isnan(pixels)) return 0;
    if (pixels > kLimit) return static_cast<int>(kLimit);
    if (pixels < -kLimit) return -static_cast<int>(kLimit);
    return static_cast<int>(std::lround(pixels));
}

double Win32Backend::ScreenWidthTwips() const { return ToTwips(::GetSystemMetrics(SM_CXSCREEN)); }
double Win32Backend::ScreenHeightTwips() const { return ToTwips(::GetSystemMetrics(SM_CYSCREEN)); }

HFONT Win32Backend::FontFor(const Font& font) {
    auto& slot = fonts_[{font.face, font.points, font.bold}];
    if (!slot) {
        const int height = -static_cast<int>(std::lround(font.points * dpi_ / 72.0));
        slot.reset(::CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                 DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH | FF_DONTCARE, Widen(font.face).c_str()));
    }
    return static_cast<HFONT>(slot.get() ? slot.get() : ::GetStockObject(DEFAULT_GUI_FONT));
}

std::unique_ptr<FormPeer> Win32Backend::CreateFormPeer(Form& form) {
    return std::make_unique<FormPeerWindow>(*this, form);
}

std::unique_ptr<ControlPeer> Win32Backend::CreateControlPeer(Form& form, Control& control) {
    if (auto* label = dynamic_cast<Label*>(&control)) return MakeLabelPeer(*this, form, *label);
    if (auto* button = dynamic_cast<CommandButton*>(&control)) return MakeButtonPeer(*this, form, *button);
    if (auto* box = dynamic_cast<TextBox*>(&control)) return MakeTextBoxPeer(*this, form, *box);
    if (auto* list = dynamic_cast<ListBox*>(&control)) return MakeListBoxPeer(*this, form, *list);
    if (auto* check = dynamic_cast<CheckBox*>(&control)) return MakeCheckBoxPeer(*this, form, *check);
    return std::make_unique<ControlPeer>();
}

HWND Win32Backend::ControlWindow(const Control& control) {
    const auto* child = dynamic_cast<const ChildWindow*>(control.Peer());
    return child ? child->Window() : nullptr;
}

std::vector<ShownText> Win32Backend::ShownTexts(const Control& control) {
    auto* shows = dynamic_cast<ShowsText*>(control.Peer());
    return shows ? shows->Shown() : std::vector<ShownText>{};
}

ModalScope::ModalScope(Win32Backend& backend) : backend_(backend), active_(::GetActiveWindow()) {
    ++backend_.modalDepth_;
    ::EnumThreadWindows(::GetCurrentThreadId(), &ModalScope::Collect, reinterpret_cast<LPARAM>(this));
}

BOOL CALLBACK ModalScope::Collect(HWND window, LPARAM self) {
    if (::IsWindowEnabled(window)) {
        ::EnableWindow(window, FALSE);
        reinterpret_cast<ModalScope*>(self)->disabled_.push_back(window);
    }
    return TRUE;
}

ModalScope::~ModalScope() {
    for (HWND window : disabled_)
        if (::IsWindow(window)) ::EnableWindow(window, TRUE);
    // The box took the activation with it; give it back to the window that had it.
    if (active_ && ::IsWindow(active_) && ::IsWindowVisible(active_) && ::IsWindowEnabled(active_))
        ::SetForegroundWindow(active_);
    --backend_.modalDepth_;
}

void Win32Backend::PopupMenu(Form& form, MenuItem& menu, int flags, std::optional<Point> place) {
    std::vector<MenuItem*> chosen;
    const UniqueMenu handle(BuildMenu(menu, chosen));
    if (!handle) return;
    // The menu's owner must be a visible window in the foreground, or the menu stays up after
    // a click elsewhere. A form that is never shown lends the active window instead.
    HWND owner = reinterpret_cast<HWND>(form.WindowHandle());
    if (!owner || !::IsWindowVisible(owner)) {
        HWND active = ::GetActiveWindow();
        if (active) owner = active;
    }
    if (!owner) return;
    ::SetForegroundWindow(owner);
    POINT at{};
    ::GetCursorPos(&at);
    if (place) {
        at = {ToPixels(place->x), ToPixels(place->y)};
        ::ClientToScreen(reinterpret_cast<HWND>(form.WindowHandle()), &at);
    }
    UINT track = TPM_RETURNCMD | TPM_NONOTIFY;
    track |= (flags & kPopupRightButton) ? TPM_RIGHTBUTTON : TPM_LEFTBUTTON;
    if (flags & kPopupCenterAlign) track |= TPM_CENTERALIGN;
    else if (flags & kPopupRightAlign) track |= TPM_RIGHTALIGN;
    UINT command = 0;
    {
        ModalScope modal(*this);
        command = static_cast<UINT>(::TrackPopupMenu(handle.get(), track, at.x, at.y, 0, owner, nullptr));
        // Lets the menu's owner see the menu has ended before anything else runs.
        ::PostMessageW(owner, WM_NULL, 0, 0);
    }
    // The command runs after the menu has gone and the program reacts to the user again.
    if (command >= 1 && command <= chosen.size()) chosen[command - 1]->Click();
}

void Win32Backend::NoteBox(std::string_view text) {
    // Its first three words only, which are the program's own in every box: the rest may hold a
    // name or a path, and the report goes to others.
    std::size_t end = 0;
    for (int words = 0; words < 3 && end != std::string_view::npos; ++words)
        end = text.find(' ', end == 0 ? 0 : end + 1);
    platform::NoteStep({"box \"", text.substr(0, end), " ...\""});
}

HWND Win32Backend::BoxOwner(const Form& owner) {
    // A hidden window cannot show a box in front of itself: the box then stands on its own.
    const HWND window = reinterpret_cast<HWND>(owner.WindowHandle());
    return window && ::IsWindowVisible(window) ? window : nullptr;
}

void Win32Backend::MsgBox(Form& owner, const std::string& text, const std::string& title, BoxPlace) {
    const std::wstring caption = Widen(BoxTitle(title));
    const HWND ownerWindow = BoxOwner(owner);
    NoteBox(text);
    ModalScope modal(*this);
    const BoxFit fit;
    // Owned, the box stays in front of its window, which floats above everything; without the
    // owner a window manager may map the new box under the window that has the focus. Topmost
    // for a box without an owner, so that it is not lost behind our floating forms.
    ::MessageBoxW(ownerWindow, Widen(text).c_str(), caption.c_str(), MB_OK | MB_TOPMOST | MB_SETFOREGROUND);
}

bool Win32Backend::AskYesNo(Form& owner, const std::string& question, const std::string& title,
                            BoxPlace) {
    const std::wstring caption = Widen(BoxTitle(title));
    const HWND ownerWindow = BoxOwner(owner);
    NoteBox(question);
    ModalScope modal(*this);
    const BoxFit fit;
    // Owned and topmost as MsgBox is; No is the default button, so an Enter pressed by habit
    // loses nothing.
    const bool yes = ::MessageBoxW(ownerWindow, Widen(question).c_str(), caption.c_str(),
                                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TOPMOST | MB_SETFOREGROUND) == IDYES;
    platform::NoteStep({yes ? "answered Yes" : "answered No"});
    return yes;
}

}  // namespace gi::forms::win32
