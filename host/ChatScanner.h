#pragma once
#include <functional>
#include <string>

#include "host/TranscriptWatcher.h"

namespace gi::host {

// The chat-scanner contract: between StartScan and StopScan, on_chat_msg is raised on the
// user-interface thread once for each chat line that reaches the open room, in order, with the
// sender's screen name and the text without the sender. The user's own lines are reported like
// everyone else's. Each window holds its own scanner; all of them share the program's one
// TranscriptWatcher, which must outlive them.
class ChatScanner {
public:
    using ChatMsgHandler = std::function<void(const std::string& Screen_Name, const std::string& What_Said)>;

    explicit ChatScanner(TranscriptWatcher& watcher) : watcher_(watcher) {}
    ~ChatScanner() { StopScan(); }
    ChatScanner(const ChatScanner&) = delete;
    ChatScanner& operator=(const ChatScanner&) = delete;

    // Lines from now on are reported; lines already in the room are not. Starting again while
    // scanning changes nothing.
    void StartScan();
    // No line is reported from now on, not even one found before.
    void StopScan();
    bool Scanning() const { return listening_; }

    ChatMsgHandler on_chat_msg;

private:
    TranscriptWatcher& watcher_;
    TranscriptWatcher::ListenerId id_ = 0;
    bool listening_ = false;
};

}  // namespace gi::host
