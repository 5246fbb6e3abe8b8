#include "standin/Host.h"

#include <cctype>

#include "host/HostNames.h"
#include "platform/win32/Wide.h"
#include "standin/ChatRoomDocument.h"
#include "standin/HostMessages.h"
#include "standin/HostWindows.h"
#include "standin/IconControl.h"
#include "standin/ImDocuments.h"
#include "standin/Superclass.h"

namespace gi::standin {
namespace {
constexpr UINT_PTR kControlTimer = 1;
constexpr UINT kControlPollMs = 50;
constexpr DWORD kControlSafetyMs = 2000;
// The document area numbers its documents from this id upwards, so ids of other frame children or
// commands must stay out of that range.
constexpr int kFirstChildId = 50000;
constexpr int kToolbarHeight = 32;
constexpr int kUploadStrip = 256;  // right of the toolbar, where upload windows show

// Strips spaces only, not tabs. For "  ab " the first kept index is 2 and the last 3, so 3 + 1 - 2
// = 2 characters remain; a string of spaces alone gives an empty one.
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') + 1 - first);
}

bool StartsWithIgnoringCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    // The casts matter for ANSI text: std::tolower is undefined for a negative char, which letters
    // above 127 can be.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}
}  // namespace

// The screen name is read from `options_`, not from the moved-from parameter. This relies on
// `options_` being declared before `screenNameAnsi_` in the class.
Host::Host(StandinOptions options, HINSTANCE instance)
    : options_(std::move(options)),
      instance_(instance),
      screenNameAnsi_(platform::win32::ToAnsiCodePage(options_.screenName)) {
    InstallCommands();
}

// Documents still open at this point write no close record, because their window procedure no
// longer finds an object.
Host::~Host() {
    // Documents go with their windows; drop the objects first so no window calls back into them.
    for (auto& [window, doc] : documents_) ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    documents_.clear();
}

bool Host::RegisterClasses(std::string& error) {
    const auto cannot = [&error](const char* className) { error = std::string("cannot register ") + className; };
    if (!richCntl_.Register(instance_)) error = "no rich-edit control on this system";
    else if (!RegisterSuperclass(instance_, "LISTBOX", host::names::kListBox)) cannot(host::names::kListBox);
    else if (!RegisterSuperclass(instance_, "STATIC", host::names::kStatic)) cannot(host::names::kStatic);
    else if (!RegisterSuperclass(instance_, "EDIT", host::names::kAddressee)) cannot(host::names::kAddressee);
    else if (!RegisterIconClass(instance_)) cannot(host::names::kIcon);
    else if (!RegisterPanelClasses(instance_)) error = "cannot register the toolbar classes";
    else if (!RegisterModalClass(instance_, host::names::kModal)) cannot(host::names::kModal);
    else if (!Document::RegisterClass(instance_)) cannot(host::names::kDocument);
    else if (!RegisterHostClass(instance_, host::names::kFrame, FrameProc, ::GetSysColorBrush(COLOR_APPWORKSPACE)))
        cannot(host::names::kFrame);
    return error.empty();
}

bool Host::Start(std::string& error) {
    if (!options_.transcriptPath.empty() && !log_.Open(options_.transcriptPath)) {
        error = "cannot create the transcript file " + options_.transcriptPath;
        return false;
    }
    if (!options_.controlPath.empty() && !control_.Open(options_.controlPath)) {
        error = "cannot create the control file " + options_.controlPath;
        return false;
    }
    if (!RegisterClasses(error)) return false;
    frame_.reset(::CreateWindowExA(0, host::names::kFrame, host::names::kFrameCaption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 1000,
                                   720, nullptr, nullptr, instance_, this));
    if (!frame_ || !area_) {
        error = "cannot create the main frame";
        return false;
    }
    ::ShowWindow(frame_.get(), SW_SHOWNORMAL);
    if (options_.openRoom && !OpenChatRoom(platform::win32::ToAnsiCodePage(options_.roomCaption))) {
        error = "cannot open the chat room";
        return false;
    }
    ::UpdateWindow(frame_.get());
    // The control file is read when its folder says it was written; polled only where the
    // platform cannot say.
    if (!options_.controlPath.empty() && !control_.Signal())
        ::SetTimer(frame_.get(), kControlTimer, kControlPollMs, nullptr);
    Record("ready", "",
           "pid=" + std::to_string(::GetCurrentProcessId()) + " rich-edit=" + richCntl_.BaseClass() +
               " screen-name=" + screenNameAnsi_);
    return true;
}

