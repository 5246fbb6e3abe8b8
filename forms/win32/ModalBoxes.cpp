#include <string>
#include <vector>

#include "forms/win32/Fit.h"
#include "forms/win32/Peers.h"
#include "forms/win32/Win32Backend.h"
#include "platform/CrashReport.h"
#include "platform/win32/Wide.h"

namespace gi::forms::win32 {
namespace {

using platform::win32::Narrow;
using platform::win32::Widen;

constexpr WORD kPromptId = 100;
constexpr WORD kEditId = 101;
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

// An in-memory dialog template: the dialog manager then gives the box its modal loop, Enter
// for the default button and Esc for Cancel, as a person expects of such a box.
class DialogTemplate {
public:
    DialogTemplate(DWORD style, short cx, short cy, const wchar_t* face, WORD points) {
        Dword(style | DS_SETFONT);
        Dword(0);  // extended style
        words_.push_back(0);  // item count, counted by Item
        for (short v : {short{0}, short{0}, cx, cy}) words_.push_back(static_cast<WORD>(v));
        words_.push_back(0);  // no menu
        words_.push_back(0);  // the standard dialog class
        words_.push_back(0);  // the title is set when the box opens
        words_.push_back(points);
        String(face);
    }
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classAtom) {
        if (words_.size() % 2) words_.push_back(0);  // items start on a DWORD boundary
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        for (short v : {x, y, cx, cy}) words_.push_back(static_cast<WORD>(v));
        words_.push_back(id);
        words_.push_back(0xFFFF);
        words_.push_back(classAtom);
        words_.push_back(0);  // text, set when the box opens
        words_.push_back(0);  // no creation data
        ++words_[4];
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void Dword(DWORD d) {
        words_.push_back(LOWORD(d));
        words_.push_back(HIWORD(d));
    }
    void String(const wchar_t* s) {
        while (*s) words_.push_back(static_cast<WORD>(*s++));
        words_.push_back(0);
    }
    std::vector<WORD> words_;
};

struct InputBoxState {
    std::wstring prompt;
    std::wstring title;
    std::wstring text;
};

INT_PTR CALLBACK InputBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            auto* state = reinterpret_cast<InputBoxState*>(lParam);
            ::SetWindowLongPtrW(box, DWLP_USER, lParam);
            ::SetWindowTextW(box, state->title.c_str());
            ::SetDlgItemTextW(box, kPromptId, state->prompt.c_str());
            ::SetDlgItemTextW(box, IDOK, L"OK");
            ::SetDlgItemTextW(box, IDCANCEL, L"Cancel");
            FitBox(box);
            const HWND edit = ::GetDlgItem(box, kEditId);
            ::SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
            ::SetWindowTextW(edit, state->text.c_str());
            ::SendMessageW(edit, EM_SETSEL, 0, -1);
            // Above our forms, which float above everything, and ready for typing.
            ::SetWindowPos(box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            ::SetForegroundWindow(box);
            ::SetFocus(edit);
            return FALSE;  // the focus is set
        }
        case WM_COMMAND: {
            auto* state = reinterpret_cast<InputBoxState*>(::GetWindowLongPtrW(box, DWLP_USER));
            if (LOWORD(wParam) == IDOK && state) {
                const HWND edit = ::GetDlgItem(box, kEditId);
                const int length = ::GetWindowTextLengthW(edit);
                state->text.assign(static_cast<std::size_t>(length) + 1, L'\0');
                const int got = ::GetWindowTextW(edit, state->text.data(), length + 1);
                state->text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
                ::EndDialog(box, IDOK);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {  // Cancel, Esc and the close box alike
                ::EndDialog(box, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        }
        default:
            return FALSE;
    }
}

}  // namespace

std::optional<std::string> Win32Backend::InputBox(Form& owner, const std::string& prompt, const std::string& title,
                                                  const std::string& defaultText, BoxPlace) {
    DialogTemplate layout(DS_MODALFRAME | DS_CENTER | DS_3DLOOK | WS_POPUP | WS_CAPTION | WS_SYSMENU, 250, 82,
                          L"MS Shell Dlg", 8);
    layout.Item(SS_LEFT | SS_NOPREFIX, 7, 7, 178, 44, kPromptId, kStaticClass);
    layout.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 193, 7, 50, 14, IDOK, kButtonClass);
    layout.Item(BS_PUSHBUTTON | WS_TABSTOP, 193, 25, 50, 14, IDCANCEL, kButtonClass);
    layout.Item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 60, 236, 14, kEditId, kEditClass);
    InputBoxState state{Widen(prompt), Widen(BoxTitle(title)), Widen(defaultText)};
    INT_PTR result = 0;
    const HWND ownerWindow = BoxOwner(owner);
    NoteBox(prompt);
    {
        ModalScope modal(*this);
        // Owned by its form's window, so that it stands in front of it (see MsgBox).
        result = ::DialogBoxIndirectParamW(instance_, layout.Get(), ownerWindow, &InputBoxProc,
                                           reinterpret_cast<LPARAM>(&state));
    }
    platform::NoteStep({result == IDOK ? "answered OK" : "cancelled"});
    if (result != IDOK) return std::nullopt;
    return Narrow(state.text);
}

}  // namespace gi::forms::win32
