#include "host/ImConversation.h"

#include "host/HostModel.h"
#include "host/TranscriptDiff.h"

namespace gi::host {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string ScreenNameKey(std::string_view name) {
    std::string key;
    for (char c : name)
        if (c != ' ') key.push_back(Lower(c));
    return key;
}

platform::Hwnd ConversationBox(platform::WindowSystem& ws, platform::Hwnd im) {
    if (im == platform::kNoWindow) return platform::kNoWindow;
    return NthChild(ws, im, names::kRichText, names::kConversationBox);
}

platform::Hwnd ReplyBox(platform::WindowSystem& ws, platform::Hwnd im) {
    if (im == platform::kNoWindow) return platform::kNoWindow;
    return NthChild(ws, im, names::kRichText, names::kReplyBox);
}

std::vector<std::string> IncomingMessages(std::string_view conversation, std::string_view userHandle,
                                          bool* lastIsUsers, bool* repliedSince) {
    const std::string user = ScreenNameKey(userHandle);
    std::vector<std::string> incoming;
    if (lastIsUsers) *lastIsUsers = false;
    bool replied = false;
    while (!conversation.empty()) {
        const auto end = conversation.find_first_of("\r\n");
        const std::string_view line = conversation.substr(0, end);
        conversation.remove_prefix(end == std::string_view::npos ? conversation.size() : end + 1);
        const auto message = ParseChatLine(line);
        if (!message) continue;
        const bool users = ScreenNameKey(message->screenName) == user;
        if (!users) incoming.push_back(message->whatSaid);
        if (lastIsUsers) *lastIsUsers = users;
        replied = users ? replied || IsAutomatedReply(message->whatSaid) : false;
    }
    if (repliedSince) *repliedSince = replied;
    return incoming;
}

platform::HostReply<std::vector<std::string>> ReadIncomingMessages(platform::WindowSystem& ws, platform::Hwnd im,
                                                                   std::string_view userHandle, bool* lastIsUsers,
                                                                   bool* repliedSince) {
    using Read = platform::HostReply<std::vector<std::string>>;
    if (im == platform::kNoWindow) return Read::Answer({});
    const platform::Hwnd box = ConversationBox(ws, im);
    // No box to read: the window itself is asked, as a window of a host that stopped answering
    // tells nothing either (it may be one the host was still building when it stopped).
    if (box == platform::kNoWindow) return ws.WindowTextLength(im).Answered() ? Read::Answer({}) : Read::NoAnswer();
    const auto text = ws.ReadWindowText(box);
    if (!text.Answered()) return Read::NoAnswer();
    return Read::Answer(IncomingMessages(*text, userHandle, lastIsUsers, repliedSince));
}

bool IsAutomatedReply(std::string_view message) {
    constexpr std::string_view kOpening = "this is an automated message";
    while (!message.empty()) {
        if (message.front() == ' ' || message.front() == '\t') {
            message.remove_prefix(1);
        } else if (message.front() == '<' && message.find('>') != std::string_view::npos) {
            message.remove_prefix(message.find('>') + 1);
        } else {
            break;
        }
    }
    if (message.size() < kOpening.size()) return false;
    for (std::size_t i = 0; i < kOpening.size(); ++i)
        if (Lower(message[i]) != kOpening[i]) return false;
    return true;
}

}  // namespace gi::host
