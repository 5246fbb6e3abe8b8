// The forms as a screen reader reads them. Each form's client area is an accessible object of
// our own whose children are the controls a person acts on, drawn areas and windows alike, with
// the name, role and state the model knows; each windowed control answers for itself with the
// same facts. Why our own objects and not the system's: docs/decisions.md, "Screen readers".
#include "forms/win32/Accessible.h"

#include <oleacc.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/CheckBox.h"
#include "forms/Control.h"
#include "forms/Form.h"
#include "forms/ListBox.h"
#include "forms/TextBox.h"
#include "forms/win32/Win32Backend.h"
#include "platform/win32/Wide.h"

namespace gi::forms::win32 {
namespace {

using platform::win32::Widen;

// What a reader is told of one object.
struct Facts {
    // An empty string means the object has no such property, and PutString then answers S_FALSE.
    std::wstring name, value, description, shortcut, action;
    long role = ROLE_SYSTEM_CLIENT;
    // STATE_SYSTEM_ bits combined with or; 0 is an enabled, visible object with nothing special to
    // say.
    long state = 0;
    RECT screen{};  // in screen pixels
};

// There is no default case, so a compiler can point out a Role added without a mapping; the last
// return covers values outside the enum.
long SystemRole(Role role) {
    switch (role) {
        case Role::kPushButton: return ROLE_SYSTEM_PUSHBUTTON;
        case Role::kCheckBox: return ROLE_SYSTEM_CHECKBUTTON;
        case Role::kEditableText: return ROLE_SYSTEM_TEXT;
        case Role::kList: return ROLE_SYSTEM_LIST;
        case Role::kStaticText: return ROLE_SYSTEM_STATICTEXT;
    }
    return ROLE_SYSTEM_CLIENT;
}

HWND FormWindow(const Form& form) { return reinterpret_cast<HWND>(form.WindowHandle()); }

// The window that has the keyboard when `control` has it: its own, or its form's for a drawn area.
HWND KeyboardWindow(const Form& form, const Control& control) {
    return control.Windowless() ? FormWindow(form) : Win32Backend::ControlWindow(control);
}

// Treats the rectangle as two points, its corners. In a window whose client area starts at (300,
// 200) on the screen, (10, 20)-(110, 50) becomes (310, 220)-(410, 250). With a null window the
// numbers pass through unchanged.
RECT OnScreen(HWND window, RECT r) {
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// On S_OK the caller owns the BSTR and frees it. Empty text gives a null string and S_FALSE, which
// tells a reader that there is nothing to say rather than that the call failed.
HRESULT PutString(BSTR* out, const std::wstring& text) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    *out = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// Overwrites the type without clearing an earlier value, so the VARIANT must be fresh from
// VariantInit.
void PutChild(VARIANT* out, long id) {
    out->vt = VT_I4;
    out->lVal = id;
}

}  // namespace

// Refcounted as COM wants: the slot holds one reference, each reader its own; the last
// Release frees it. Cut loose (Disconnect), every call answers CO_E_OBJNOTCONNECTED.
class AccessibleNode final : public IAccessible {
public:
    // With a null `self` the object speaks for the whole form and its children are controls;
    // otherwise it speaks for that one control, and only a list has children.
    AccessibleNode(Form& form, Control* self) : form_(&form), self_(self) {}
    // A reader can hold its reference longer than the form or control lives. Clearing form_ is the
    // mark of a cut-off object, and the methods test it before they follow either pointer.
    void Disconnect() {
        form_ = nullptr;
        self_ = nullptr;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == kIidAccessible) {
            *out = static_cast<IAccessible*>(this);
            // The caller gets a reference of its own and must release it, although the pointer is
            // to the same object.
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&refs_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = ::InterlockedDecrement(&refs_);
        // The unique_ptr deletes the object at the end of this statement. What follows uses only
        // the local `left`, since no member may be touched any more.
        if (left == 0) std::unique_ptr<AccessibleNode> last(this);
        return static_cast<ULONG>(left);
    }