int Host::Run() {
    MSG msg;
    // Null without a control file or without change signals; the loop then waits for messages
    // alone, and any polling arrives as WM_TIMER.
    const HANDLE control = control_.Signal();
    for (;;) {
        // Asleep until a message comes or the control file's folder is written; a look every
        // few seconds all the same, in case a write went unreported.
        const DWORD woke = ::MsgWaitForMultipleObjectsEx(control ? 1 : 0, control ? &control : nullptr,
                                                         control ? kControlSafetyMs : INFINITE, QS_ALLINPUT,
                                                         MWMO_INPUTAVAILABLE);
        // With one handle in the wait, WAIT_OBJECT_0 is the folder's signal and WAIT_OBJECT_0 + 1
        // means messages. Without a handle WAIT_OBJECT_0 itself means messages, hence the test of
        // `control` first.
        if (control && (woke == WAIT_OBJECT_0 || woke == WAIT_TIMEOUT)) {
            // Rearmed before reading, so a write that lands during the read signals again; the
            // other way round it could go unnoticed until the next timed look. After a timeout
            // nothing was signalled, so there is nothing to rearm.
            if (woke == WAIT_OBJECT_0) control_.Rearm();
            PollControl();
        }
        bool quit = false;
        // Empties the queue before the next wait. The flag carries WM_QUIT out of both loops.
        while (!quit && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = true;
                break;
            }
            // MDI keys such as Ctrl+F6 must be tried before normal translation; a message used
            // here goes no further.
            if (area_ && ::TranslateMDISysAccel(area_, &msg)) continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (quit) break;
    }
    Record("quit", "", "");
    return 0;
}

void Host::Record(std::string_view kind, std::string_view caption, std::string_view data) {
    log_.Write(kind, caption, data);
}

// Erasing the entry deletes the object, so the caller must not use it afterwards.
void Host::DocumentDestroyed(HWND window) { documents_.erase(window); }

LRESULT CALLBACK Host::FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<Host*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    HWND area = self ? self->area_ : nullptr;
    switch (message) {
        case WM_CREATE: {
            CLIENTCREATESTRUCT ccs{};
            ccs.idFirstChild = kFirstChildId;
            self->area_ = ::CreateWindowExA(WS_EX_CLIENTEDGE, host::names::kDocumentArea, nullptr,
                                            WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, 0, 0,
                                            0, 0, hwnd, nullptr, self->instance_, &ccs);
            // The keyword box at the end of its chain of toolbar panels.
            self->toolbar_ = CreatePanel(hwnd, host::names::kKeywordChain[0]);
            HWND inner = self->toolbar_ ? CreatePanel(self->toolbar_, host::names::kKeywordChain[1]) : nullptr;
            HWND combo = inner ? CreatePanel(inner, host::names::kKeywordChain[2]) : nullptr;
            self->keywordBox_ = combo ? CreateKeywordBox(combo) : nullptr;
            return self->area_ && self->keywordBox_ ? 0 : -1;
        }
        case WM_SIZE:
            if (self) self->LayOutFrame(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_ENABLE:
            if (self) self->Record("enabled", host::names::kFrameCaption, wParam ? "1" : "0");
            return 0;
        case kMsgTextSet:
            if (self && !self->clearingKeyword_)
                self->Record("settext.keyword", "", lParam ? reinterpret_cast<const char*>(lParam) : "");
            return 0;
        case kMsgEnterPressed:
            if (!self || reinterpret_cast<HWND>(wParam) != self->keywordBox_) return 0;
            self->OnKeyword();
            return 1;
        case WM_TIMER:
            if (wParam == kControlTimer) self->PollControl();
            return 0;
        case WM_DESTROY:
            ::KillTimer(hwnd, kControlTimer);
            ::PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY:
            if (self) self->frame_.release();  // gone already: nothing left to destroy
            break;
        default: break;
    }
    return ::DefFrameProcA(hwnd, area, message, wParam, lParam);
}

void Host::PollControl() {
    for (const std::string& line : control_.TakeNewLines()) {
        // Lines that follow a quit in the same batch are dropped, although the frame is closed
        // only later by a posted message.
        if (quitting_) return;
        Execute(line);
    }
}

void Host::Fail(const std::string& why, const std::string& line) { Record("error", "", why + ": " + line); }

void Host::Execute(const std::string& line) {
    std::string error;
    const auto command = ParseControlLine(line, error);
    if (!command) {
        // No command and no error text means the line held nothing to do, so it passes silently.
        if (!error.empty()) Fail(error, line);
        return;
    }
    const auto it = commands_.find(command->verb);
    if (it == commands_.end()) return Fail("unknown command", line);
    const auto n = command->args.size();
    // Handlers index their arguments without checking up to `minArgs`, so this test must come
    // before the call. A command with limits 1 and 3 is refused with 0 or 4 arguments.
    if (n < it->second.minArgs || n > it->second.maxArgs) return Fail("wrong number of arguments", line);
    it->second.run(command->args);
}

ChatRoomDocument* Host::OpenChatRoom(const std::string& captionAnsi) {
    const HWND w = Document::CreateWindowIn(area_, captionAnsi, 720, 460);
    if (!w) return nullptr;
    // The window comes first because the document's constructor attaches itself to it. After the
    // move `documents_` owns the object, and `raw` stays valid until the window is destroyed. The
    // other Open methods follow the same steps.
    auto room = std::make_unique<ChatRoomDocument>(*this, w);
    auto* raw = room.get();
    documents_[w] = std::move(room);
    Record("open", captionAnsi, raw->Kind());
    return raw;
}

