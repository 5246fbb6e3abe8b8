#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ImConversation.h"
#include "host/sim/SimWorld.h"

using namespace gi;
using Messages = std::vector<std::string>;

TEST(IncomingMessages, AreTheLinesOfOthersInTheNameTabForm) {
    struct Case {
        std::string conversation, handle;
        Messages incoming;
    } cases[] = {
        {"", "Ann", {}},
        {"Bob:\thi\r\nAnn:\thello\r\nBob:\tyou there?\r\n", "Ann", {"hi", "you there?"}},
        // The host tells screen names apart without regard to case or blanks.
        {"Bob:\thi\r\nA nn:\tme\nANN:\tme too\rBob:\tok", "ann", {"hi", "ok"}},
        {"Annie:\tnot the user\r\n", "Ann", {"not the user"}},
        // Notices and further lines of a long message are no messages of their own.
        {"*** Bob is idle\r\nBob:\tline one\r\nline two\r\n\r\n", "Ann", {"line one"}},
        {"Bob:\ta: b\tc\r\n", "Ann", {"a: b\tc"}},
        // No handle stored: every message counts as incoming.
        {"Ann:\thello\r\n", "", {"hello"}},
    };
    for (const auto& c : cases) EXPECT_EQ(host::IncomingMessages(c.conversation, c.handle), c.incoming) << c.conversation;
}

TEST(IncomingMessages, AreReadFromTheFirstRichTextBoxOfTheWindow) {
    host::sim::SimWorld w;
    const auto im = w.host.ReceiveInstantMessage("Bob", "caf\xC3\xA9?");
    w.desktop.SetTextUtf8(im.reply, "Bob:\tnot the conversation");
    EXPECT_EQ(host::ConversationBox(w.desktop, im.window), im.conversation);
    EXPECT_EQ(host::ReadIncomingMessages(w.desktop, im.window, "Me"), Messages{"caf\xC3\xA9?"});
    w.host.DeliverInstantMessage("Bob", "still there?");
    EXPECT_EQ(host::ReadIncomingMessages(w.desktop, im.window, "Me"), (Messages{"caf\xC3\xA9?", "still there?"}));
    EXPECT_EQ(host::ReadIncomingMessages(w.desktop, platform::kNoWindow, "Me"), Messages{});
}

TEST(IsAutomatedReply, RecognisesTheOpeningOfAnAwayReplyOnly) {
    struct Case {
        std::string message;
        bool automated;
    } cases[] = {
        {"This is an Automated Message, I am currently away from the keyboard. Reason: ", true},
        {"this is an automated message", true},
        {"  \t<font face=\"Arial\"><b>THIS IS AN AUTOMATED MESSAGE from elsewhere", true},
        {"This is an Automated Messag", false},
        {"Re: This is an Automated Message", false},
        {"<unclosed This is an Automated Message", false},
        {"", false},
        {"<b></b>", false},
    };
    for (const auto& c : cases) EXPECT_EQ(host::IsAutomatedReply(c.message), c.automated) << c.message;
}

// A host that does not answer gives the same nothing as an empty conversation; the read says
// which it was.
TEST(IncomingMessages, AReadTheHostDidNotAnswerIsToldFromAnEmptyConversation) {
    host::sim::SimWorld w;
    const auto empty = w.host.ReceiveInstantMessage("Bob");
    const auto full = w.host.ReceiveInstantMessage("Cy", "hi");
    const auto read = host::ReadIncomingMessages(w.desktop, empty.window, "Me");
    EXPECT_TRUE(read.Answered());
    EXPECT_EQ(read, Messages{});

    w.desktop.Hang(full.window, 10'000);
    const auto refused = host::ReadIncomingMessages(w.desktop, full.window, "Me");
    EXPECT_FALSE(refused.Answered());
    EXPECT_FALSE(refused == Messages{});  // no value compares equal to a read not answered
    // Its value is had only by saying what stands in for it.
    EXPECT_EQ(refused.value_or({"not answered"}), Messages{"not answered"});
    EXPECT_DEBUG_DEATH(static_cast<void>(refused->size()), "did not answer");
    // A window with no conversation box of a host that does not answer says nothing either.
    const platform::Hwnd bare = w.host.OpenDocument("Instant Message From: Di");
    EXPECT_FALSE(host::ReadIncomingMessages(w.desktop, bare, "Me").Answered());

    w.loop.Advance(11'000);
    EXPECT_EQ(host::ReadIncomingMessages(w.desktop, full.window, "Me"), Messages{"hi"});
}