    // No type library: readers use the IAccessible calls directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // A control's own object names the window object of that control as its parent, not the form's
    // client object.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent) return E_POINTER;
        *parent = nullptr;
        if (!form_) return CO_E_OBJNOTCONNECTED;
        // The system's object for our own window: its title bar, frame and place among the others.
        return ::CreateStdAccessibleObject(Window(), OBJID_WINDOW, IID_IDispatch, reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (!count) return E_POINTER;
        if (!form_) return CO_E_OBJNOTCONNECTED;
        *count = ChildCount();
        return S_OK;
    }
    // S_FALSE with a null pointer says that the child exists but has no object, so the reader goes
    // on asking this one with the child's id. An id that stands for nothing is an error instead.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!form_) return CO_E_OBJNOTCONNECTED;
        // Every child is a simple element of this object; a windowed control also answers for
        // itself from its own window, with the same facts.
        return FactsOf(child) ? S_FALSE : E_INVALIDARG;
    }
    // The string getters share Text(), which picks one field of Facts by member pointer. The facts
    // are worked out anew for each call, so an answer reflects the model at that moment.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        return Text(child, out, &Facts::name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
        return Text(child, out, &Facts::value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        return Text(child, out, &Facts::description);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
        return Text(child, out, &Facts::shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
        return Text(child, out, &Facts::action);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* out) override { return PutString(out, {}); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        if (topic) *topic = 0;
        return PutString(file, {});
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
        if (!out) return E_POINTER;
        ::VariantInit(out);
        if (!form_) return CO_E_OBJNOTCONNECTED;
        const auto facts = FactsOf(child);
        if (!facts) return E_INVALIDARG;
        PutChild(out, facts->role);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
        if (!out) return E_POINTER;
        ::VariantInit(out);
        if (!form_) return CO_E_OBJNOTCONNECTED;
        const auto facts = FactsOf(child);
        if (!facts) return E_INVALIDARG;
        PutChild(out, facts->state);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        if (!out) return E_POINTER;
        ::VariantInit(out);
        if (!form_) return CO_E_OBJNOTCONNECTED;
        // Id 0 is the object itself and the children follow. The first one that claims the focus
        // is the answer, which relies on FormFacts not claiming it for a focused drawn area.
        for (long id = 0; id <= ChildCount(); ++id)
            if (const auto facts = FactsOf(id); facts && (facts->state & STATE_SYSTEM_FOCUSED)) {
                PutChild(out, id);
                return S_OK;
            }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        if (!out) return E_POINTER;
        ::VariantInit(out);
        return form_ ? S_FALSE : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        if (!form_) return CO_E_OBJNOTCONNECTED;
        Control* control = ControlOf(child);
        // Only a request to take the focus is served, and only for a tab stop. List items are
        // refused too, since ControlOf has no Control for them.
        if (!control || !(flags & SELFLAG_TAKEFOCUS) || !control->TabStop()) return DISP_E_MEMBERNOTFOUND;
        form_->Focus(*control);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        if (!left || !top || !width || !height) return E_POINTER;
        if (!form_) return CO_E_OBJNOTCONNECTED;
        const auto facts = FactsOf(child);
        // Nothing has been written yet, so a bad id leaves the four outputs as they were.
        if (!facts) return E_INVALIDARG;
        *left = facts->screen.left;
        *top = facts->screen.top;
        *width = facts->screen.right - facts->screen.left;
        *height = facts->screen.bottom - facts->screen.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* out) override {
        if (!out) return E_POINTER;
        ::VariantInit(out);
        if (!form_) return CO_E_OBJNOTCONNECTED;
        // A start of another type becomes -1, which fits none of the cases below and so leads
        // nowhere.
        const long from = start.vt == VT_I4 ? start.lVal : -1;
        const long count = ChildCount();
        // 0 means there is nowhere to go, as the object itself is never a target. With three
        // children, NEXT leads from 1 to 2 and from 3 nowhere; PREVIOUS leads from 3 to 2 and from
        // 1 nowhere. Without children, LASTCHILD gives the count, which is 0 as well.
        long to = 0;
        switch (direction) {
            case NAVDIR_FIRSTCHILD: to = from == CHILDID_SELF && count > 0 ? 1 : 0; break;
            case NAVDIR_LASTCHILD: to = from == CHILDID_SELF ? count : 0; break;
            case NAVDIR_NEXT: to = from >= 1 && from < count ? from + 1 : 0; break;
            case NAVDIR_PREVIOUS: to = from > 1 && from <= count ? from - 1 : 0; break;
            default: return DISP_E_MEMBERNOTFOUND;
        }
        if (to == 0) return S_FALSE;
        PutChild(out, to);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
        if (!out) return E_POINTER;
        ::VariantInit(out);
        if (!form_) return CO_E_OBJNOTCONNECTED;
        // The ids run down to 0, so the object itself is the answer only where no child lies under
        // the point. The right and bottom edges are outside: a child from x 10 to 20 is hit at 19
        // but not at 20.
        const POINT at{x, y};
        // The topmost first, as the mouse finds them.
        for (long id = ChildCount(); id >= 0; --id)
            if (const auto facts = FactsOf(id); facts && ::PtInRect(&facts->screen, at)) {
                PutChild(out, id);
                return S_OK;
            }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!form_) return CO_E_OBJNOTCONNECTED;
        const auto facts = FactsOf(child);
        Control* control = ControlOf(child);
        // A child without an action gets a different answer from a disabled one, so a reader can
        // tell "cannot be pressed" from "cannot be pressed now".
        if (!facts || !control || facts->action.empty()) return DISP_E_MEMBERNOTFOUND;
        if (!control->Enabled()) return E_FAIL;
        // Later, from the loop: the press may pop up a menu or a box, and the reader's call
        // must return first.
        Form* form = form_;
        form->GetBackend().Loop().Post([form, control] { form->Press(*control); });
        // Says only that the press is queued, not that it has happened.
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }

private:
    // Follows form_ when self_ is null, so callers first make sure the object is still connected.
    HWND Window() const { return self_ ? Win32Backend::ControlWindow(*self_) : FormWindow(*form_); }
    const ListBox* List() const { return dynamic_cast<const ListBox*>(self_); }
    // Reads form_ unchecked for a form's object, so callers test it beforehand.
    long ChildCount() const {
        if (!self_) return static_cast<long>(form_->AccessibleControls().size());
        if (const ListBox* list = List()) return static_cast<long>(list->ListCount());
        return 0;
    }
    // The control child `child` stands for (CHILDID_SELF: this object's own control, if any).
    Control* ControlOf(VARIANT child) const {
        if (child.vt != VT_I4 || !form_) return nullptr;
        // Null on the form's own object, which FactsOf takes as the sign to describe the form.
        if (child.lVal == CHILDID_SELF) return self_;
        if (self_) return nullptr;
        const auto controls = form_->AccessibleControls();
        // Ids are places in AccessibleControls() counted from 1: with three controls, 3 means
        // controls[2], while 0 and 4 are refused. The list is fetched on each call, so an id can
        // mean another control once the list changes.
        if (child.lVal < 1 || child.lVal > static_cast<long>(controls.size())) return nullptr;
        return controls[static_cast<std::size_t>(child.lVal - 1)];
    }
    std::optional<Facts> FactsOf(long id) const {
        VARIANT child;
        // A VT_I4 value owns nothing, so this VARIANT needs no VariantClear.
        child.vt = VT_I4;
        child.lVal = id;
        return FactsOf(child);
    }
    std::optional<Facts> FactsOf(VARIANT child) const {
        if (child.vt != VT_I4 || !form_) return std::nullopt;
        // List items come first because ControlOf returns null for them. After that a control is
        // tried, then the form itself; an id that fits none gives nullopt.
        if (const ListBox* list = List(); list && child.lVal != CHILDID_SELF) return ItemFacts(*list, child.lVal);
        if (Control* control = ControlOf(child)) return ControlFacts(*control);
        if (child.lVal == CHILDID_SELF) return FormFacts();
        return std::nullopt;
    }
    Facts FormFacts() const {
        const HWND window = FormWindow(*form_);
        Facts f;
        f.name = Widen(form_->Title());
        f.role = ROLE_SYSTEM_CLIENT;
        f.state = STATE_SYSTEM_FOCUSABLE;
        // The form's window also holds the keyboard for its drawn areas. Without the second test
        // the form and the focused area would both claim the focus, and get_accFocus would stop at
        // the form.
        if (window && ::GetFocus() == window && !(form_->Focused() && form_->Focused()->Windowless()))
            f.state |= STATE_SYSTEM_FOCUSED;
        if (!window || !::IsWindowVisible(window)) f.state |= STATE_SYSTEM_INVISIBLE;
        RECT client{};
        if (window) ::GetClientRect(window, &client);
        f.screen = OnScreen(window, client);
        return f;
    }
    Facts ControlFacts(const Control& control) const {
        // The cast is unchecked, so the form must be running on a Win32Backend.
        auto& backend = static_cast<Win32Backend&>(form_->GetBackend());
        const HWND window = FormWindow(*form_);
        Facts f;
        f.name = Widen(form_->AccessibleName(control));
        f.role = SystemRole(control.AccessibleRole());
        if (control.describe) f.description = Widen(control.describe());
        // An access key of 0 means none; 'P' reads as "Alt+P".
        if (control.AccessKey()) f.shortcut = std::wstring(L"Alt+") + static_cast<wchar_t>(control.AccessKey());
        if (control.AccessibleRole() != Role::kStaticText) f.state |= STATE_SYSTEM_FOCUSABLE;
        if (!control.Enabled()) f.state |= STATE_SYSTEM_UNAVAILABLE;
        // A control that is visible in the model still counts as invisible while its form's window
        // is hidden.
        if (!window || !::IsWindowVisible(window) || !control.Visible()) f.state |= STATE_SYSTEM_INVISIBLE;
        // The model and the system must agree: the model can have a focused control while the
        // keyboard is in another window. The null test keeps a missing window from matching when
        // no window has the focus.
        if (form_->Focused() == &control && ::GetFocus() && ::GetFocus() == KeyboardWindow(*form_, control))
            f.state |= STATE_SYSTEM_FOCUSED;
        if (const auto* box = dynamic_cast<const TextBox*>(&control)) {
            f.value = Widen(box->Text());
            if (box->ReadOnly()) f.state |= STATE_SYSTEM_READONLY;
        }
        if (const auto* check = dynamic_cast<const CheckBox*>(&control)) {
            // Only kTicked counts as checked. The action names what a press does next, so it is
            // the opposite of the state.
            if (check->Value() == kTicked) f.state |= STATE_SYSTEM_CHECKED;
            f.action = check->Value() == kTicked ? L"Uncheck" : L"Check";
        }
        if (control.AccessibleRole() == Role::kPushButton) f.action = L"Press";
        const Rect& b = control.Bounds();
        // Bounds are relative to the form, so windowed controls are mapped from the form's window
        // too, not from their own. Width and height are converted apart from the position: x 10
        // and a width of 20 pixels give a right edge of 30.
        const int x = backend.ToPixels(b.left), y = backend.ToPixels(b.top);
        f.screen = OnScreen(window, {x, y, x + backend.ToPixels(b.width), y + backend.ToPixels(b.height)});
        return f;
    }
    std::optional<Facts> ItemFacts(const ListBox& list, long id) const {
        // Keeps List() below from throwing. Ids count from 1 but the model and the list box
        // messages count from 0, so id 1 is item 0.
        if (id < 1 || id > static_cast<long>(list.ListCount())) return std::nullopt;
        const HWND window = Win32Backend::ControlWindow(list);
        Facts f;
        f.name = Widen(list.List(static_cast<std::size_t>(id - 1)));
        f.role = ROLE_SYSTEM_LISTITEM;
        f.state = STATE_SYSTEM_SELECTABLE;
        // With no selection LB_GETCURSEL gives -1, which cannot match, as id - 1 is at least 0
        // here.
        if (window && ::SendMessageW(window, LB_GETCURSEL, 0, 0) == id - 1) f.state |= STATE_SYSTEM_SELECTED;
        // The list box reports the rectangle in its own client coordinates, so it is mapped from
        // the list's window. Without a window it stays all zeros.
        RECT item{};
        if (window)
            ::SendMessageW(window, LB_GETITEMRECT, static_cast<WPARAM>(id - 1), reinterpret_cast<LPARAM>(&item));
        f.screen = OnScreen(window, item);
        return f;
    }
    // The output is nulled before the checks that can fail, so a caller never finds a stray
    // pointer to free after an error.
    HRESULT Text(VARIANT child, BSTR* out, std::wstring Facts::*field) const {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!form_) return CO_E_OBJNOTCONNECTED;
        const auto facts = FactsOf(child);
        if (!facts) return E_INVALIDARG;
        return PutString(out, (*facts).*field);
    }

