// Where the width of a value matters, on each build (the suite runs on the 64-bit and on the
// 32-bit one): window handles past 16 bits, and on the 64-bit build a handle's sign-extended form;
// WPARAM, LPARAM and a SendMessageTimeout result at full width both ways, and a wait that runs
// out; the object bound to a window (GWLP_USERDATA) at an address past 32 bits where the build
// has one; the screen reader's object and child ids; and the away journal's and the settings'
// files, which both builds must write byte for byte as the committed files, and read back.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/Program.h"
#include "away/AwayJournal.h"
#include "files/ProfileString.h"
#include "files/SettingsCatalogue.h"
#include "files/UserSettings.h"
#include "forms/win32/Accessible.h"
#include "forms/win32/Win32Backend.h"
#include "host/HostNames.h"
#include "host/Module1.h"
#include "host/sim/SimWorld.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32EventLoop.h"
#include "platform/win32/Win32Platform.h"
#include "shell/Form1.h"
#include "TempPath.h"

using namespace gi;
using platform::Hwnd;

namespace {

constexpr bool kWide = sizeof(void*) == 8;
constexpr UINT kEcho = WM_APP + 40;  // recorded; answered with its lParam
constexpr UINT kHang = WM_APP + 41;  // the host's thread sleeps wParam ms
constexpr UINT kPosted = WM_APP + 42;
// A class of its own that holds the host's icon class, as the module looks for it: another test
// of this program registered the host's own name with another procedure.
constexpr char kIconClass[] = "GiWidth_AOL_Icon";

std::string Hex(std::uintmax_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(v));
    return text;
}
const char* YesNo(bool b) { return b ? "yes" : "no"; }

// The host: windows made and answered by a thread of their own, as another program's are, and
// every message that reached them at the width it arrived.
class Host {
public:
    struct Got {
        Hwnd window;
        UINT message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };

    Host() {
        thread_ = std::thread([this] { Run(); });
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return made_; });
    }
    ~Host() {
        ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Hwnd modal = 0, icon = 0, other = 0, plain = 0;

    std::vector<Got> Received() {
        std::lock_guard lock(mutex_);
        return got_;
    }

private:
    static Host*& Self() {
        static Host* self = nullptr;
        return self;
    }
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == kHang) {
            ::Sleep(static_cast<DWORD>(wParam));
            return 1;
        }
        if (message == kEcho || message == kPosted || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
            std::lock_guard lock(Self()->mutex_);
            Self()->got_.push_back({reinterpret_cast<Hwnd>(window), message, wParam, lParam});
            return message == kEcho ? lParam : 0;
        }
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
    void Run() {
        Self() = this;
        threadId_ = ::GetCurrentThreadId();
        for (const char* name : {host::names::kModal, kIconClass, "GiWidthOther", "GiWidthPlain"}) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = &Procedure;
            wc.hInstance = ::GetModuleHandleA(nullptr);
            wc.lpszClassName = name;
            ::RegisterClassA(&wc);
        }
        const auto make = [](const char* cls, HWND parent) {
            return ::CreateWindowExA(0, cls, "", parent ? WS_CHILD : WS_OVERLAPPED, 0, 0, 40, 40, parent, nullptr,
                                     ::GetModuleHandleA(nullptr), nullptr);
        };
        HWND m = make(host::names::kModal, nullptr);
        HWND o = make("GiWidthOther", m);
        HWND i = make(kIconClass, m);
        HWND p = make("GiWidthPlain", nullptr);
        {
            std::lock_guard lock(mutex_);
            modal = reinterpret_cast<Hwnd>(m);
            other = reinterpret_cast<Hwnd>(o);
            icon = reinterpret_cast<Hwnd>(i);
            plain = reinterpret_cast<Hwnd>(p);
            made_ = true;
        }
        ready_.notify_all();
        MSG msg;
        while (::GetMessageW(&msg, nullptr, 0, 0) > 0) ::DispatchMessageW(&msg);
        for (HWND w : {p, m}) ::DestroyWindow(w);
    }

    std::thread thread_;
    DWORD threadId_ = 0;
    std::mutex mutex_;
    std::condition_variable ready_;
    bool made_ = false;
    std::vector<Got> got_;
};

// What the program's side of the seam did with one host: each case says it in words.
struct Case {
    const char* name;
    std::function<std::string(Host&, platform::win32::Win32WindowSystem&)> run;
    std::string expected;
};

