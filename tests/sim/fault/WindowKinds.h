#pragma once
#include <string>

#include "platform/sim/SimDesktop.h"

namespace gi::testing::fault {

// What a live window on the simulated desktop is, as the host's window model names it, read
// from the desktop itself (never through the program's calls).
enum class WindowKind {
    kProgramForm,
    kFrame,
    kUploadWindow,
    kKeywordBox,
    kChatInput,        // the second rich-text box of a chat room
    kImWindow,         // a conversation window, whole
    kImUnbuilt,        // a conversation window the host is still building
    kImReply,          // the reply box of a whole conversation window
    kImSendIcon,       // the ninth icon of a whole conversation window
    kComposer,
    kComposerMessage,  // the message box of a whole composer
    kComposerSend,     // the ninth icon of a composer
    kModalIcon,        // the first icon of the front-most top-level modal window
    kHostBoxButton,    // the button of the host's "America Online" box
    kOther
};

const char* KindName(WindowKind kind);
WindowKind KindOf(const platform::sim::SimDesktop& desktop, platform::Hwnd window);
// The recipient a composer (or a part of one) is addressed to, in the host's bytes.
std::string ComposerRecipient(const platform::sim::SimDesktop& desktop, platform::Hwnd partOfComposer);

}  // namespace gi::testing::fault
