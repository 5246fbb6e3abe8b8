#include <gtest/gtest.h>
#include <windows.h>

#include <richedit.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AgreementText.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimEventLoop.h"
#include "platform/win32/Win32WindowSystem.h"

using namespace gi;
using gi::platform::Hwnd;
using gi::testing::Shown;

namespace {

// Where a case builds its windows: the same few steps on the simulated desktop and on the
// real one. Captions are given as the host holds them, in ANSI bytes.
class Desk {
public:
    virtual ~Desk() = default;
    virtual platform::WindowSystem& Ws() = 0;
    // A zero parent makes a top-level window. The class name must be one that RealDesk registers,
    // or the real window cannot be made.
    virtual Hwnd Make(Hwnd parent, const char* className, const std::string& ansiCaption) = 0;
    virtual void Kill(Hwnd window) = 0;
    // Lets posted messages arrive.
    virtual void Pump() = 0;

    // A box of the host's kind: a multi-line rich-text box wide enough for every line of a
    // case, so that its display lines are the text's lines.
    virtual Hwnd MakeRichBox() = 0;
    Hwnd AddRichBox() {
        made_.push_back(MakeRichBox());
        return made_.back();
    }

    // Cases make their windows through here, not through Make, since the place in the list is the
    // number Name prints. Both desks run the same case, so the same number means the same window.
    Hwnd Add(Hwnd parent, const char* className, const std::string& ansiCaption) {
        made_.push_back(Make(parent, className, ansiCaption));
        return made_.back();
    }
    // A handle as a case prints it: the windows it made by number, so both desks print alike.
    std::string Name(Hwnd h) const {
        if (h == platform::kNoWindow) return "0";
        // Killed windows stay in the list, so a call that still returned a dead handle would show
        // up under its number.
        for (std::size_t i = 0; i < made_.size(); ++i)
            if (made_[i] == h) return "w" + std::to_string(i);
        return "other";
    }

protected:
    // In creation order and never trimmed: removing an entry would renumber the windows after it.
    // RealDesk also cleans up from this list.
    std::vector<Hwnd> made_;
};

class SimDesk final : public Desk {
public:
    platform::WindowSystem& Ws() override { return desktop_; }
    Hwnd Make(Hwnd parent, const char* className, const std::string& ansiCaption) override {
        const Hwnd h = desktop_.Create(parent, className);
        desktop_.SetTextAnsi(h, ansiCaption);
        return h;
    }
    void Kill(Hwnd window) override { desktop_.Destroy(window); }
    void Pump() override { loop_.DoEvents(); }
    Hwnd MakeRichBox() override { return desktop_.Create(0, "RICHCNTL"); }

private:
    // Declared before the desktop, which is constructed from it and must be destroyed first.
    platform::sim::SimEventLoop loop_;
    platform::sim::SimDesktop desktop_{loop_};
};

class RealDesk final : public Desk {
public:
    RealDesk() {
        for (const char* name : {"GiAgreeTop", "GiAgreeKid", "GiAgreeIcon", "GiAgreeFind"}) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = ::DefWindowProcA;
            wc.hInstance = ::GetModuleHandleA(nullptr);
            wc.lpszClassName = name;
            ::RegisterClassA(&wc);  // fails harmlessly when a case before registered it
        }
    }
    ~RealDesk() override {
        for (const Hwnd h : made_)
            if (::IsWindow(reinterpret_cast<HWND>(h))) ::DestroyWindow(reinterpret_cast<HWND>(h));
        Pump();
    }
    platform::WindowSystem& Ws() override { return ws_; }
    Hwnd Make(Hwnd parent, const char* className, const std::string& ansiCaption) override {
        HWND h = ::CreateWindowExA(0, className, ansiCaption.c_str(), parent ? WS_CHILD : WS_OVERLAPPED, 0, 0,
                                   50, 50, reinterpret_cast<HWND>(parent), nullptr, ::GetModuleHandleA(nullptr),
                                   nullptr);
        return reinterpret_cast<Hwnd>(h);
    }
    void Kill(Hwnd window) override { ::DestroyWindow(reinterpret_cast<HWND>(window)); }
    Hwnd MakeRichBox() override {
        ::LoadLibraryW(L"riched20.dll");
        HWND h = ::CreateWindowExA(0, "RichEdit20A", "", WS_POPUP | ES_MULTILINE | WS_VSCROLL, 0, 0, 3000, 200, nullptr,
                                   nullptr, ::GetModuleHandleA(nullptr), nullptr);
        return reinterpret_cast<Hwnd>(h);
    }
    void Pump() override {
        MSG m;
        while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&m);
    }