std::string Handles(Host& host, platform::win32::Win32WindowSystem& ws) {
    std::string out;
    for (const Hwnd h : {host.modal, host.icon, host.other, host.plain})
        out += std::string(h > 0x7FFF ? "above 0x7FFF" : Hex(h)) + ", ";
    // Found through the module that once kept them in 16 bits, at their full value.
    out += "child found " + std::string(YesNo(host::Module1::FindChildByClass(ws, host.modal, "icon") == host.icon));
    host::Module1::ClickModalIcon(ws);
    std::string pressed;
    for (const auto& got : host.Received())
        if (got.message == WM_LBUTTONDOWN || got.message == WM_LBUTTONUP)
            pressed += std::string(got.window == host.icon ? " the icon" : " another") + (got.message == WM_LBUTTONDOWN ? " down" : " up");
    return out + ", pressed:" + pressed;
}

// On the 64-bit build only the low 32 bits of a window handle are significant, and a 32-bit
// program's handle may come in sign-extended: the seam hands the whole value to the system,
// which names the same window by it, and what the system hands back is the handle's own form.
std::string SignExtended(Host& host, platform::win32::Win32WindowSystem& ws) {
    if (!kWide) return "a 32-bit build has no wider form";
    const Hwnd upper = static_cast<Hwnd>(0xFFFFFFFF00000000ull);
    char cls[64] = {};
    ws.GetClassNameA(host.icon | upper, cls, sizeof cls);
    const Hwnd found = host::Module1::FindChildByClass(ws, host.modal | upper, "icon");
    const auto answered = ws.SendMessageA(host.plain | upper, kEcho, 0, 7);
    return std::string("class ") + cls + ", child found " + YesNo(found == host.icon) + ", answered " +
           YesNo(answered.Answered() && *answered == 7);
}

std::string FullWidthValues(Host& host, platform::win32::Win32WindowSystem& ws) {
    struct Pair {
        std::uintptr_t w;
        std::intptr_t l;
    };
    std::vector<Pair> pairs = {{UINTPTR_MAX, -1}, {0x80000000u, INTPTR_MIN}, {0x7FFFFFFFu, INTPTR_MAX}, {0xFFFFu, 0x10000}};
    if (kWide) pairs.push_back({static_cast<std::uintptr_t>(0x100000001ull), static_cast<std::intptr_t>(0x100000000ll)});
    std::string out;
    for (const auto& p : pairs) {
        const std::size_t before = host.Received().size();
        const auto sent = ws.SendMessageA(host.plain, kEcho, p.w, p.l);
        const bool posted = ws.PostMessageA(host.plain, kPosted, p.w, p.l);
        for (int i = 0; i < 200 && host.Received().size() < before + 2; ++i) ::Sleep(5);
        const auto got = host.Received();
        bool arrived = got.size() == before + 2;
        for (std::size_t i = before; arrived && i < got.size(); ++i) arrived = got[i].wParam == p.w && got[i].lParam == p.l;
        const bool result = sent.Answered() && *sent == p.l;
        if (!(arrived && result && posted)) out += Hex(p.w) + "/" + Hex(static_cast<std::uintptr_t>(p.l)) + " ";
    }
    return out.empty() ? "every value arrived and came back whole" : "cut: " + out;
}

// A host that answers after the wait ran out: not answered, after about the bound, and the
// next call to that thread is refused at once until it answers again.
std::string RunsOut(Host& host, platform::win32::Win32WindowSystem& ws) {
    const bool posted = ::PostMessageA(reinterpret_cast<HWND>(host.plain), kHang, platform::kHostCallTimeoutMs * 3, 0);
    ::Sleep(50);
    const auto t0 = std::chrono::steady_clock::now();
    const auto first = ws.SendMessageA(host.plain, kEcho, 0, -5);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    const auto t1 = std::chrono::steady_clock::now();
    const auto second = ws.SendMessageA(host.plain, kEcho, 0, -5);
    const auto refused = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t1).count();
    // The host wakes; its answer to the probe arrives through this thread's messages.
    bool again = false;
    for (int i = 0; i < 300 && !again; ++i) {
        MSG m;
        while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&m);
        const auto r = ws.SendMessageA(host.plain, kEcho, 0, -5);
        again = r.Answered() && *r == -5;
        if (!again) ::Sleep(10);
    }
    const bool bound = took >= static_cast<long long>(platform::kHostCallTimeoutMs) - 20 &&
                       took < static_cast<long long>(platform::kHostCallTimeoutMs) + 400;
    return std::string("first ") + (first.Answered() ? "answered" : "not answered") + (bound ? " after the bound" : " at another time") +
           ", then " + (second.Answered() ? "answered" : "refused") + (refused < 100 ? " at once" : " slowly") +
           ", later " + (again ? "answered whole" : "still not") + (posted ? "" : " (no hang)");
}

