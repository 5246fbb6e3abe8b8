#pragma once
// The program's window calls counted on their way to the real ones. How many calls the program
// makes a second is the same on every machine, where its processor time is not, so an idle
// figure can be compared across machines and against the floor.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/WindowSystem.h"

namespace gi::bench {

// bench/build-baseline.sh builds these benchmarks against an earlier program too, whose seam
// returned plain values and had its callers ask Answering afterwards: the counter takes each
// call's result type from the seam it is built against, and forwards Answering where there is one.
namespace seam {
using platform::Hwnd;
platform::WindowSystem& Ws();
using Sent = decltype(Ws().SendMessageA(Hwnd{}, 0u, 0u, 0));
using SetText = decltype(Ws().SendSetText(Hwnd{}, std::string_view{}));
using Enabled = decltype(Ws().EnableWindow(Hwnd{}, false));
using Placed = decltype(Ws().SetWindowPos(Hwnd{}, Hwnd{}, 0, 0, 0, 0, 0u));
using Text = decltype(Ws().ReadWindowText(Hwnd{}));
using Length = decltype(Ws().WindowTextLength(Hwnd{}));
using TypedSet = decltype(Ws().SendSetTypedText(Hwnd{}, std::string_view{}));

template <typename Seam>
concept AsksAnswering = requires(Seam& s) { s.Answering(Hwnd{}); };

template <typename Seam, bool = AsksAnswering<Seam>>
class Counted : public Seam {
protected:
    virtual Seam& Real() = 0;
    virtual void CountAnswering() = 0;
};
template <typename Seam>
class Counted<Seam, true> : public Seam {
public:
    bool Answering(Hwnd window) override { return CountAnswering(), Real().Answering(window); }

protected:
    virtual Seam& Real() = 0;
    virtual void CountAnswering() = 0;
};
}  // namespace seam

// The least a watch of the room can ask of the host and still see a line within the wait a line
// may take (a quarter of a second): one length call a look, a look a bound. Every idle figure of
// calls and wake-ups is given against it.
inline constexpr int kLineWaitBoundMs = 250;
inline constexpr double kFloorCallsPerSecond = 1000.0 / kLineWaitBoundMs;

class CountingWindowSystem final : public seam::Counted<platform::WindowSystem> {
public:
    using Hwnd = platform::Hwnd;
    explicit CountingWindowSystem(platform::WindowSystem& real) : real_(real) {}

    // Calls by name since the last Reset; the ones that ask nothing of another program
    // (WindowChanges reads a count kept in this process; an earlier seam's Answering, a ledger
    // unless a host hung) are counted too, but apart from the others in HostCalls.
    const std::map<std::string, std::uint64_t>& Counts() const { return counts_; }
    std::uint64_t HostCalls() const {
        std::uint64_t n = 0;
        for (const auto& [name, count] : counts_)
            if (name != "WindowChanges" && name != "Answering") n += count;
        return n;
    }
    void Reset() { counts_.clear(); }

    Hwnd FindWindowA(const char* className, const char* caption) override {
        return Count("FindWindow"), real_.FindWindowA(className, caption);
    }
    Hwnd FindWindowExA(Hwnd parent, Hwnd after, const char* className, const char* caption) override {
        return Count("FindWindowEx"), real_.FindWindowExA(parent, after, className, caption);
    }
    Hwnd GetWindow(Hwnd window, unsigned relation) override {
        return Count("GetWindow"), real_.GetWindow(window, relation);
    }
    int GetClassNameA(Hwnd window, char* buffer, int size) override {
        return Count("GetClassName"), real_.GetClassNameA(window, buffer, size);
    }
    int GetWindowTextLengthA(Hwnd window) override {
        return Count("GetWindowTextLength"), real_.GetWindowTextLengthA(window);
    }
    int GetWindowTextA(Hwnd window, char* buffer, int size) override {
        return Count("GetWindowText"), real_.GetWindowTextA(window, buffer, size);
    }
    seam::SetText SendSetText(Hwnd window, std::string_view text) override {
        return Count("SendSetText"), real_.SendSetText(window, text);
    }
    seam::Sent SendMessageA(Hwnd window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
        return Count("SendMessage"), real_.SendMessageA(window, message, wParam, lParam);
    }
    bool PostMessageA(Hwnd window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
        return Count("PostMessage"), real_.PostMessageA(window, message, wParam, lParam);
    }
    seam::Enabled EnableWindow(Hwnd window, bool enable) override {
        return Count("EnableWindow"), real_.EnableWindow(window, enable);
    }
    seam::Placed SetWindowPos(Hwnd window, Hwnd insertAfter, int x, int y, int cx, int cy, unsigned flags) override {
        return Count("SetWindowPos"), real_.SetWindowPos(window, insertAfter, x, y, cx, cy, flags);
    }
    bool ReleaseCapture() override { return Count("ReleaseCapture"), real_.ReleaseCapture(); }
    seam::Text ReadWindowText(Hwnd window) override { return Count("ReadWindowText"), real_.ReadWindowText(window); }
    seam::Length WindowTextLength(Hwnd window) override {
        return Count("WindowTextLength"), real_.WindowTextLength(window);
    }
    seam::Text ReadWindowTextHead(Hwnd window, int maxChars) override {
        return Count("ReadWindowTextHead"), real_.ReadWindowTextHead(window, maxChars);
    }
#if __has_include("platform/TextLines.h")
    // False: answered at once as a box that cannot be read by its lines, without a call to it,
    // so that the room's watch reads the whole text at each change, as before there was a read
    // of the end (the same run can then show both).
    bool readsLines = true;
    platform::HostReply<platform::TextLines> ReadWindowTextLines(Hwnd window, int first) override {
        if (!readsLines) {
            platform::TextLines none;
            none.read = false;
            return platform::HostReply<platform::TextLines>::Answer(std::move(none));
        }
        return Count("ReadWindowTextLines"), real_.ReadWindowTextLines(window, first);
    }
#endif
    seam::Text ReadTypedText(Hwnd window) override { return Count("ReadTypedText"), real_.ReadTypedText(window); }
    seam::TypedSet SendSetTypedText(Hwnd window, std::string_view text) override {
        return Count("SendSetTypedText"), real_.SendSetTypedText(window, text);
    }
    std::uint64_t WindowChanges() override { return Count("WindowChanges"), real_.WindowChanges(); }

private:
    void Count(const char* name) { ++counts_[name]; }
    platform::WindowSystem& Real() override { return real_; }
    void CountAnswering() override { Count("Answering"); }

    platform::WindowSystem& real_;
    std::map<std::string, std::uint64_t> counts_;
};

}  // namespace gi::bench
