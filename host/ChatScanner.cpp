#include "host/ChatScanner.h"

namespace gi::host {

void ChatScanner::StartScan() {
    if (listening_) return;
    listening_ = true;
    id_ = watcher_.Listen([this](const std::string& name, const std::string& said) {
        // Copied first: the handler may replace itself while it runs.
        if (auto handler = on_chat_msg) handler(name, said);
    });
}

void ChatScanner::StopScan() {
    if (!listening_) return;
    listening_ = false;
    watcher_.Forget(id_);
}

}  // namespace gi::host