struct VirtualFreer {
    void operator()(void* p) const { ::VirtualFree(p, 0, MEM_RELEASE); }
};
struct LoopEnder {
    void operator()(platform::win32::Win32EventLoop* loop) const { std::destroy_at(loop); }
};

// The event loop's window finds its loop through the pointer bound to it: placed as high as the
// build's address space goes, so a pointer cut to 32 bits would name nothing.
std::string BoundHigh(Host&, platform::win32::Win32WindowSystem&) {
    std::unique_ptr<void, VirtualFreer> memory(
        ::VirtualAlloc(nullptr, sizeof(platform::win32::Win32EventLoop), MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN, PAGE_READWRITE));
    if (!memory) return "no memory";
    const auto at = reinterpret_cast<std::uintptr_t>(memory.get());
    std::unique_ptr<platform::win32::Win32EventLoop, LoopEnder> loop(
        std::construct_at(static_cast<platform::win32::Win32EventLoop*>(memory.get())));
    bool ran = false, ticked = false;
    loop->Post([&ran] { ran = true; });
    const auto timer = loop->StartTimer(10, [&ticked] { ticked = true; });
    loop->RunUntil(loop->Now() + 300);
    loop->StopTimer(timer);
    loop.reset();
    return std::string("past 32 bits ") + YesNo((static_cast<std::uint64_t>(at) >> 32) != 0) + ", task ran " + YesNo(ran) + ", timer ticked " + YesNo(ticked);
}

const std::string kPastBits = kWide ? "yes" : "no";

TEST(Width, WindowValuesKeepTheirWidthOnEitherBuild) {
    const std::vector<Case> cases = {
        {"handles past 16 bits", &Handles,
         "above 0x7FFF, above 0x7FFF, above 0x7FFF, above 0x7FFF, child found yes, pressed: the icon down the icon up"},
        {"a handle's sign-extended form", &SignExtended,
         kWide ? "class GiWidth_AOL_Icon, child found yes, answered yes" : "a 32-bit build has no wider form"},
        {"WPARAM, LPARAM and the result", &FullWidthValues, "every value arrived and came back whole"},
        {"a wait that runs out", &RunsOut,
         "first not answered after the bound, then refused at once, later answered whole"},
        {"the pointer bound to a window", &BoundHigh, "past 32 bits " + kPastBits + ", task ran yes, timer ticked yes"},
    };
    for (const auto& c : cases) {
        Host host;
        platform::win32::Win32WindowSystem ws;
        EXPECT_EQ(c.run(host, ws), c.expected) << c.name;
    }
}

