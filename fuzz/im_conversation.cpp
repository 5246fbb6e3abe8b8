// An instant-message conversation as the host shows it, read for the messages the user did not
// write, and the check that keeps two away users' machines from answering each other for ever.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fuzz/Require.h"
#include "fuzz/Texts.h"
#include "host/ImConversation.h"

using gi::fuzz::Require;
using gi::fuzz::Shouted;
using gi::host::IncomingMessages;
using gi::host::IsAutomatedReply;
using gi::host::kAwayReplyPrefix;
using gi::host::ScreenNameKey;

namespace {

constexpr auto npos = std::string_view::npos;

// A name as it could stand before ":" TAB on a line of its own.
bool UsableName(std::string_view name) {
    return !name.empty() && name.find(":\t") == npos && name.find_first_of("\r\n") == npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string user = in.ConsumeRandomLengthString(24);
    const std::string other = in.ConsumeRandomLengthString(24);
    const std::string said = in.ConsumeRandomLengthString(64);
    const std::string conversation = in.ConsumeRemainingBytesAsString();

    const auto incoming = IncomingMessages(conversation, user);
    // Each message is the rest of one of the conversation's lines after its sender, in order.
    std::size_t from = 0;
    for (const auto& message : incoming) {
        Require(message.find_first_of("\r\n") == npos, "a message holds no line break");
        const auto at = conversation.find(":\t" + message, from);
        Require(at != npos, "the messages are the conversation's texts, in order");
        from = at + 2 + message.size();
    }
    Require(IncomingMessages(conversation, " " + Shouted(user) + " ") == incoming,
            "the user's name is known in any letter case and with blanks");

    std::string grown = conversation;
    if (!grown.empty() && grown.back() != '\n' && grown.back() != '\r') grown += "\r\n";
    const std::string text = said.substr(0, said.find_first_of("\r\n"));
    if (UsableName(user) && !ScreenNameKey(user).empty())
        Require(IncomingMessages(grown + user + ":\t" + text, user) == incoming, "the user's own lines are not incoming");
    if (UsableName(other) && ScreenNameKey(other) != ScreenNameKey(user)) {
        auto more = incoming;
        more.push_back(text);
        Require(IncomingMessages(grown + other + ":\t" + text, user) == more, "another person's line is incoming");
    }

    // The automatic reply is known by its opening, behind blanks and markup, in any case.
    for (const std::string_view message : {std::string_view(conversation), std::string_view(said)}) {
        const bool automatic = IsAutomatedReply(message);
        Require(IsAutomatedReply(" \t" + std::string(message)) == automatic, "leading blanks do not count");
        Require(IsAutomatedReply("<font face=\"Arial\">" + std::string(message)) == automatic, "a leading tag does not count");
        Require(IsAutomatedReply(Shouted(message)) == automatic, "letter case does not count");
        if (automatic)
            Require(Shouted(message).find("THIS IS AN AUTOMATED MESSAGE") != npos, "an automatic reply holds the opening");
    }
    Require(IsAutomatedReply(std::string(kAwayReplyPrefix) + said), "our own reply is known, whatever the reason");
    Require(IsAutomatedReply("<b>" + Shouted(kAwayReplyPrefix) + said + "</b>"), "another copy's reply in markup is known");
    return 0;
}
