#include "standin/Host.h"

#include "hostkit/platform/win32/Wide.h"
#include "standin/ChatRoomDocument.h"
#include "standin/IconControl.h"
#include "standin/Superclass.h"

namespace gi::standin {
namespace {
constexpr char kFrameClass[] = "AOL Frame25";
constexpr char kFrameCaption[] = "America  Online";
constexpr UINT_PTR kControlTimer = 1;
constexpr UINT kControlPollMs = 50;
constexpr int kFirstChildId = 50000;
}  // namespace

Host::Host(StandinOptions options, HINSTANCE instance)
    : options_(std::move(options)),
      instance_(instance),
      screenNameAnsi_(platform::win32::ToAnsiCodePage(options_.screenName)) {
    InstallCommands();
}

Host::~Host() {
    // Documents go with their windows; drop the objects first so no window calls back into them.
    for (auto& [window, doc] : documents_) ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    documents_.clear();
}

bool Host::RegisterClasses(std::string& error) {
    if (!richCntl_.Register(instance_)) error = "no rich-edit control on this system";
    else if (!RegisterSuperclass(instance_, "LISTBOX", "_AOL_Listbox")) error = "cannot register _AOL_Listbox";
    else if (!RegisterSuperclass(instance_, "STATIC", "_AOL_Static")) error = "cannot register _AOL_Static";
    else if (!RegisterIconClass(instance_)) error = "cannot register _AOL_Icon";
    else if (!Document::RegisterClass(instance_)) error = "cannot register AOL Child";
    else {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = FrameProc;
        wc.hInstance = instance_;
        wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = ::GetSysColorBrush(COLOR_APPWORKSPACE);
        wc.lpszClassName = kFrameClass;
        if (!::RegisterClassExA(&wc)) error = "cannot register AOL Frame25";
    }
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
    frame_.reset(::CreateWindowExA(0, kFrameClass, kFrameCaption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 1000,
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
    if (!options_.controlPath.empty()) ::SetTimer(frame_.get(), kControlTimer, kControlPollMs, nullptr);
    Record("ready", "",
           "pid=" + std::to_string(::GetCurrentProcessId()) + " rich-edit=" + richCntl_.BaseClass() +
               " screen-name=" + screenNameAnsi_);
    return true;
}

int Host::Run() {
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (area_ && ::TranslateMDISysAccel(area_, &msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    Record("quit", "", "");
    return 0;
}

void Host::Record(std::string_view kind, std::string_view caption, std::string_view data) {
    log_.Write(kind, caption, data);
}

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
            self->area_ = ::CreateWindowExA(WS_EX_CLIENTEDGE, "MDIClient", nullptr,
                                            WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, 0, 0,
                                            0, 0, hwnd, nullptr, self->instance_, &ccs);
            return self->area_ ? 0 : -1;
        }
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
        if (quitting_) return;
        Execute(line);
    }
}

void Host::Fail(const std::string& why, const std::string& line) { Record("error", "", why + ": " + line); }

void Host::Execute(const std::string& line) {
    std::string error;
    const auto command = ParseControlLine(line, error);
    if (!command) {
        if (!error.empty()) Fail(error, line);
        return;
    }
    const auto it = commands_.find(command->verb);
    if (it == commands_.end()) return Fail("unknown command", line);
    const auto n = command->args.size();
    if (n < it->second.minArgs || n > it->second.maxArgs) return Fail("wrong number of arguments", line);
    it->second.run(command->args);
}

ChatRoomDocument* Host::OpenChatRoom(const std::string& captionAnsi) {
    const HWND w = Document::CreateWindowIn(area_, captionAnsi, 720, 460);
    if (!w) return nullptr;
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

Document* Host::DocumentOf(HWND window) const {
    const auto it = documents_.find(window);
    return it == documents_.end() ? nullptr : it->second.get();
}

Document* Host::FindDocument(const std::string& captionAnsi) const {
    // The document area's child order is the Z order, front-most first.
    const HWND w = ::FindWindowExA(area_, nullptr, "AOL Child", captionAnsi.c_str());
    return w ? DocumentOf(w) : nullptr;
}

ChatRoomDocument* Host::FrontRoom() const {
    for (HWND w = nullptr; (w = ::FindWindowExA(area_, w, "AOL Child", nullptr)) != nullptr;)
        if (auto* room = dynamic_cast<ChatRoomDocument*>(DocumentOf(w))) return room;
    return nullptr;
}

}  // namespace gi::standin
