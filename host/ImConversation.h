#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/WindowSystem.h"

namespace gi::host {

// The conversation of an instant-message window is its first rich-text box. The host writes
// each message there as a line "<screen name>:" TAB "<text>", as in the chat room; a message
// of several lines goes on in lines without that form.
platform::Hwnd ConversationBox(platform::WindowSystem& ws, platform::Hwnd im);
// The box the user's reply is typed into: its second rich-text box.
platform::Hwnd ReplyBox(platform::WindowSystem& ws, platform::Hwnd im);

// The texts of the messages in a conversation that the user did not write, oldest first: every
// line of the "<screen name>:" TAB form whose screen name is not `userHandle`. Screen names
// are compared as the host compares them, without regard to case or blanks. Lines without that
// form (the host's notices, the further lines of a long message) are passed over. With
// `lastIsUsers`, also whether the last message of that form is the user's own (an away reply,
// or the person writing at the window): the other side has said nothing since. With
// `repliedSince`, whether an automatic away reply of the user's own comes after the other side's
// last message (after every line, when they said nothing yet): the conversation was answered and
// nothing came since, whatever the person wrote after the reply.
std::vector<std::string> IncomingMessages(std::string_view conversation, std::string_view userHandle,
                                          bool* lastIsUsers = nullptr, bool* repliedSince = nullptr);

// Reads the conversation of `im` (one WM_GETTEXT) and gives its incoming messages; none when
// there is no window, or the window answers but has no conversation box.
platform::HostReply<std::vector<std::string>> ReadIncomingMessages(platform::WindowSystem& ws, platform::Hwnd im,
                                                        std::string_view userHandle, bool* lastIsUsers = nullptr,
                                                        bool* repliedSince = nullptr);

// A screen name as the host tells names apart: letters in any case, blanks not counted. Two
// names are the same person's when their keys are equal.
std::string ScreenNameKey(std::string_view name);

// The text every automatic away reply of this program begins with; the reason follows it
// directly. IsAutomatedReply knows it, and other copies' replies, by its opening.
inline constexpr std::string_view kAwayReplyPrefix =
    "This is an Automated Message, I am currently away from the keyboard. Reason: ";

// True when a message is an automatic away reply, ours or another copy's: after any leading
// blanks and markup tags (a host may wrap a message in font tags), it begins with
// "This is an Automated Message", in any letter case. Answering one would start two away users'
// machines answering each other for ever.
bool IsAutomatedReply(std::string_view message);

}  // namespace gi::host
