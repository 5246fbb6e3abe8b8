#include "shell/Form1.h"

#include "frame/Pictures.h"
#include "host/ChatLine.h"
#include "frame/RoomLine.h"
#include "host/Pause.h"
#include "files/ProfileString.h"
#include "files/SettingWrite.h"
#include "shell/Form2.h"
#include "shell/FrmSplash.h"
#include "shell/WelcomeTexts.h"

namespace gi::shell {

Form1::Form1(ShellProgram& program)
    : Form(program.Forms(), "Form1", {3300, 3255}, frame::kWelcomePicture), program_(program) {
    on_load = [this] { Form_Load(); };
    on_mouse_move = [this](double, double) { Form_MouseMove(); };
    on_query_unload = [this] { Form_QueryUnload(); };
    Label1.on_mouse_down = [this](forms::MouseButton, double, double) { Label1_MouseDown(); };
    Label1.on_mouse_move = [this](double, double) { Label1_MouseMove(); };
    Label3.on_click = [this] { Label3_Click(); };
    Label3.on_mouse_move = [this](double, double) { Label3_MouseMove(); };
    Label4.on_click = [this] { Label4_Click(); };
    Label4.on_mouse_move = [this](double, double) { Label4_MouseMove(); };
    Label5.on_click = [this] { Label5_Click(); };
    Label6.on_click = [this] { Label6_Click(); };

    // The names a person reads on the picture; close and minimise are drawn as marks only.
    Label3.MakeButton("Idle Options", 'I');
    Label4.MakeButton("Misc options", 'M');
    Label5.MakeButton("Close");
    Label6.MakeButton("Minimize");
    Label3.describe = [this] { return IdleOptionsHelp(Handle()); };
    Label4.describe = [this] { return MiscOptionsHelp(Handle()); };
    // The help the mouse brings up over an area, the keyboard brings up on it.
    on_keyboard_focus = [this](forms::Control& area) {
        if (area.describe) Label2.SetCaption(area.describe());
    };
    on_menu_key = [this] { AccessKeyDown('I'); };
}

std::string Form1::Handle() const {
    auto& p = program_.Platform();
    return files::ReadUserHandle(p.profile, p.codec);
}

void Form1::Form_Load() {
    auto& p = program_.Platform();
    std::string handle = Handle();
    if (handle.empty()) {
        // The splash is what the person sees while this window loads hidden: the prompt stands
        // in front of it. Without a splash on the screen the box belongs to this window.
        auto& splash = program_.Splash();
        forms::Form& owner = splash.Visible() ? static_cast<forms::Form&>(splash) : *this;
        // The first run: whatever the answer, also none, is stored, and the next start asks
        // again while it is empty.
        handle = GetBackend().InputBox(owner, kHandlePrompt, kHandleTitle).value_or("");
        StoreHandle(handle, owner);
    }
    host::Pause(p.loop, 1);
    frame::SendToRoom(program_, host::StyledChatLine(host::kCreditBanner));
    frame::SendToRoom(program_, host::StyledChatLine(std::string(">") + std::string(host::kFollowOrnament) +
                                                        "  loaded By " + handle));
    StayOnTop();
    Label2.SetCaption(WelcomeText(Handle()));
}

void Form1::StoreHandle(const std::string& handle, forms::Form& owner) {
    auto& p = program_.Platform();
    const platform::FileResult stored = files::WriteSetting(p, files::SettingId::Handle, handle);
    if (!stored.ok) GetBackend().MsgBox(owner, HandleNotStoredText(stored.reason));
}

void Form1::Form_MouseMove() { Label2.SetCaption(WelcomeText(Handle())); }
void Form1::Label1_MouseMove() { Label2.SetCaption(TitleBarHelp(Handle())); }
void Form1::Label3_MouseMove() { Label2.SetCaption(IdleOptionsHelp(Handle())); }
void Form1::Label4_MouseMove() { Label2.SetCaption(MiscOptionsHelp(Handle())); }

void Form1::Label1_MouseDown() { Drag(); }

void Form1::PopUp(const forms::Label& area, forms::MenuItem& menu, int flags) {
    std::optional<forms::Point> under;
    if (PressedByKey()) under = forms::Point{area.Bounds().left, area.Bounds().top + area.Bounds().height};
    GetBackend().PopupMenu(*this, menu, flags, under);
}

void Form1::Label3_Click() { PopUp(Label3, program_.Menus().mnu_iDLEOPTION, forms::kPopupPlain); }
void Form1::Label4_Click() { PopUp(Label4, program_.Menus().mnu_misc, forms::kPopupRightButton); }

void Form1::Label5_Click() { Unload(); }
void Form1::Label6_Click() { Minimize(); }

void Form1::Form_QueryUnload() {
    // The close is never cancelled; a second request while the slide runs is the same close.
    if (closing_) return;
    closing_ = true;
    SlideOffScreen();
    program_.End();
}

}  // namespace gi::shell
