// The program's windows as a screen reader finds them: every window through
// AccessibleObjectFromWindow, its children, and each control's name, role and state, on real
// windows of the forms backend (the rest of the program on the simulated platform).
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "afk/Form3.h"
#include "app/Program.h"
#include "forms/Menu.h"
#include "forms/win32/Accessible.h"
#include "forms/win32/Win32Backend.h"
#include "files/ProfileString.h"
#include "host/sim/SimWorld.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32EventLoop.h"
#include "idlers/Form4.h"
#include "idlers/Form5.h"
#include "idlers/Form6.h"
#include "idlers/Form7.h"
#include "idlers/Form8.h"
#include "shell/Form1.h"
#include "shell/FrmSplash.h"
#include "shell/WelcomeTexts.h"

using namespace gi;
using platform::win32::Narrow;

namespace {

HWND Hwnd(const forms::Form& form) { return reinterpret_cast<HWND>(form.WindowHandle()); }

// Releases a COM interface at the end of its scope.
template <class T>
struct Com {
    T* p = nullptr;
    ~Com() {
        if (p) p->Release();
    }
    T* operator->() const { return p; }
    void** Out() { return reinterpret_cast<void**>(&p); }
};

VARIANT Child(long id) {
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

std::string Take(BSTR text) {
    std::string out = text ? Narrow(std::wstring(text, ::SysStringLen(text))) : std::string();
    ::SysFreeString(text);
    return out;
}

// What a reader is told of one object: name, role and state, and the description.
struct Read {
    std::string name;
    long role = -1;
    long state = -1;
    std::string description;
    std::string shortcut;
};

Read ReadOf(IAccessible* object, long id) {
    Read r;
    BSTR text = nullptr;
    if (SUCCEEDED(object->get_accName(Child(id), &text))) r.name = Take(text);
    text = nullptr;
    if (SUCCEEDED(object->get_accDescription(Child(id), &text))) r.description = Take(text);
    text = nullptr;
    if (SUCCEEDED(object->get_accKeyboardShortcut(Child(id), &text))) r.shortcut = Take(text);
    VARIANT v;
    ::VariantInit(&v);
    if (object->get_accRole(Child(id), &v) == S_OK && v.vt == VT_I4) r.role = v.lVal;
    ::VariantInit(&v);
    if (object->get_accState(Child(id), &v) == S_OK && v.vt == VT_I4) r.state = v.lVal;
    return r;
}

const char* RoleName(long role) {
    switch (role) {
        case ROLE_SYSTEM_PUSHBUTTON: return "button";
        case ROLE_SYSTEM_CHECKBUTTON: return "check box";
        case ROLE_SYSTEM_TEXT: return "text";
        case ROLE_SYSTEM_LIST: return "list";
        case ROLE_SYSTEM_CLIENT: return "client";
        case ROLE_SYSTEM_WINDOW: return "window";
        default: return "?";
    }
}

std::vector<std::pair<HWND, long>>& FocusEvents() {
    static std::vector<std::pair<HWND, long>> events;
    return events;
}

void CALLBACK NoteFocusEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (object == OBJID_CLIENT) FocusEvents().emplace_back(window, child);
}

class FormsAccessible : public ::testing::Test {
protected:
    host::sim::SimWorld world{"Zed"};
    forms::win32::Win32Backend forms{world.loop, ::GetModuleHandleW(nullptr)};
    app::Program program{world.platform, forms};