// The screen reader asks a window for its object with WM_GETOBJECT, whose object id is a LONG
// in an LPARAM: on the 64-bit build it may come sign-extended or not, and both are the client.
// Child ids are VT_I4 VARIANTs; one outside the window's children is refused.
TEST(Width, ScreenReaderIdsOnEitherBuild) {
    host::sim::SimWorld world{"Zed"};
    forms::win32::Win32Backend forms{world.loop, ::GetModuleHandleW(nullptr)};
    app::Program program{world.platform, forms};
    forms.SetTitles({"Gryvel Idle", "Gryvel Idle"});
    files::WriteUserHandle(world.profile, world.desktop.Codec(), "Zed");
    auto& form = program.Welcome();
    form.Show();
    world.loop.Advance(1000);
    const HWND window = reinterpret_cast<HWND>(form.WindowHandle());
    ASSERT_TRUE(::IsWindow(window));
    const LPARAM asLong = static_cast<LPARAM>(static_cast<LONG>(OBJID_CLIENT));
    const LPARAM asDword = static_cast<LPARAM>(static_cast<DWORD>(OBJID_CLIENT));
    for (const LPARAM id : {asLong, asDword}) {
        SCOPED_TRACE(Hex(static_cast<std::uintptr_t>(id)));
        const LRESULT answer = ::SendMessageW(window, WM_GETOBJECT, 0, id);
        ASSERT_GT(answer, 0);
        IAccessible* object = nullptr;
        ASSERT_EQ(::ObjectFromLresult(answer, forms::win32::kIidAccessible, 0, reinterpret_cast<void**>(&object)), S_OK);
        std::unique_ptr<IAccessible, void (*)(IAccessible*)> held(object, [](IAccessible* p) { p->Release(); });
        long count = 0;
        ASSERT_EQ(object->get_accChildCount(&count), S_OK);
        ASSERT_GT(count, 0);
        const auto name = [&object](long child) {
            VARIANT v;
            ::VariantInit(&v);
            v.vt = VT_I4;
            v.lVal = child;
            BSTR text = nullptr;
            const HRESULT hr = object->get_accName(v, &text);
            std::string out = hr == S_OK && text ? platform::win32::Narrow(std::wstring(text, ::SysStringLen(text)))
                                                 : "refused " + Hex(static_cast<std::uint32_t>(hr));
            ::SysFreeString(text);
            return out;
        };
        EXPECT_EQ(name(1), "Idle Options");
        EXPECT_EQ(name(CHILDID_SELF), "Gryvel Idle");
        for (const long outside : {count + 1, -1L, 0x7FFFFFFFL, static_cast<long>(0x80000000u)})
            EXPECT_EQ(name(outside), "refused " + Hex(static_cast<std::uint32_t>(E_INVALIDARG))) << outside;
    }
    // The window's frame is the system's object, not the program's.
    EXPECT_EQ(::SendMessageW(window, WM_GETOBJECT, 0, static_cast<LPARAM>(static_cast<LONG>(OBJID_WINDOW))), 0);
    // A reader told of an event on child 2 asks for it so.
    IAccessible* fromEvent = nullptr;
    VARIANT child;
    ::VariantInit(&child);
    ASSERT_EQ(::AccessibleObjectFromEvent(window, static_cast<DWORD>(OBJID_CLIENT), 2, &fromEvent, &child), S_OK);
    std::unique_ptr<IAccessible, void (*)(IAccessible*)> heldEvent(fromEvent, [](IAccessible* p) { p->Release(); });
    BSTR text = nullptr;
    ASSERT_EQ(fromEvent->get_accName(child, &text), S_OK);
    EXPECT_EQ(platform::win32::Narrow(std::wstring(text, ::SysStringLen(text))), "Misc options");
    ::SysFreeString(text);
    form.Hide();
}

// The user's folder of the real platform, put in a folder of the test's own, so that the real
// settings calls write and read there and the prefix's own files are not touched.
class FolderFiles final : public platform::FileSystem {
public:
    FolderFiles(platform::FileSystem& real, std::string folder) : real_(real), folder_(std::move(folder)) {}
    platform::FileResult ReplaceFileContents(const std::string& path, std::string_view bytes) override {
        return real_.ReplaceFileContents(path, bytes);
    }
    platform::FileResult AppendDurably(const std::string& path, std::string_view bytes) override {
        return real_.AppendDurably(path, bytes);
    }
    platform::FileRead ReadWholeFile(const std::string& path) override { return real_.ReadWholeFile(path); }
    platform::FolderResult UserDataFolder() override { return {true, folder_, ""}; }

private:
    platform::FileSystem& real_;
    std::string folder_;
};

std::string Resource(int id) {
    const HRSRC found = ::FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!found) return {};
    const HGLOBAL loaded = ::LoadResource(nullptr, found);
    return std::string(static_cast<const char*>(::LockResource(loaded)), ::SizeofResource(nullptr, found));
}

std::string FirstDifference(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at byte " +
           std::to_string(i);
}

// The rows and the settings both builds write: names and texts past ASCII, times past 2038 and
// before 1970, offsets west and east, the largest minutes.
std::vector<away::AwayRow> JournalRows() {
    using away::AwayKind;
    using away::LeftOpenWhy;
    return {
        {AwayKind::kStartedByHand, {1767225600, 60}, "", "", 0, LeftOpenWhy::kWithinPeriod},
        {AwayKind::kStartedByItself, {4102444800, -480}, "", "", 2147483647, LeftOpenWhy::kWithinPeriod},
        {AwayKind::kMessageCollected, {-86400, 0}, "Ann", "call me \xC3\xA9t\xC3\xA9 \xE2\x82\xAC 5", 0, LeftOpenWhy::kWithinPeriod},
        {AwayKind::kConversationAnswered, {2147483648, 330}, "Gryv\xC3\xABl", "hello", 0, LeftOpenWhy::kWithinPeriod},
        {AwayKind::kConversationLeftOpen, {2147483647, -720}, "Bob", "", 0, LeftOpenWhy::kReplyBegun},
        {AwayKind::kTypedTextMayBeLost, {1767225660, 840}, "", "half a li", 0, LeftOpenWhy::kWithinPeriod},
        {AwayKind::kNamedYou, {1767225720, 0}, "Cy", "Zed, are you there?", 0, LeftOpenWhy::kWithinPeriod},
        {AwayKind::kStopped, {1767225780, 0}, "", "", 0, LeftOpenWhy::kWithinPeriod},
    };
}