private:
    platform::win32::Win32WindowSystem ws_;
};

using Case = std::function<std::string(Desk&)>;

// Runs one case on both desks; the platform's account is the truth.
void ExpectAgreement(const std::string& name, const Case& c) {
    // The inner scopes destroy the real desk and its windows before the simulated one is built.
    std::string real, sim;
    {
        RealDesk d;
        real = c(d);
    }
    {
        SimDesk d;
        sim = c(d);
    }
    EXPECT_EQ(sim, real) << name;
}

// A call's result as the two sides must agree on it: what it answered, or that it did not.
std::string Said(const platform::HostReply<std::string>& reply) {
    // The string form needs its own overload, since std::to_string takes numbers only. The reply
    // is dereferenced only once it is known to have answered.
    return reply.Answered() ? Shown(*reply) : "(not answered)";
}
// For numbers and booleans; a bool prints as 0 or 1.
template <typename T>
std::string Said(const platform::HostReply<T>& reply) {
    return reply.Answered() ? std::to_string(*reply) : "(not answered)";
}

std::string GetText(platform::WindowSystem& ws, Hwnd w, int size) {
    // Filled with '#' so that a missing terminator is noticed, with one byte beyond the stated
    // size so that buffer[n] can be read even when n equals size. For "abcdef" and size 4 the
    // platform returns 3, writes "abc" and puts the terminator at index 3. With size 0 only the
    // count is printed.
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 1) + 1, '#');
    const int n = ws.GetWindowTextA(w, buffer.data(), size);
    std::string out = std::to_string(n);
    if (size > 0 && n >= 0) out += ":" + Shown(std::string(buffer.data(), static_cast<std::size_t>(n))) +
                                   (buffer[static_cast<std::size_t>(n)] == '\0' ? "" : " unended");
    return out;
}

// A failed call returns 0 and prints as a bare "0", which is how the cases see that a window is
// gone.
std::string GetClass(platform::WindowSystem& ws, Hwnd w, int size) {
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 1) + 1, '#');
    const int n = ws.GetClassNameA(w, buffer.data(), size);
    std::string out = std::to_string(n);
    if (size > 0 && n > 0) out += ":" + std::string(buffer.data(), static_cast<std::size_t>(n));
    return out;
}

// Everything the program can learn of a window's text through the seam.
std::string Texts(Desk& d, Hwnd w, int bufferSize) {
    // Sets the different ways of reading one text side by side, so that a disagreement in any of
    // them shows. The buffer size limits only the GetWindowTextA reading; the head is asked for
    // with a limit of 5.
    auto& ws = d.Ws();
    // GetWindowTextA on handle 0 answers two stray bytes under Wine (0 on Windows); the
    // program asks for a text only after its length, which is 0 there.
    const std::string text = w == platform::kNoWindow ? "(not asked)" : GetText(ws, w, bufferSize);
    return " length " + std::to_string(ws.GetWindowTextLengthA(w)) + " text " + text +
           " read " + Said(ws.ReadWindowText(w)) + " message length " + Said(ws.WindowTextLength(w)) +
           " head " + Said(ws.ReadWindowTextHead(w, 5));
}

}  // namespace

TEST(WindowSystemAgreement, SetTextAndReadItBack) {
    // The texts with a NUL inside are given a length of 5, because construction from a plain
    // literal would stop at the NUL. Some literals are split so that a hex escape does not swallow
    // the letter after it.
    const std::string texts[] = {
        "",
        "plain words",
        "\xC2\xB8\xE2\x80\xA2\xC2\xB0\xC2\xAF\xC2\xB0\xE2\x80\xA2\xC2\xB8  Gryv\xC3\xABl",
        "snow \xE2\x98\x83 and \xE6\x97\xA5",
        "\xC4\x80\xC5\x82 \xEF\xBC\xA1",
        "a\xFF\xFE" "b\x80",
        "ab\xC3",
        std::string("ab\0cd", 5),
        std::string("\0lead", 5),
        "a\xF0\x9F\x98\x80z",
        "line one\r\nline two\r\n",
        "\x01\x1B\x7F tabs\tand controls",
        std::string(100000, 'x') + "Zo\xC3\xAB",
    };
    for (const auto& text : texts) {
        ExpectAgreement("set " + Shown(text), [&](Desk& d) {
            // The old caption would show in the readings if the new text did not replace it.
            const Hwnd w = d.Add(0, "GiAgreeTop", "before");
            const auto sent = d.Ws().SendSetText(w, text);
            // The buffer has room for the longest text, which is 100004 bytes.
            return "sent " + Said(sent) + Texts(d, w, 200000);
        });
    }
}

