#pragma once
#include <windows.h>

#include <objbase.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "forms/Backend.h"
#include "forms/Font.h"
#include "forms/win32/Fit.h"
#include "platform/win32/UniqueHandle.h"

namespace gi::forms {
class Control;
}

namespace gi::forms::win32 {

// This thread's COM apartment for the backend's lifetime: the forms hand screen readers their
// accessible objects through COM (LresultFromObject), which needs one. Left alone when the
// thread already has another kind.
class ComApartment {
public:
    ComApartment() : result_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComApartment() {
        if (SUCCEEDED(result_)) ::CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    HRESULT result_;
};

// Real windows for the forms model. Forms are caption-less popup windows sized in twips at the
// screen's DPI; labels are painted and hit-tested by their form; the other controls are child
// windows of the system's classes, except the command button, which draws itself.
//
// `loop` must be the program's Win32EventLoop: its timers are messages to a window of this
// thread, so they keep firing inside the modal loops of the boxes, menus and drags here.
// `instance` holds the forms' background pictures as BITMAP resources (Form::PictureId) and
// the program's icon. The backend must outlive every form made with it.
class Win32Backend final : public Backend {
public:
    Win32Backend(platform::EventLoop& loop, HINSTANCE instance);
    ~Win32Backend() override;
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    platform::EventLoop& Loop() override { return loop_; }
    std::unique_ptr<FormPeer> CreateFormPeer(Form& form) override;
    std::unique_ptr<ControlPeer> CreateControlPeer(Form& form, Control& control) override;
    void PopupMenu(Form& form, MenuItem& menu, int flags, std::optional<Point> at = std::nullopt) override;
    std::optional<std::string> InputBox(Form& owner, const std::string& prompt, const std::string& title,
                                        const std::string& defaultText = {},
                                        BoxPlace where = BoxPlace::Here()) override;
    void MsgBox(Form& owner, const std::string& text, const std::string& title = {},
                BoxPlace where = BoxPlace::Here()) override;
    bool AskYesNo(Form& owner, const std::string& question, const std::string& title = {},
                  BoxPlace where = BoxPlace::Here()) override;
    double ScreenWidthTwips() const override;
    double ScreenHeightTwips() const override;

    HINSTANCE Instance() const { return instance_; }
    int Dpi() const { return dpi_; }
    double TwipsPerPixel() const { return 1440.0 / dpi_; }
    // Twips to whole pixels, kept within what the window system can place.
    int ToPixels(double twips) const;
    double ToTwips(int pixels) const { return pixels * TwipsPerPixel(); }
    // A font at the screen's DPI, made once and kept for the backend's lifetime.
    HFONT FontFor(const Font& font);
    // True while a box or pop-up menu of this backend is up.
    bool ModalUp() const { return modalDepth_ > 0; }

    // The window that owns a box of `owner`'s: the form's own, when it is on the screen.
    static HWND BoxOwner(const Form& owner);
    // A box on the program's trail, for the report of a crash.
    static void NoteBox(std::string_view text);

    // The child window that shows a windowed control (null for labels and before the form's
    // load): for tests and tools that act on the real control as a person would.
    static HWND ControlWindow(const Control& control);
    // What a control shows of its texts (a list: each item), as laid out in the face its font
    // really got; nothing for a control the backend leaves to the system.
    static std::vector<ShownText> ShownTexts(const Control& control);

private:
    friend class ModalScope;

    ComApartment com_;
    platform::EventLoop& loop_;
    HINSTANCE instance_;
    int dpi_ = 96;
    int modalDepth_ = 0;
    // The loop's filter that routes the forms' keys; 0 when the loop is no Win32EventLoop.
    int keyFilter_ = 0;
    std::map<std::tuple<std::string, double, bool>, platform::win32::UniqueGdiObject> fonts_;
};

}  // namespace gi::forms::win32