void WriteSettings(platform::Platform& p) {
    for (std::size_t i = 0; i < files::kSettingCount; ++i) {
        const auto id = static_cast<files::SettingId>(i);
        const auto& row = files::CatalogueRow(id);
        if (row.file != files::SettingFile::UserSettings) continue;
        files::SettingValue value;
        switch (row.type) {
            case files::SettingType::Text: value = std::string(row.key) + " Gryv\xC3\xABl \xE2\x80\x9Cq\xE2\x80\x9D"; break;
            case files::SettingType::Flag: value = i % 2 == 0; break;
            case files::SettingType::Minutes: value = row.most; break;
        }
        ASSERT_TRUE(files::WriteUserSetting(p, std::string(row.section), std::string(row.key), files::StoredText(row, value)).ok) << row.key;
    }
}

// Both builds write the committed files byte for byte, and read the committed files back as
// what was written: a person who moves from one build to the other keeps both.
TEST(Width, JournalAndSettingsFilesAreTheSameOnEitherBuild) {
    platform::win32::Win32Platform real;
    // What this build writes stays in written\ for a look when it differs; kept\ holds the
    // committed files, read back.
    const std::string base = gi::testing::TempPath(kWide ? "gi-width-64" : "gi-width-32");
    const std::string folder = base + "\\written", kept = base + "\\kept";
    for (const auto& f : {base, folder, kept}) ::CreateDirectoryA(f.c_str(), nullptr);
    const std::string journalPath = folder + "\\" + away::AwayJournal::kFileName;
    const std::string settingsPath = folder + "\\" + files::kSettingsFileName;
    const std::string keptJournalPath = kept + "\\" + away::AwayJournal::kFileName;
    const std::string keptSettingsPath = kept + "\\" + files::kSettingsFileName;
    ::DeleteFileA(journalPath.c_str());
    ::DeleteFileA(settingsPath.c_str());
    FolderFiles files(real.files, folder);
    platform::Platform p{real.windows, real.profile, real.loop, real.clipboard, files, real.codec, real.input};

    away::AwayJournal journal(files, journalPath);
    for (const auto& row : JournalRows()) ASSERT_TRUE(journal.Append(row).ok);
    WriteSettings(p);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, settingsPath.c_str());  // the profile cache is written out

    const std::string journalBytes = files.ReadWholeFile(journalPath).bytes;
    const std::string settingsBytes = files.ReadWholeFile(settingsPath).bytes;
    const std::string keptJournal = Resource(201), keptSettings = Resource(202);
    EXPECT_TRUE(journalBytes == keptJournal) << "tests/win/fixtures/away.journal against " << journalPath << ": "
                                             << FirstDifference(journalBytes, keptJournal);
    EXPECT_TRUE(settingsBytes == keptSettings) << "tests/win/fixtures/settings.ini against " << settingsPath << ": "
                                               << FirstDifference(settingsBytes, keptSettings);

    // The committed files read back, as the other build wrote them.
    ASSERT_TRUE(files.ReplaceFileContents(keptJournalPath, keptJournal).ok);
    ASSERT_TRUE(files.ReplaceFileContents(keptSettingsPath, keptSettings).ok);
    away::AwayJournal again(files, keptJournalPath);
    const auto loaded = again.Load();
    EXPECT_EQ(loaded.damaged, 0u);
    EXPECT_TRUE(loaded.rows == JournalRows());
    for (std::size_t i = 0; i < files::kSettingCount; ++i) {
        const auto id = static_cast<files::SettingId>(i);
        const auto& row = files::CatalogueRow(id);
        if (row.file != files::SettingFile::UserSettings) continue;
        const auto stored = files::ReadUserSettingIn(real.profile, keptSettingsPath, std::string(row.section), std::string(row.key));
        files::SettingValue expected;
        switch (row.type) {
            case files::SettingType::Text: expected = std::string(row.key) + " Gryv\xC3\xABl \xE2\x80\x9Cq\xE2\x80\x9D"; break;
            case files::SettingType::Flag: expected = i % 2 == 0; break;
            case files::SettingType::Minutes: expected = row.most; break;
        }
        EXPECT_TRUE(files::ValueFromStored(row, stored) == expected) << row.key;
    }
}

}  // namespace