TEST(WindowSystemAgreement, CaptionsAndClassNamesIntoSmallBuffers) {
    for (const std::string& caption : {std::string("abcdef"), std::string("Zo\xEB"), std::string()}) {
        // For a caption of six letters, 7 just fits it with its terminator, 4 cuts it to three
        // letters, 1 leaves room for the terminator alone. The class name has ten letters, so only
        // 100 holds it whole.
        for (const int size : {0, 1, 2, 4, 7, 100}) {
            ExpectAgreement("caption " + Shown(caption) + " into " + std::to_string(size), [&](Desk& d) {
                const Hwnd w = d.Add(0, "GiAgreeTop", caption);
                return "text " + GetText(d.Ws(), w, size) + " class " + GetClass(d.Ws(), w, size);
            });
        }
    }
}

TEST(WindowSystemAgreement, HandleZeroAndDestroyedWindows) {
    for (const bool destroyed : {false, true}) {
        ExpectAgreement(destroyed ? "destroyed window" : "handle 0", [&](Desk& d) {
            Hwnd w = platform::kNoWindow;
            if (destroyed) {
                w = d.Add(0, "GiAgreeTop", "gone");
                // The child goes down with its parent, so the child and find-in queries below ask
                // about a window that once had one.
                d.Add(w, "GiAgreeKid", "child");
                d.Kill(w);
            }
            auto& ws = d.Ws();
            std::string out = "set " + Said(ws.SendSetText(w, "x"));
            out += " char " + Said(ws.SendMessageA(w, platform::msg::kChar, 'a', 0));
            out += " click " + Said(ws.SendMessageA(w, platform::msg::kLButtonDown, 0, 0));
            out += " post " + std::to_string(ws.PostMessageA(w, platform::msg::kKeyDown, 32, 0));
            // Gives a message that was wrongly accepted the chance to arrive before the remaining
            // questions.
            d.Pump();
            out += " enable " + Said(ws.EnableWindow(w, false));
            out += " topmost " + Said(ws.SetWindowPos(w, platform::kHwndTopmost, 0, 0, 0, 0,
                                                                platform::kSwpNoSizeNoMove));
            out += " child " + d.Name(ws.GetWindow(w, platform::kGwChild));
            out += " next " + d.Name(ws.GetWindow(w, platform::kGwHwndNext));
            // With handle 0 as parent this searches the top-level windows, and GiAgreeKid windows
            // are made only as children.
            out += " find-in " + d.Name(ws.FindWindowExA(w, 0, "GiAgreeKid", nullptr));
            out += " class " + GetClass(ws, w, 50);
            out += Texts(d, w, 50);
            return out;
        });
    }
}

TEST(WindowSystemAgreement, MessagesToALiveWindow) {
    ExpectAgreement("messages", [](Desk& d) {
        auto& ws = d.Ws();
        const Hwnd a = d.Add(0, "GiAgreeTop", "a");
        const Hwnd b = d.Add(0, "GiAgreeTop", "b");
        std::string out = "char " + Said(ws.SendMessageA(a, platform::msg::kChar, 13, 0));
        out += " down " + Said(ws.SendMessageA(a, platform::msg::kLButtonDown, 0, 0));
        out += " up " + Said(ws.SendMessageA(a, platform::msg::kLButtonUp, 0, 0));
        // The platform's EnableWindow returns whether the window was disabled before, so each call
        // is made twice to cover both starting states: 0, 1, 1, 0.
        out += " disable " + Said(ws.EnableWindow(a, false));
        out += " disable " + Said(ws.EnableWindow(a, false));
        out += " enable " + Said(ws.EnableWindow(a, true));
        out += " enable " + Said(ws.EnableWindow(a, true));
        out += " topmost " + Said(ws.SetWindowPos(a, platform::kHwndTopmost, 0, 0, 0, 0,
                                                            platform::kSwpNoSizeNoMove));
        out += " release " + std::to_string(ws.ReleaseCapture());
        // A sent close is handled before the call returns, so the class name is already gone in
        // the next reading, with no pump between.
        out += " close-sent " + Said(ws.SendMessageA(a, platform::msg::kClose, 0, 0));
        out += " then " + GetClass(ws, a, 50);
        // A posted close waits in the queue: the window must still have its class before the pump
        // and have lost it after.
        out += " close-posted " + std::to_string(ws.PostMessageA(b, platform::msg::kClose, 0, 0));
        out += " before " + GetClass(ws, b, 50);
        d.Pump();
        out += " after " + GetClass(ws, b, 50);
        return out;
    });
}