    void SetUp() override {
        forms.SetTitles({"Gryvel Idle", "Gryvel Idle"});
        files::WriteUserHandle(world.profile, world.desktop.Codec(), "Zed");
    }
    // The form's client area as a reader gets it from the window.
    static void ClientOf(const forms::Form& form, Com<IAccessible>& out) {
        ASSERT_EQ(::AccessibleObjectFromWindow(Hwnd(form), static_cast<DWORD>(OBJID_CLIENT), forms::win32::kIidAccessible, out.Out()),
                  S_OK);
        ASSERT_NE(out.p, nullptr);
    }
    // "name/role" of every child, in order; a windowed control's own object must say the same.
    static std::string Children(const forms::Form& form, IAccessible* client) {
        long count = -1;
        EXPECT_EQ(client->get_accChildCount(&count), S_OK);
        std::string out;
        const auto controls = form.AccessibleControls();
        EXPECT_EQ(count, static_cast<long>(controls.size()));
        for (long id = 1; id <= count; ++id) {
            const Read r = ReadOf(client, id);
            out += (out.empty() ? "" : ", ") + r.name + "/" + RoleName(r.role);
            IDispatch* child = reinterpret_cast<IDispatch*>(1);
            EXPECT_EQ(client->get_accChild(Child(id), &child), S_FALSE) << "a simple element";
            EXPECT_EQ(child, nullptr);
            const HWND own = forms::win32::Win32Backend::ControlWindow(*controls[static_cast<std::size_t>(id - 1)]);
            if (!own) continue;
            Com<IAccessible> self;
            EXPECT_EQ(::AccessibleObjectFromWindow(own, static_cast<DWORD>(OBJID_CLIENT), forms::win32::kIidAccessible, self.Out()), S_OK);
            if (!self.p) continue;
            const Read mine = ReadOf(self.p, CHILDID_SELF);
            EXPECT_EQ(mine.name, r.name);
            EXPECT_EQ(mine.role, r.role);
            EXPECT_EQ(mine.state, r.state) << r.name;
        }
        return out;
    }
};

TEST_F(FormsAccessible, EveryWindowAndEveryControlHasItsNameAndRole) {
    struct Case {
        forms::Form* form;
        std::string title;
        std::string children;
    };
    const std::vector<Case> cases = {
        {&program.Splash(), "Gryvel Idle", ""},
        {&program.Welcome(), "Gryvel Idle",
         "Idle Options/button, Misc options/button, Close/button, Minimize/button"},
        {&program.Afk(), "Chat/IM AFK machine",
         "Reason AFK/text, Respond to IMs/check box, Answer each person once every N minutes/text, "
         "Start by itself when I am away for/check box, Start by itself after N minutes away/text, "
         "Start/button, Stop/button, Chat messages/list, Messages/list, While you were away/text, "
         "Account of your time away/text, Clear/button, Keep lines naming me/check box, Exit (back)/button, Minimize/button"},
        {&program.ChatLink(), "Chat Link Idle", "Link to:/text, What to say/text, Start/button, Exit(Back)/button, Minimize/button"},
        {&program.Regular(), "Regular Scroll Idle", "Line1:/text, Line2:/text, Start/button, Exit(Back)/button, Minimize/button"},
        {&program.Advertise(), "Advertise Idle", "Start/button, Exit(Back)/button, Minimize/button"},
        {&program.Request(), "Request Idle",
         "What to Request/text, How to respond/text, Who answered/list, Start/button, Exit(Back)/button, Minimize/button"},
        {&program.Recorder(), "Chat recorder Idle",
         "Chat log/text, Start/button, Save/button, Copy/button, Minimize/button, Exit(Back)/button"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form->Name());
        c.form->Show();
        world.loop.Advance(1000);  // the welcome window's load announces itself first
        Com<IAccessible> client;
        ClientOf(*c.form, client);
        if (!client.p) continue;
        const Read self = ReadOf(client.p, CHILDID_SELF);
        EXPECT_EQ(self.name, c.title);
        EXPECT_EQ(self.role, ROLE_SYSTEM_CLIENT);
        EXPECT_EQ(self.state & STATE_SYSTEM_INVISIBLE, 0);
        EXPECT_EQ(Children(*c.form, client.p), c.children);
        // The window itself is the system's object: on Windows its name is the title the
        // taskbar shows and its role "window". Wine 8's window object exists but answers
        // neither (E_NOTIMPL); the client above carries the title there too.
        Com<IAccessible> window;
        ASSERT_EQ(::AccessibleObjectFromWindow(Hwnd(*c.form), static_cast<DWORD>(OBJID_WINDOW),
                                               forms::win32::kIidAccessible, window.Out()),
                  S_OK);
        VARIANT role;
        ::VariantInit(&role);
        const HRESULT answered = window->get_accRole(Child(CHILDID_SELF), &role);
        if (answered == S_OK) {
            const Read frame = ReadOf(window.p, CHILDID_SELF);
            EXPECT_EQ(frame.role, ROLE_SYSTEM_WINDOW);
            EXPECT_EQ(frame.name, c.title);
        } else {
            EXPECT_EQ(answered, E_NOTIMPL);
        }
        c.form->Hide();
        const Read hidden = ReadOf(client.p, CHILDID_SELF);
        EXPECT_NE(hidden.state & STATE_SYSTEM_INVISIBLE, 0);
    }
}

TEST_F(FormsAccessible, StatesFollowTheControlsAndTheWelcomeAreasCarryTheirHelpAndKeys) {
    auto& afk = program.Afk();
    afk.Show();
    Com<IAccessible> client;
    ClientOf(afk, client);
    ASSERT_NE(client.p, nullptr);
    // The children by the names a person hears, wherever the window's layout puts them.
    const auto childNamed = [&client](const std::string& name) {
        long count = 0;
        EXPECT_EQ(client->get_accChildCount(&count), S_OK);
        for (long id = 1; id <= count; ++id)
            if (ReadOf(client.p, id).name == name) return id;
        ADD_FAILURE() << "no child named " << name;
        return 0L;
    };
    const long respond = childNamed("Respond to IMs"), start = childNamed("Start");
    const long summary = childNamed("While you were away");
    EXPECT_EQ(ReadOf(client.p, respond).state & STATE_SYSTEM_CHECKED, 0);
    afk.Check1.SetValue(forms::kTicked);
    EXPECT_NE(ReadOf(client.p, respond).state & STATE_SYSTEM_CHECKED, 0);
    EXPECT_NE(ReadOf(client.p, summary).state & STATE_SYSTEM_READONLY, 0);
    EXPECT_EQ(ReadOf(client.p, start).state & STATE_SYSTEM_UNAVAILABLE, 0);
    afk.SSCommand1.SetEnabled(false);
    EXPECT_NE(ReadOf(client.p, start).state & STATE_SYSTEM_UNAVAILABLE, 0);
    afk.SSCommand1.SetEnabled(true);
    afk.Check1.SetValue(forms::kUnticked);
    // A text box's value is its text; a list's entries are its children, read from its own object.
    afk.Text1.SetText("out for lunch");
    BSTR value = nullptr;
    EXPECT_EQ(client->get_accValue(Child(1), &value), S_OK);
    EXPECT_EQ(Take(value), "out for lunch");
    afk.List1.AddItem("Ann");
    afk.List1.AddItem("Cy");
    Com<IAccessible> list;
    ASSERT_EQ(::AccessibleObjectFromWindow(forms::win32::Win32Backend::ControlWindow(afk.List1),
                                           static_cast<DWORD>(OBJID_CLIENT), forms::win32::kIidAccessible, list.Out()),
              S_OK);
    long entries = 0;
    EXPECT_EQ(list->get_accChildCount(&entries), S_OK);
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(ReadOf(list.p, 2).name, "Cy");
    EXPECT_EQ(ReadOf(list.p, 2).role, ROLE_SYSTEM_LISTITEM);
    EXPECT_EQ(ReadOf(list.p, CHILDID_SELF).name, "Chat messages");
    // The keyboard's place: the control that has it says so, and the client points to it.
    ::SetForegroundWindow(Hwnd(afk));
    ::SetActiveWindow(Hwnd(afk));
    afk.Focus(afk.Text1);
    if (::GetFocus() == forms::win32::Win32Backend::ControlWindow(afk.Text1)) {
        EXPECT_NE(ReadOf(client.p, 1).state & STATE_SYSTEM_FOCUSED, 0);
        EXPECT_EQ(ReadOf(client.p, start).state & STATE_SYSTEM_FOCUSED, 0);
        VARIANT focus;
        ::VariantInit(&focus);
        EXPECT_EQ(client->get_accFocus(&focus), S_OK);
        EXPECT_EQ(focus.vt, VT_I4);
        EXPECT_EQ(focus.lVal, 1);
    } else {
        ADD_FAILURE() << "the window did not take the keyboard";
    }
    afk.Hide();

    auto& welcome = program.Welcome();
    welcome.Show();
    world.loop.Advance(1000);
    Com<IAccessible> hub;
    ClientOf(welcome, hub);
    ASSERT_NE(hub.p, nullptr);
    const Read idle = ReadOf(hub.p, 1), misc = ReadOf(hub.p, 2), close = ReadOf(hub.p, 3);
    EXPECT_EQ(idle.description, shell::IdleOptionsHelp("Zed"));
    EXPECT_EQ(misc.description, shell::MiscOptionsHelp("Zed"));
    EXPECT_EQ(close.description, "");
    EXPECT_EQ(idle.shortcut, "Alt+I");
    EXPECT_EQ(misc.shortcut, "Alt+M");
    EXPECT_NE(idle.state & STATE_SYSTEM_FOCUSABLE, 0);
    // A drawn area has the keyboard through its form's window.
    ::SetForegroundWindow(Hwnd(welcome));
    ::SetActiveWindow(Hwnd(welcome));
    FocusEvents().clear();
    const HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, &NoteFocusEvent,
                                                 ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    welcome.Focus(welcome.Label4);
    MSG m;
    for (int i = 0; i < 20; ++i) {
        while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&m);
        ::Sleep(5);
    }
    if (hook) ::UnhookWinEvent(hook);
    // The drawn area has no window of its own: the form tells readers the keyboard went there.
    EXPECT_NE(std::find(FocusEvents().begin(), FocusEvents().end(), std::make_pair(Hwnd(welcome), 2L)),
              FocusEvents().end());
    if (::GetFocus() == Hwnd(welcome)) {
        EXPECT_NE(ReadOf(hub.p, 2).state & STATE_SYSTEM_FOCUSED, 0);
        EXPECT_EQ(ReadOf(hub.p, 1).state & STATE_SYSTEM_FOCUSED, 0);
        EXPECT_EQ(ReadOf(hub.p, CHILDID_SELF).state & STATE_SYSTEM_FOCUSED, 0) << "the area has it, not the form";
    } else {
        ADD_FAILURE() << "the welcome window did not take the keyboard";
    }
    // Where each area lies, and what a reader's "press" does: the minimise area minimises.
    long left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(hub->accLocation(&left, &top, &width, &height, Child(4)), S_OK);
    EXPECT_EQ(width, forms.ToPixels(welcome.Label6.Bounds().width));
    VARIANT hit;
    ::VariantInit(&hit);
    EXPECT_EQ(hub->accHitTest(left + 1, top + 1, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, 4);
    EXPECT_EQ(hub->accDoDefaultAction(Child(4)), S_OK);
    world.loop.Advance(10);
    EXPECT_EQ(welcome.State(), forms::WindowState::kMinimized);
    // Out of range is an error, never a crash.
    BSTR text = nullptr;
    EXPECT_EQ(hub->get_accName(Child(99), &text), E_INVALIDARG);
}

// A menu popped up by a key stands under its area, and a reader finds its items: on Windows the
// system's menu object names each item with the menu item role; Wine 8's object for the pop-up
// is a plain client with no children, which is all this checks there.
TEST(FormsAccessibleMenu, AMenuPlacedByTheProgramStandsThereAndAReaderFindsWhatTheSystemGives) {
    platform::win32::Win32EventLoop loop;
    forms::win32::Win32Backend backend{loop, ::GetModuleHandleW(nullptr)};
    forms::Form form{backend, "Menus", {3000, 3000}};
    form.Show();
    loop.DoEvents();
    forms::MenuItem menu("mnu_misc", "Misc options");
    menu.Add("a", "Ims On");
    menu.Add("line", "-");
    menu.Add("b", "Exit");
    RECT placed{};
    long count = -1;
    std::vector<std::string> items;
    bool seen = false;
    const auto timer = loop.StartTimer(30, [&] {
        const HWND popup = ::FindWindowW(L"#32768", nullptr);
        if (seen || !popup || !::IsWindowVisible(popup)) return;
        seen = true;
        ::GetWindowRect(popup, &placed);
        Com<IAccessible> reader;
        if (::AccessibleObjectFromWindow(popup, static_cast<DWORD>(OBJID_CLIENT), forms::win32::kIidAccessible,
                                         reader.Out()) == S_OK &&
            reader.p && reader->get_accChildCount(&count) == S_OK)
            for (long id = 1; id <= count; ++id) {
                const Read r = ReadOf(reader.p, id);
                items.push_back(r.name + "/" + (r.role == ROLE_SYSTEM_MENUITEM ? "menu item" : RoleName(r.role)));
            }
        ::PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 1);
    });
    backend.PopupMenu(form, menu, forms::kPopupPlain, forms::Point{600, 1500});
    loop.StopTimer(timer);
    ASSERT_TRUE(seen);
    POINT at{backend.ToPixels(600), backend.ToPixels(1500)};
    ::ClientToScreen(Hwnd(form), &at);
    EXPECT_EQ(placed.left, at.x);
    EXPECT_EQ(placed.top, at.y);
    ASSERT_GE(count, 0) << "the pop-up has an accessible object";
    if (count > 0) {
        ASSERT_GE(items.size(), 3u);
        EXPECT_EQ(items[0], "Ims On/menu item");
        EXPECT_EQ(items[2], "Exit/menu item");
    }
}

}  // namespace