    // Starts at 1 for the slot's own reference, which ~AccessibleSlot gives back.
    LONG refs_ = 1;
    // Null once the object is disconnected.
    Form* form_;
    // Null for the form's own object, and after Disconnect.
    Control* self_;
};

AccessibleSlot::~AccessibleSlot() {
    if (!node_) return;
    // Must come before Release, which may free the node. If a reader still holds it, the node
    // lives on but no longer points at the form.
    node_->Disconnect();
    node_->Release();
}

// Both ids are cut to 32 bits before the comparison, because OBJID_CLIENT is negative as a LONG
// and lParam may carry it with or without sign extension.
LRESULT AccessibleSlot::Answer(Form& form, Control* control, WPARAM wParam, LPARAM lParam) {
    // Only the client area is ours; the window's frame and title are the system's.
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT)) return 0;
    // The node is made at the first request and kept for later ones, which ignore `form` and
    // `control`; a slot must therefore keep serving the same pair. release() passes the initial
    // reference to the slot.
    if (!node_) node_ = std::make_unique<AccessibleNode>(form, control).release();
    // The reader gets a reference of its own through this result, so the slot's stays in place.
    return ::LresultFromObject(kIidAccessible, wParam, node_);
}

void AnnounceFocus(const Form& form, const Control& control) {
    const HWND window = FormWindow(form);
    // Passes only when the form's window itself has the keyboard, as it does for a drawn area. A
    // windowed control has the focus in its own window, for which the system raises the event.
    if (!window || ::GetFocus() != window) return;
    // The event must carry the id that ControlOf will later resolve, so it is the place in the
    // same list counted from 1: index 0 is announced as child 1. A control that is not in the list
    // is not announced.
    const auto controls = form.AccessibleControls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == &control)
            ::NotifyWinEvent(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, static_cast<LONG>(i + 1));
}

}  // namespace gi::forms::win32
