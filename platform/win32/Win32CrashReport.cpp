#include "platform/win32/Win32CrashReport.h"

#include <windows.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/CrashReport.h"
#include "platform/win32/Wide.h"

namespace gi::platform::win32 {

namespace {

// Everything the report needs that can be had before a crash, had at the start. At the crash
// these are only read.
std::wstring g_reportPath;
std::string g_version;
std::string g_system;
std::string g_contact;
const EventLoop* g_clock = nullptr;
LONG g_reporting = 0;

// The crash's own storage: the report's text, the words of a C++ exception, the names of the
// modules on the stack. Static, so a crashed heap is never asked for memory.
constexpr std::size_t kReportBytes = 16 * 1024;
char g_report[kReportBytes];
char g_what[320];
constexpr std::size_t kMaxFrames = 24;
constexpr std::size_t kMaxModules = 8;
StackFrame g_frames[kMaxFrames];
struct ModuleName {
    HMODULE module = nullptr;
    char name[MAX_PATH] = {};
    std::size_t length = 0;
};
ModuleName g_modules[kMaxModules];
std::size_t g_moduleCount = 0;
ModuleName g_faultModule;

// The GCC runtime raises its C++ exceptions as these codes; one nothing caught is continued, so
// that the runtime calls std::terminate, which reports it with its words.
constexpr DWORD kGccThrow = 0x20474343;
constexpr DWORD kGccUnwind = 0x21474343;
constexpr DWORD kGccForced = 0x22474343;

// The file name of the module holding `address`, without its folder, into `slot`.
bool NameModule(const void* address, ModuleName& slot) {
    HMODULE module = nullptr;
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<LPCWSTR>(address), &module))
        return false;
    wchar_t path[MAX_PATH];
    const DWORD n = ::GetModuleFileNameW(module, path, MAX_PATH);
    DWORD start = 0;
    for (DWORD i = 0; i < n; ++i)
        if (path[i] == L'\\' || path[i] == L'/') start = i + 1;
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, path + start, static_cast<int>(n - start), slot.name,
                                            static_cast<int>(sizeof slot.name), nullptr, nullptr);
    slot.module = module;
    slot.length = bytes > 0 ? static_cast<std::size_t>(bytes) : 0;
    return true;
}

const ModuleName* KnownModule(const void* address) {
    HMODULE module = nullptr;
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<LPCWSTR>(address), &module))
        return nullptr;
    for (std::size_t i = 0; i < g_moduleCount; ++i)
        if (g_modules[i].module == module) return &g_modules[i];
    if (g_moduleCount == kMaxModules || !NameModule(address, g_modules[g_moduleCount])) return nullptr;
    return &g_modules[g_moduleCount++];
}

std::size_t CaptureStack() {
    void* addresses[kMaxFrames];
    // The first two are this function and the report's writer.
    USHORT n = ::RtlCaptureStackBackTrace(2, kMaxFrames, addresses, nullptr);
    // The walk may run on past the thread's first frame; the null address ends it (a module
    // look-up of null would name the program's own file).
    for (USHORT i = 0; i < n; ++i)
        if (!addresses[i]) n = i;
    for (USHORT i = 0; i < n; ++i) {
        const ModuleName* known = KnownModule(addresses[i]);
        const auto address = reinterpret_cast<std::uintptr_t>(addresses[i]);
        g_frames[i].address = address;
        g_frames[i].module = known ? std::string_view(known->name, known->length) : std::string_view();
        g_frames[i].moduleOffset = known ? address - reinterpret_cast<std::uintptr_t>(known->module) : 0;
    }
    return n;
}

