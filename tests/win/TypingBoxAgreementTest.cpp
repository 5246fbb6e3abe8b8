// The host's boxes as the person and the program both type into them: the simulated host's box
// against a real rich-edit box, on the same table, under Wine. The platform is the truth; the
// simulation's caret and selection (where a key lands after the program set the text, after
// EM_SETSEL, and what it replaces) and the Unicode read and put-back must say what it says.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "AgreementText.h"
#include "host/TypedText.h"
#include "host/sim/SimWorld.h"
#include "platform/win32/Win32WindowSystem.h"

using namespace gi;
using gi::platform::Hwnd;
using gi::testing::Shown;

namespace {

class Box {
public:
    virtual ~Box() = default;
    virtual platform::WindowSystem& Ws() = 0;
    virtual Hwnd Handle() = 0;
    // The person presses a key: the character reaches the box at its caret.
    virtual void Key(wchar_t c) = 0;
};

class SimBox final : public Box {
public:
    platform::WindowSystem& Ws() override { return world_.desktop; }
    Hwnd Handle() override { return room_.input; }
    void Key(wchar_t c) override { world_.host.Type(room_.input, Utf8(c)); }

private:
    static std::string Utf8(wchar_t c) {
        char out[8];
        const int n = ::WideCharToMultiByte(CP_UTF8, 0, &c, 1, out, sizeof out, nullptr, nullptr);
        return std::string(out, static_cast<std::size_t>(n > 0 ? n : 0));
    }
    host::sim::SimWorld world_;
    host::sim::SimHost::Room room_ = world_.host.OpenChatRoom();
};

// The rich-edit box the stand-in's "RICHCNTL" is built on, single-line as a room's input is.
class RealBox final : public Box {
public:
    // `unicode`: the platform's Unicode class, as a newer host's box is.
    explicit RealBox(bool unicode = false) {
        ::LoadLibraryW(L"riched20.dll");
        box_ = unicode ? ::CreateWindowExW(0, L"RichEdit20W", L"", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 200, 30, nullptr,
                                           nullptr, ::GetModuleHandleW(nullptr), nullptr)
                       : ::CreateWindowExA(0, "RichEdit20A", "", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 200, 30, nullptr,
                                           nullptr, ::GetModuleHandleA(nullptr), nullptr);
    }
    ~RealBox() override { ::DestroyWindow(box_); }
    platform::WindowSystem& Ws() override { return ws_; }
    Hwnd Handle() override { return reinterpret_cast<Hwnd>(box_); }
    void Key(wchar_t c) override { ::SendMessageW(box_, WM_CHAR, c, 0); }
    bool Made() const { return box_ != nullptr; }

private:
    HWND box_ = nullptr;
    platform::win32::Win32WindowSystem ws_;
};

using Case = std::function<std::string(Box&)>;

// The box is this program's own, so every call to it answers.
template <typename T>
T Answered(platform::HostReply<T> reply) {
    EXPECT_TRUE(reply.Answered());
    return std::move(reply).value_or({});
}

std::string Read(Box& b) { return Shown(Answered(b.Ws().ReadTypedText(b.Handle()))); }

struct Row {
    const char* name;
    Case run;
    std::string expected;  // what both must say
};

const Row rows[] = {
    {"a key after the program set the text", [](Box& b) {
         Answered(b.Ws().SendSetText(b.Handle(), "abc"));
         b.Key(L'x');
         return Read(b);
     }, Shown("xabc")},
    {"a key after the caret was put past the end", [](Box& b) {
         Answered(b.Ws().SendSetText(b.Handle(), "abc"));
         Answered(b.Ws().SendMessageA(b.Handle(), platform::msg::kSetSel, platform::msg::kPastTheEnd, platform::msg::kPastTheEnd));
         b.Key(L'x');
         return Read(b);
     }, Shown("abcx")},
    {"the person's text put back, then a key", [](Box& b) {
         b.Key(L'h');
         b.Key(L'i');
         const std::string typed = Answered(b.Ws().ReadTypedText(b.Handle()));
         Answered(b.Ws().SendSetText(b.Handle(), ">the program's line"));
         (void)host::PutBack(b.Ws(), b.Handle(), typed);
         b.Key(L'!');
         return Read(b);
     }, Shown("hi!")},
    // A key replaces what is selected: the program must never leave the person's text selected.
    {"a key with the whole text selected", [](Box& b) {
         Answered(b.Ws().SendSetText(b.Handle(), "abc"));
         Answered(b.Ws().SendMessageA(b.Handle(), platform::msg::kSetSel, 0, -1));
         b.Key(L'x');
         return Read(b);
     }, Shown("x")},
    {"a key with a part selected", [](Box& b) {
         Answered(b.Ws().SendSetText(b.Handle(), "abcd"));
         Answered(b.Ws().SendMessageA(b.Handle(), platform::msg::kSetSel, 1, 3));
         b.Key(L'x');
         return Read(b);
     }, Shown("axd")},
    {"a key with a part selected backwards", [](Box& b) {
         Answered(b.Ws().SendSetText(b.Handle(), "abcd"));
         Answered(b.Ws().SendMessageA(b.Handle(), platform::msg::kSetSel, 3, 1));
         b.Key(L'x');
         return Read(b);
     }, Shown("axd")},
    {"two keys after a selection: the second goes after the first", [](Box& b) {
         Answered(b.Ws().SendSetText(b.Handle(), "abcd"));
         Answered(b.Ws().SendMessageA(b.Handle(), platform::msg::kSetSel, 0, 2));
         b.Key(L'x');
         b.Key(L'y');
         return Read(b);
     }, Shown("xycd")},
    {"the text set again after a selection: nothing selected, the caret at the start", [](Box& b) {
         Answered(b.Ws().SendSetText(b.Handle(), "abc"));
         Answered(b.Ws().SendMessageA(b.Handle(), platform::msg::kSetSel, 0, -1));
         Answered(b.Ws().SendSetText(b.Handle(), "def"));
         b.Key(L'x');
         return Read(b);
     }, Shown("xdef")},
    {"the put-back text with its caret at the end, nothing selected", [](Box& b) {
         Answered(b.Ws().SendSetText(b.Handle(), ">the program's line"));
         Answered(b.Ws().SendMessageA(b.Handle(), platform::msg::kSetSel, 0, -1));
         (void)host::PutBack(b.Ws(), b.Handle(), "half");
         b.Key(L'!');
         return Read(b);
     }, Shown("half!")},
    {"letters of the code page round trip", [](Box& b) {
         Answered(b.Ws().SendSetTypedText(b.Handle(), "caf\xC3\xA9 \xE2\x82\xAC" "5 na\xC3\xAFve"));
         return Read(b);
     }, Shown("caf\xC3\xA9 \xE2\x82\xAC" "5 na\xC3\xAFve")},
};

}  // namespace

TEST(TypingBoxAgreement, TheSimulatedBoxTypesAsARealRichEditBox) {
    for (const Row& row : rows) {
        std::string real, sim;
        {
            RealBox b;
            ASSERT_TRUE(b.Made());
            real = row.run(b);
        }
        {
            SimBox b;
            sim = row.run(b);
        }
        EXPECT_EQ(real, row.expected) << row.name << " (the real box)";
        EXPECT_EQ(sim, real) << row.name;
    }
}

// What the simulation cannot hold: letters outside the code page, which a person may type into
// a Unicode box. The real put-back keeps them, read and written through the Unicode messages.
TEST(TypingBoxAgreement, TextBeyondTheCodePageComesBackWhole) {
    RealBox b(true);
    ASSERT_TRUE(b.Made());
    const std::string typed = "\xE6\x97\xA5\xE6\x9C\xAC \xD0\x9F\xD1\x80\xD0\xB8";  // 日本 При
    Answered(b.Ws().SendSetTypedText(b.Handle(), typed));
    EXPECT_EQ(Read(b), Shown(typed));
}
