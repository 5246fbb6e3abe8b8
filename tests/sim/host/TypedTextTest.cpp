// What the person had typed into a box of the host and not sent, when the program sends a line
// into the room's box or an away reply from a conversation's box: it goes out as the person's
// only when they send it, and is otherwise still in the box, caret at its end, or written into
// the account when the host could not take it back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/ChatLine.h"
#include "host/ChatRoom.h"
#include "host/InstantMessage.h"
#include "host/sim/SimWorld.h"

using namespace gi;
using host::TypedText;
using platform::Millis;
using platform::sim::SimDesktop;
using host::sim::SimWorld;

namespace {

const std::string kLine = host::StyledChatLine(">\xC2\xBA\xC2\xBB\xC2\xB8_\xC2\xB8\xC2\xBB\xC2\xBA  Idle for 3 minutes");
constexpr const char* kAway = "I am away from my computer right now. gone fishing";

// A fault armed for the first call of the program that matches, run as that call begins: the
// host changes between two of the program's calls, as the real one does.
struct Armed {
    std::function<bool(const SimDesktop::Call&)> when;
    std::function<void()> what;
};

void Arm(SimWorld& w, Armed armed) {
    auto shared = std::make_shared<Armed>(std::move(armed));
    w.desktop.ObserveCalls(
        [shared](const SimDesktop::Call& c) {
            if (shared->when && shared->when(c)) {
                shared->when = nullptr;
                shared->what();
            }
        },
        nullptr);
}

bool IsRead(const SimDesktop::Call& c) { return std::string(c.name) == "ReadWindowText"; }
bool IsSetText(const SimDesktop::Call& c, std::string_view ansi) {
    return c.message == platform::msg::kSetText && c.ansi == ansi;
}

struct Case {
    const char* name;
    std::string typed;  // in the box before the program's text (UTF-8)
    // Arms a fault against the box; given the world and the box.
    std::function<void(SimWorld&, platform::Hwnd)> fault;
    // What must follow.
    bool sent;            // the program's text went out
    std::string boxAfter; // UTF-8
    TypedText typedResult;
};

const std::string kBroken = "first line\r\nsecond, caf\xC3\xA9 \xE2\x82\xAC 5";  // a line break, é and €

Case cases[] = {
    {"an empty box", "", nullptr, true, "", TypedText::None},
    {"the person's half line", "brb, just a sec and I", nullptr, true, "brb, just a sec and I", TypedText::Restored},
    {"line breaks and letters beyond ASCII", kBroken, nullptr, true, kBroken, TypedText::Restored},
    {"a host that hangs on the read", "half", [](SimWorld& w, platform::Hwnd) {
         Arm(w, {IsRead, [&w] { w.desktop.Hang(w.host.Frame(), 5'000); }});
     }, false, "half", TypedText::None},
    {"a host that hangs as the text is put back", "half", [](SimWorld& w, platform::Hwnd) {
         Arm(w, {[](const SimDesktop::Call& c) { return IsSetText(c, "half"); },
                 [&w] { w.desktop.Hang(w.host.Frame(), 5'000); }});
     }, true, "", TypedText::MayBeLost},
    {"a key during the look-ups, before the read", "hal", [](SimWorld& w, platform::Hwnd box) {
         Arm(w, {[box](const SimDesktop::Call& c) { return c.window == box; }, [&w, box] { w.host.Type(box, "f"); }});
     }, true, "half", TypedText::Restored},
};

}  // namespace

TEST(TypedText, ChatSendPutsBackWhatThePersonHadTypedCaretAtItsEnd) {
    for (const Case& c : cases) {
        SimWorld w("Ann");
        const auto room = w.host.OpenChatRoom();
        w.host.Type(room.input, c.typed);
        if (c.fault) c.fault(w, room.input);

        const auto result = host::ChatSend(w.desktop, kLine);

        const auto lines = w.host.UserLines();
        if (c.sent) {
            ASSERT_EQ(lines.size(), 1u) << c.name;
            EXPECT_EQ(lines[0], kLine) << c.name;  // the program's line alone, byte for byte
            EXPECT_EQ(result.delivery, host::Delivery::Sent) << c.name;
        } else {
            EXPECT_TRUE(lines.empty()) << c.name;
            EXPECT_EQ(result.delivery, host::Delivery::NotAnswered) << c.name;
        }
        EXPECT_EQ(w.desktop.TextUtf8(room.input), c.boxAfter) << c.name;
        // Nothing left selected: the person's next key would replace it all.
        EXPECT_EQ(w.host.SelectedUtf8(room.input), "") << c.name;
        EXPECT_EQ(result.typed, c.typedResult) << c.name;
        if (c.typedResult == TypedText::MayBeLost) {
            EXPECT_EQ(result.lostText, c.typed) << c.name;
        }
        // The person types on where they were.
        w.loop.Advance(10'000);
        w.host.Type(room.input, "!");
        if (c.typedResult != TypedText::MayBeLost) {
            EXPECT_EQ(w.desktop.TextUtf8(room.input), c.boxAfter + "!") << c.name;
        }
    }
}

TEST(TypedText, RespondToIMPutsBackTheReplyThePersonHadBegun) {
    for (const Case& c : cases) {
        SimWorld w("Ann");
        const auto im = w.host.ReceiveInstantMessage("Bob", "you there?");
        w.host.Type(im.reply, c.typed);
        if (c.fault) c.fault(w, im.reply);

        const auto result = host::RespondToIM(w.platform, im.window, kAway);

        const auto& replies = w.host.ImReplies();
        if (c.sent) {
            ASSERT_EQ(replies.size(), 1u) << c.name;
            EXPECT_EQ(replies[0].ansi, kAway) << c.name;  // the away reply alone
            EXPECT_EQ(result.outcome, host::ReplyOutcome::Sent) << c.name;
        } else {
            EXPECT_TRUE(replies.empty()) << c.name;
            EXPECT_EQ(result.outcome, host::ReplyOutcome::NotAnswered) << c.name;
        }
        EXPECT_EQ(w.desktop.TextUtf8(im.reply), c.boxAfter) << c.name;
        EXPECT_EQ(w.host.SelectedUtf8(im.reply), "") << c.name;
        EXPECT_EQ(result.typed, c.typedResult) << c.name;
        if (c.typedResult != TypedText::None) {
            EXPECT_EQ(result.begun, c.typedResult == TypedText::Restored ? c.boxAfter : c.typed) << c.name;
        }
        w.loop.Advance(10'000);
        w.host.Type(im.reply, "!");
        if (c.typedResult != TypedText::MayBeLost) {
            EXPECT_EQ(w.desktop.TextUtf8(im.reply), c.boxAfter + "!") << c.name;
        }
    }
}

// The reply waits in the box while the program's events run, and the person's keys land in it
// meanwhile (at the start: setting a box's text puts its caret there). Sent then, they would go
// out inside the away reply, as the program's words.
TEST(TypedText, KeysTypedWhileTheReplyWaitsInTheBoxStopTheReplyAndAreKept) {
    for (const std::string begun : {"", "so "}) {
        SimWorld w("Ann");
        const auto im = w.host.ReceiveInstantMessage("Bob", "you there?");
        w.host.Type(im.reply, begun);
        w.loop.Post([&] { w.host.Type(im.reply, "yes"); });

        const auto result = host::RespondToIM(w.platform, im.window, kAway);

        EXPECT_TRUE(w.host.ImReplies().empty()) << begun;
        EXPECT_EQ(result.outcome, host::ReplyOutcome::PersonTyped) << begun;
        EXPECT_EQ(result.typed, TypedText::Restored) << begun;
        EXPECT_EQ(w.desktop.TextUtf8(im.reply), begun + "yes") << begun;
        EXPECT_EQ(w.host.Caret(im.reply), begun.size() + 3) << begun;
    }
}

// A line whose Enter the host did not take stays in the box: it is the program's, and the next
// line does not put it back as the person's.
TEST(TypedText, TheProgramsOwnLineLeftInTheBoxIsNotThePersons) {
    SimWorld w("Ann");
    const auto room = w.host.OpenChatRoom();
    Arm(w, {[&](const SimDesktop::Call& c) { return c.window == room.input && c.message == platform::msg::kChar; },
            [&w] { w.desktop.Hang(w.host.Frame(), 2'000); }});
    EXPECT_EQ(host::ChatSend(w.desktop, ">first").delivery, host::Delivery::NotAnswered);
    EXPECT_EQ(w.desktop.TextUtf8(room.input), ">first");
    w.loop.Advance(3'000);  // the host answers again

    const auto second = host::ChatSend(w.desktop, ">second");
    EXPECT_EQ(second.delivery, host::Delivery::Sent);
    EXPECT_EQ(second.typed, TypedText::None);
    EXPECT_EQ(w.host.UserLines(), std::vector<std::string>{">second"});
    EXPECT_EQ(w.desktop.TextUtf8(room.input), "");
}

// The host is free to take a key between any two of the program's messages, and no message
// replaces a box's text only if it still holds what was read. So the instants between the read
// and the program's text going in are the limit of what can be kept (docs/decisions.md): a key
// taken there is replaced with the rest of the box, or goes out in front of the program's text.
// These rows hold that limit where it is, and hold that everything read before it still comes
// back whole, caret at its end.
struct Instant {
    const char* name;
    std::function<bool(const SimDesktop::Call&, platform::Hwnd box)> at;
    std::string ahead;  // what went out in front of the program's own text
};

TEST(TypedText, AKeyInTheInstantBetweenTwoOfChatSendsMessagesIsTheOneLimit) {
    const Instant instants[] = {
        {"between the read and the empty",
         [](const SimDesktop::Call& c, platform::Hwnd box) { return c.window == box && IsSetText(c, ""); }, ""},
        {"between the empty and the line",
         [](const SimDesktop::Call& c, platform::Hwnd box) {
             return c.window == box && c.message == platform::msg::kSetText && !c.ansi.empty();
         },
         ""},
        {"between the line and its Enter",
         [](const SimDesktop::Call& c, platform::Hwnd box) { return c.window == box && c.message == platform::msg::kChar; },
         "f"},
    };
    for (const Instant& i : instants) {
        SimWorld w("Ann");
        const auto room = w.host.OpenChatRoom();
        w.host.Type(room.input, "hal");
        bool typed = false;
        Arm(w, {[&](const SimDesktop::Call& c) { return i.at(c, room.input); }, [&] {
                    typed = true;
                    w.host.Type(room.input, "f");
                }});

        const auto result = host::ChatSend(w.desktop, kLine);

        ASSERT_TRUE(typed) << i.name;
        EXPECT_EQ(w.host.UserLines(), std::vector<std::string>{i.ahead + kLine}) << i.name;
        EXPECT_EQ(result.typed, TypedText::Restored) << i.name;
        EXPECT_EQ(w.desktop.TextUtf8(room.input), "hal") << i.name;
        EXPECT_EQ(w.host.Caret(room.input), 3u) << i.name;
    }
}

TEST(TypedText, AKeyInTheInstantBetweenTwoOfRespondToIMsMessagesIsTheOneLimit) {
    const Instant instants[] = {
        {"between the read and the reply going in",
         [](const SimDesktop::Call& c, platform::Hwnd box) { return c.window == box && IsSetText(c, kAway); }, ""},
        {"between the read after the pause and the send icon",
         [](const SimDesktop::Call& c, platform::Hwnd) { return c.message == platform::msg::kLButtonDown; }, "f"},
    };
    for (const Instant& i : instants) {
        SimWorld w("Ann");
        const auto im = w.host.ReceiveInstantMessage("Bob", "you there?");
        w.host.Type(im.reply, "hal");
        bool typed = false;
        Arm(w, {[&](const SimDesktop::Call& c) { return i.at(c, im.reply); }, [&] {
                    typed = true;
                    w.host.Type(im.reply, "f");
                }});

        const auto result = host::RespondToIM(w.platform, im.window, kAway);

        ASSERT_TRUE(typed) << i.name;
        ASSERT_EQ(w.host.ImReplies().size(), 1u) << i.name;
        EXPECT_EQ(w.host.ImReplies()[0].ansi, i.ahead + kAway) << i.name;
        EXPECT_EQ(result.typed, TypedText::Restored) << i.name;
        EXPECT_EQ(w.desktop.TextUtf8(im.reply), "hal") << i.name;
        EXPECT_EQ(w.host.Caret(im.reply), 3u) << i.name;
    }
}

// The host misses one of the program's messages and answers the next, as a host that wakes
// between two calls does: what the program did not learn (the box's text, whether its reply went
// in) is never taken as known. The person's half-typed text stays whole, once, and nothing is
// sent over it.
TEST(TypedText, AHostThatMissesOneMessageAndAnswersTheNextKeepsThePersonsTextWhole) {
    struct Row {
        const char* name;
        bool im;  // RespondToIM, else ChatSend
        std::function<bool(const SimDesktop::Call&)> at;
    } rows[] = {
        {"the room's box read", false, IsRead},
        {"the reply box read", true, IsRead},
        {"the reply's text going in", true, [](const SimDesktop::Call& c) { return IsSetText(c, kAway); }},
    };
    for (const Row& r : rows) {
        SimWorld w("Ann");
        const auto room = w.host.OpenChatRoom();
        const auto im = w.host.ReceiveInstantMessage("Bob", "you there?");
        const platform::Hwnd box = r.im ? im.reply : room.input;
        w.host.Type(box, "half");
        bool missed = false;
        Arm(w, {r.at, [&] {
                    missed = true;
                    w.desktop.HangForOneWait(w.host.Frame());
                }});
        if (r.im) {
            const auto result = host::RespondToIM(w.platform, im.window, kAway);
            EXPECT_EQ(result.outcome, host::ReplyOutcome::NotAnswered) << r.name;
            EXPECT_TRUE(w.host.ImReplies().empty()) << r.name;
        } else {
            const auto result = host::ChatSend(w.desktop, kLine);
            EXPECT_EQ(result.delivery, host::Delivery::NotAnswered) << r.name;
            EXPECT_TRUE(w.host.UserLines().empty()) << r.name;
        }
        ASSERT_TRUE(missed) << r.name;
        EXPECT_EQ(w.desktop.TextUtf8(box), "half") << r.name;
        w.host.Type(box, "!");
        EXPECT_EQ(w.desktop.TextUtf8(box), "half!") << r.name;
    }
}