Document* Host::OpenPlainDocument(const std::string& captionAnsi) {
    const HWND w = Document::CreateWindowIn(area_, captionAnsi, 360, 220);
    if (!w) return nullptr;
    auto doc = std::make_unique<PlainDocument>(*this, w);
    auto* raw = doc.get();
    documents_[w] = std::move(doc);
    Record("open", captionAnsi, raw->Kind());
    return raw;
}

Document* Host::OpenInstantMessage(const std::string& fromAnsi, const std::string& textAnsi,
                                   const std::string& leadingAnsi) {
    // From "Ann" with leading "> " the caption becomes "> Instant Message From: Ann"; later
    // commands must name the document by this whole text.
    const std::string caption = leadingAnsi + "Instant Message From: " + fromAnsi;
    const HWND w = Document::CreateWindowIn(area_, caption, 420, 300);
    if (!w) return nullptr;
    auto doc = std::make_unique<ImDocument>(*this, w, fromAnsi, textAnsi, 9);
    auto* raw = doc.get();
    documents_[w] = std::move(doc);
    Record("open", caption, raw->Kind());
    return raw;
}

Document* Host::OpenComposer(const std::string& toAnsi) {
    const HWND w = Document::CreateWindowIn(area_, ComposerDocument::kCaption, 420, 300);
    if (!w) return nullptr;
    auto doc = std::make_unique<ComposerDocument>(*this, w, toAnsi, 9,
                                                  [this](ComposerDocument& c) { ComposerSent(c); });
    auto* raw = doc.get();
    documents_[w] = std::move(doc);
    Record("open", ComposerDocument::kCaption, std::string(raw->Kind()) + " to " + toAnsi);
    return raw;
}

void Host::ComposerSent(ComposerDocument& composer) {
    Record("im-sent", composer.To(), composer.Message());
    // These two addressees, matched in exact case, are switches: they add an "ims" record to the
    // "im-sent" one.
    if (composer.To() == "$IM_OFF") Record("ims", "", "off");
    if (composer.To() == "$IM_ON") Record("ims", "", "on");
    // With the message box the composer is left open; otherwise its close is posted, so the object
    // is not deleted while its own code is still running.
    if (composerShowsMessageBox_) ShowHostMessageBox(*this, frame_.get());
    else ::PostMessageA(composer.Window(), WM_CLOSE, 0, 0);  // not from inside its own icon's press
}

void Host::OnKeyword() {
    char text[1024] = {};
    ::GetWindowTextA(keywordBox_, text, sizeof text);
    clearingKeyword_ = true;
    ::SetWindowTextA(keywordBox_, "");
    clearingKeyword_ = false;
    const std::string keyword = Trimmed(text);
    Record("keyword", "", keyword);
    if (StartsWithIgnoringCase(keyword, host::names::kImLink)) OpenComposer(keyword.substr(sizeof host::names::kImLink - 1));
}

// A client area of 1000 by 700 gives a toolbar 744 wide and a document area 668 high, starting at
// y = 32.
void Host::LayOutFrame(int width, int height) {
    if (toolbar_) ::MoveWindow(toolbar_, 0, 0, width - kUploadStrip, kToolbarHeight, TRUE);
    if (area_) ::MoveWindow(area_, 0, kToolbarHeight, width, height - kToolbarHeight, TRUE);
}

HWND Host::FindHostWindow(const std::string& captionAnsi) const {
    for (const char* cls : {host::names::kModal, host::names::kMessageBox}) {
        for (HWND w = nullptr; (w = ::FindWindowExA(nullptr, w, cls, captionAnsi.c_str())) != nullptr;) {
            DWORD pid = 0;
            ::GetWindowThreadProcessId(w, &pid);
            if (pid == ::GetCurrentProcessId()) return w;
        }
    }
    for (HWND w = ::GetWindow(frame_.get(), GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        char text[256] = {};
        ::GetWindowTextA(w, text, sizeof text);
        if (w != area_ && w != toolbar_ && captionAnsi == text) return w;
    }
    return nullptr;
}

Document* Host::DocumentOf(HWND window) const {
    const auto it = documents_.find(window);
    return it == documents_.end() ? nullptr : it->second.get();
}

Document* Host::FindDocument(const std::string& captionAnsi) const {
    // The document area's child order is the Z order, front-most first.
    const HWND w = ::FindWindowExA(area_, nullptr, host::names::kDocument, captionAnsi.c_str());
    return w ? DocumentOf(w) : nullptr;
}

ChatRoomDocument* Host::FrontRoom() const {
    for (HWND w = nullptr; (w = ::FindWindowExA(area_, w, host::names::kDocument, nullptr)) != nullptr;)
        if (auto* room = dynamic_cast<ChatRoomDocument*>(DocumentOf(w))) return room;
    return nullptr;
}

}  // namespace gi::standin