TEST(WindowSystemAgreement, FindingTopLevelWindowsByClassAndCaption) {
    struct Query {
        // Null in either field matches anything.
        const char* className;
        const char* caption;
    };
    const Query queries[] = {
        {"GiAgreeFind", nullptr},
        {"giagreefind", nullptr},
        {"GiAgreeFind", "Zo\xC3\xAB Room"},
        {"GiAgreeFind", "ZO\xC3\x8B ROOM"},
        {"GiAgreeFind", "zo\xC3\xAB room"},
        {"GiAgreeFind", "\xC5\xA1\xC5\x93\xC5\xBE\xC3\xBF"},
        {"GiAgreeFind", "a\xFF" "b"},
        {"GiAgreeFind", "a?b"},
        {"GiAgreeFind", ""},
        {"GiAgreeFind", "Zo\xC3\xAB"},
        {"GiAgreeFind", "nobody"},
        {nullptr, "Zo\xC3\xAB Room"},
        {"GiAgreeFin", nullptr},
    };
    for (const auto& q : queries) {
        // The null checks are needed because a null pointer cannot be made into a string.
        ExpectAgreement(std::string("find ") + (q.className ? q.className : "null") + " " +
                            (q.caption ? Shown(q.caption) : "null"),
                        [&](Desk& d) {
                            // The windows get single ANSI bytes where the queries hold UTF-8, so a
                            // match needs the conversion between them.
                            d.Add(0, "GiAgreeFind", "Zo\xEB Room");
                            d.Add(0, "GiAgreeFind", "\x8A\x8C\x8E\x9F");
                            d.Add(0, "GiAgreeFind", "a?b");
                            d.Add(0, "GiAgreeFind", "");
                            d.Add(0, "GiAgreeFind", "newest");
                            auto& ws = d.Ws();
                            std::string out = d.Name(ws.FindWindowA(q.className, q.caption));
                            // Every match in order, from the top of the Z order down.
                            Hwnd after = platform::kNoWindow;
                            // Five windows are made, so a walk normally ends on no window; the
                            // bound of 8 stops one that would keep returning matches.
                            for (int n = 0; n < 8; ++n) {
                                // Each search starts behind the last match; passing the same
                                // starting point again would return the same window forever.
                                after = ws.FindWindowExA(0, after, q.className, q.caption);
                                if (after == platform::kNoWindow) break;
                                out += " " + d.Name(after);
                            }
                            return out;
                        });
    }
}

TEST(WindowSystemAgreement, ChildrenInOrderAndAfterDestruction) {
    ExpectAgreement("children", [](Desk& d) {
        auto& ws = d.Ws();
        const Hwnd p = d.Add(0, "GiAgreeTop", "parent");
        const Hwnd c1 = d.Add(p, "GiAgreeKid", "one");
        const Hwnd c2 = d.Add(p, "GiAgreeKid", "two");
        const Hwnd c3 = d.Add(p, "GiAgreeIcon", "");
        const Hwnd q = d.Add(0, "GiAgreeTop", "other");
        const Hwnd stranger = d.Add(q, "GiAgreeKid", "x");
        const Hwnd grandchild = d.Add(c1, "GiAgreeKid", "deep");
        // Follows the siblings from the first child on, so grandchildren do not appear. It asks
        // the window system afresh each time, which lets it be repeated after each destruction.
        auto chain = [&] {
            std::string s = "[";
            for (Hwnd h = ws.GetWindow(p, platform::kGwChild); h != platform::kNoWindow;
                 h = ws.GetWindow(h, platform::kGwHwndNext))
                s += d.Name(h) + " ";
            return s + "]";
        };
        std::string out = "chain " + chain();
        out += " kid " + d.Name(ws.FindWindowExA(p, 0, "GiAgreeKid", nullptr));
        out += " kid-after-1 " + d.Name(ws.FindWindowExA(p, c1, "GiAgreeKid", nullptr));
        out += " kid-after-2 " + d.Name(ws.FindWindowExA(p, c2, "GiAgreeKid", nullptr));
        // The caption was given as "two": the platform's search ignores case, so this finds w2.
        out += " by-caption " + d.Name(ws.FindWindowExA(p, 0, nullptr, "TWO"));
        out += " any-after-3 " + d.Name(ws.FindWindowExA(p, c3, nullptr, nullptr));
        // The window to start after must be a direct child of the parent searched, and this one
        // belongs to q.
        out += " after-stranger " + d.Name(ws.FindWindowExA(p, stranger, nullptr, nullptr));
        // The search looks at direct children only, so the caption "deep" is not found from p,
        // though in-child below finds that window from c1.
        out += " grandchild " + d.Name(ws.FindWindowExA(p, 0, nullptr, "deep"));
        out += " top-only " + d.Name(ws.FindWindowExA(0, 0, "GiAgreeKid", nullptr));
        out += " in-child " + d.Name(ws.FindWindowExA(c1, 0, nullptr, nullptr));
        d.Kill(c2);
        out += " | chain " + chain();
        out += " next-of-1 " + d.Name(ws.GetWindow(c1, platform::kGwHwndNext));
        // Starts from a handle that is no longer a window, unlike the stranger above, which is
        // alive under another parent.
        out += " after-dead " + d.Name(ws.FindWindowExA(p, c2, nullptr, nullptr));
        // Takes c1, c3 and the grandchild with it, so the questions below go to dead handles.
        d.Kill(p);
        out += " | chain " + chain();
        out += " next-of-1 " + d.Name(ws.GetWindow(c1, platform::kGwHwndNext));
        out += " grandchild " + d.Name(ws.GetWindow(grandchild, platform::kGwHwndNext)) + GetClass(ws, grandchild, 20);
        return out;
    });
}