// Writes the report with the file calls alone: created anew (the last crash's is the one kept),
// written, flushed. No other file is opened, so the away journal stays as it stands.
void WriteReport(std::string_view what, DWORD code, const void* address) {
    if (g_reportPath.empty()) return;
    CrashFacts facts;
    facts.what = what;
    facts.code = code;
    facts.version = g_version;
    facts.system = g_system;
    facts.contact = g_contact;
    facts.when = g_clock ? g_clock->WallClock() : WallTime{};
    facts.now = ProgramTrail().Now();
    if (address) {
        facts.address = reinterpret_cast<std::uintptr_t>(address);
        if (NameModule(address, g_faultModule)) {
            facts.module = std::string_view(g_faultModule.name, g_faultModule.length);
            facts.moduleOffset = facts.address - reinterpret_cast<std::uintptr_t>(g_faultModule.module);
        }
    }
    facts.stack = g_frames;
    facts.stackDepth = CaptureStack();
    const std::size_t length = FormatCrashReport(facts, ProgramTrail(), g_report, kReportBytes);
    const HANDLE file = ::CreateFileW(g_reportPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD wrote = 0;
    ::WriteFile(file, g_report, static_cast<DWORD>(length), &wrote, nullptr);
    ::FlushFileBuffers(file);
    ::CloseHandle(file);
}

// True for the first crash only: a crash while reporting one ends the program at once.
bool FirstCrash() { return ::InterlockedExchange(&g_reporting, 1) == 0; }

[[noreturn]] void EndNow(UINT code) {
    ::TerminateProcess(::GetCurrentProcess(), code);
    std::abort();  // not reached: TerminateProcess does not return for the calling process
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info ? info->ExceptionRecord : nullptr;
    const DWORD code = record ? record->ExceptionCode : 0;
    if ((code == kGccThrow || code == kGccUnwind || code == kGccForced) && record &&
        !(record->ExceptionFlags & EXCEPTION_NONCONTINUABLE))
        return EXCEPTION_CONTINUE_EXECUTION;
    if (!FirstCrash()) return EXCEPTION_EXECUTE_HANDLER;
    std::string_view what = ExceptionName(code);
    if (what.empty()) what = "a processor exception the program did not handle";
    WriteReport(what, code, record ? record->ExceptionAddress : nullptr);
    return EXCEPTION_EXECUTE_HANDLER;
}

void OnTerminate() {
    if (!FirstCrash()) EndNow(3);
    std::string_view what = "the program ended itself (std::terminate) with no exception under way";
    if (const std::exception_ptr exception = std::current_exception()) {
        what = "a C++ exception that nothing caught";
        try {
            std::rethrow_exception(exception);
        } catch (const std::exception& e) {
            constexpr std::string_view kLead = "a C++ exception that nothing caught: ";
            std::size_t n = 0;
            for (char c : kLead) g_what[n++] = c;
            for (const char* p = e.what(); p && *p && n + 1 < sizeof g_what; ++p)
                g_what[n++] = (*p == '\r' || *p == '\n') ? ' ' : *p;
            what = std::string_view(g_what, n);
        } catch (...) {
        }
    }
    WriteReport(what, 0, nullptr);
    EndNow(3);
}

void OnAbort(int) {
    if (!FirstCrash()) EndNow(3);
    WriteReport("the program stopped itself (abort): one of its own checks failed", 0, nullptr);
    EndNow(3);
}

std::string SystemText() {
    std::string text = "Windows";
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    if (auto get = ntdll ? reinterpret_cast<RtlGetVersionFn>(
                               reinterpret_cast<void*>(::GetProcAddress(ntdll, "RtlGetVersion")))
                         : nullptr) {
        OSVERSIONINFOW v{};
        v.dwOSVersionInfoSize = sizeof v;
        if (get(&v) == 0)
            text += " " + std::to_string(v.dwMajorVersion) + "." + std::to_string(v.dwMinorVersion) + " build " +
                    std::to_string(v.dwBuildNumber);
    }
    using WineVersionFn = const char*(CDECL*)();
    if (auto wine = ntdll ? reinterpret_cast<WineVersionFn>(
                                reinterpret_cast<void*>(::GetProcAddress(ntdll, "wine_get_version")))
                          : nullptr)
        text += std::string(", under Wine ") + wine();
    return text;
}

}  // namespace

void InstallCrashReport(FileSystem& files, const CrashReporting& setup) {
    const FolderResult folder = files.UserDataFolder();
    if (folder.ok) g_reportPath = Widen(folder.path + "\\" + kCrashReportFileName);
    g_version = std::string(setup.version) + (sizeof(void*) == 8 ? " (64-bit)" : " (32-bit)");
    g_system = SystemText();
    g_contact = std::string(setup.contact);
    g_clock = setup.clock;
    ProgramTrail().SetClock(setup.clock);
    // Room on the stack for the report of a stack overflow.
    ULONG guarantee = 64 * 1024;
    ::SetThreadStackGuarantee(&guarantee);
    ::SetUnhandledExceptionFilter(&OnUnhandledException);
    std::set_terminate(&OnTerminate);
    std::signal(SIGABRT, &OnAbort);
    // No box of the system's own in front of an ending program: the report says it.
    ::SetErrorMode(::GetErrorMode() | SEM_NOGPFAULTERRORBOX);
}

}  // namespace gi::platform::win32
