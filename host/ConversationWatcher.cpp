#include "host/ConversationWatcher.h"

namespace gi::host {

bool ConversationWatcher::LookDue() {
    changesRead_ = windows_.WindowChanges();
    readAt_ = loop_.Now();
    return !(quiet_ && changesRead_ == changesWhenQuiet_ && readAt_ < nextSafetyLook_);
}

void ConversationWatcher::FoundNothing(bool passedOver) {
    // A conversation the host did not let us read is still to be read: no quiet.
    if (hostSilent_) {
        quiet_ = false;
        return;
    }
    quiet_ = true;
    changesWhenQuiet_ = changesRead_;
    nextSafetyLook_ = readAt_ + (passedOver ? kPassedOverLook : kSafetyLook);
}

}  // namespace gi::host