// The count of window changes, which spares the program its walks over the host's windows
// while nothing changed: a window made must move it. (A window destroyed moves it on Windows
// but not under Wine, which reports no destruction; the program does not count on it: a closed
// room shows as a transcript that answers no length.)
TEST(WindowSystemAgreement, WindowChangesCountAWindowMade) {
    ExpectAgreement("window changes", [](Desk& d) {
        auto& ws = d.Ws();
        // Pumps before reading, so that a change reported through the message queue is counted.
        // Only a difference is tested, as the two sides need not count by the same amount.
        const auto moved = [&](std::uint64_t before) {
            d.Pump();
            return ws.WindowChanges() != before ? "moved" : "still";
        };
        // Lets changes from before the case arrive now, or they could pass for the first window
        // made.
        d.Pump();
        std::string out;
        auto before = ws.WindowChanges();
        const Hwnd top = d.Add(0, "GiAgreeTop", "top");
        out += std::string("made ") + moved(before);
        // Read again so that the child has to move the count by itself.
        before = ws.WindowChanges();
        const Hwnd kid = d.Add(top, "GiAgreeKid", "kid");
        out += std::string(" child made ") + moved(before);
        // The account is complete by now, so these destructions do not enter the comparison.
        d.Kill(kid);
        d.Kill(top);
        return out;
    });
}

namespace {

// The lines of a box's end as a case prints them, and whether they are the end of its text.
std::string Lines(platform::WindowSystem& ws, Hwnd w, int first) {
    const auto reply = ws.ReadWindowTextLines(w, first);
    if (!reply.Answered()) return "(not answered)";
    std::string out = "first " + std::to_string(reply->first) + " of " + std::to_string(reply->count) +
                      (reply->read ? "" : " (not read)") + ":";
    std::string joined;
    for (const auto& line : reply->lines) {
        out += " " + Shown(line.text) + "/" + std::to_string(line.length);
        joined += line.text;
    }
    const std::string whole = ws.ReadWindowText(w).value_or("(not answered)");
    out += whole.ends_with(joined) ? " (the end of the text)" : " (NOT the end of the text: " + Shown(whole) + ")";
    return out;
}

}  // namespace

// The host's transcript read by its end: the simulated box's display lines, their lengths in the
// units of the length message, and the text they join into, as a real rich-text box answers.
TEST(WindowSystemAgreement, TheEndOfARichTextBoxReadByItsLines) {
    const std::string texts[] = {
        "",
        "x",
        "Ann:\tone\r\nBob:\ttwo\r\n",
        "Ann:\tone\r\nBob:\tnot finished",
        "a\r\n\r\nb\r\n\r\n",
        "Zo\xC3\xAB:\t\xE2\x82\xAC 5\r\nsnow \xE2\x98\x83 and \xF0\x9F\x98\x80\r\nend",
        std::string(250, 'w') + "\r\nlast\r\n",
    };
    for (const auto& text : texts) {
        ExpectAgreement("lines of " + Shown(text), [&](Desk& d) {
            auto& ws = d.Ws();
            const Hwnd box = d.AddRichBox();
            std::string out = "set " + Said(ws.SendSetText(box, text));
            out += " length " + Said(ws.WindowTextLength(box));
            for (const int first : {0, 1, 2, -1, -2, -3, 9, -9}) out += "\n from " + std::to_string(first) + ": " + Lines(ws, box, first);
            return out;
        });
    }
    ExpectAgreement("lines of no box", [&](Desk& d) { return Lines(d.Ws(), platform::kNoWindow, 0); });
}

// Where the real box breaks a long line for its width, its lines still join into the end of
// its text and their lengths into the length of that end.
TEST(WindowSystemAgreement, ARealRichTextBoxsWrappedLinesJoinIntoTheEndOfItsText) {
    ::LoadLibraryW(L"riched20.dll");
    HWND box = ::CreateWindowExA(0, "RichEdit20A", "", WS_POPUP | ES_MULTILINE | WS_VSCROLL, 0, 0, 120, 200, nullptr,
                                 nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(box);
    platform::win32::Win32WindowSystem ws;
    const Hwnd h = reinterpret_cast<Hwnd>(box);
    std::string text;
    for (int i = 0; i < 20; ++i) text += "Bob:\ta line long enough to be wrapped by a narrow box, Zo\xC3\xAB " + std::to_string(i) + "\r\n";
    text += "Bob:\tunfinished and long enough to be wrapped too";
    ASSERT_TRUE(ws.SendSetText(h, text).Answered());
    const auto whole = ws.ReadWindowText(h);
    const auto length = ws.WindowTextLength(h);
    ASSERT_TRUE(whole.Answered() && length.Answered());
    const auto all = ws.ReadWindowTextLines(h, 0);
    ASSERT_TRUE(all.Answered());
    EXPECT_GT(all->count, 21) << "the box wraps its lines";
    for (const int first : {0, 5, all->count - 3, -2, -1}) {
        const auto reply = ws.ReadWindowTextLines(h, first);
        ASSERT_TRUE(reply.Answered() && reply->read) << first;
        std::string joined;
        int units = 0;
        for (const auto& line : reply->lines) {
            joined += line.text;
            units += line.length;
        }
        EXPECT_TRUE(whole->ends_with(joined)) << first;
        if (first == 0) {
            EXPECT_EQ(joined, *whole);
            EXPECT_EQ(units, *length);
        }
    }
    ::DestroyWindow(box);
}

// A long line, and one longer than the box's line call carries, in a box that does not wrap.
TEST(WindowSystemAgreement, ARealRichTextBoxsLongLineIsReadWhole) {
    ::LoadLibraryW(L"riched20.dll");
    HWND box = ::CreateWindowExA(0, "RichEdit20A", "", WS_POPUP | ES_MULTILINE | WS_VSCROLL, 0, 0, 200, 200, nullptr,
                                 nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(box);
    ::SendMessageA(box, EM_SETTARGETDEVICE, 0, 1);  // no wrapping
    ::SendMessageA(box, EM_EXLIMITTEXT, 0, 1 << 20);  // past the box's own limit of 32,767
    platform::win32::Win32WindowSystem ws;
    const Hwnd h = reinterpret_cast<Hwnd>(box);
    const std::string text = "Ann:\tshort\r\nBob:\t" + std::string(5000, 'x') + "\r\nCy:\tend";
    ASSERT_TRUE(ws.SendSetText(h, text).Answered());
    const auto reply = ws.ReadWindowTextLines(h, 0);
    ASSERT_TRUE(reply.Answered());
    ASSERT_EQ(reply->count, 3);
    EXPECT_TRUE(reply->read);
    ASSERT_EQ(reply->lines.size(), 3u);
    EXPECT_EQ(reply->lines[1].text, "Bob:\t" + std::string(5000, 'x') + "\r\n");
    EXPECT_EQ(reply->lines[1].length, 5007);
    EXPECT_EQ(reply->lines[2].text, "Cy:\tend");
    // Past what the box's line call carries: not read so, and the text is to be read whole.
    ASSERT_TRUE(ws.SendSetText(h, "Ann:\tshort\r\nCy:\t" + std::string(70000, 'y')).Answered());
    const auto last = ws.ReadWindowTextLines(h, -1);
    ASSERT_TRUE(last.Answered());
    EXPECT_FALSE(last->read) << "70,000 characters are more than the line call carries";
    ::DestroyWindow(box);
}
