#include "hostkit/ConversationWatcher.h"

namespace gi::hostkit {

bool ConversationWatcher::LookDue() {
    changesRead_ = windows_.WindowChanges();
    readAt_ = loop_.Now();
    return !(quiet_ && changesRead_ == changesWhenQuiet_ && readAt_ < nextSafetyLook_);
}

void ConversationWatcher::FoundNothing(bool passedOver) {
    quiet_ = true;
    changesWhenQuiet_ = changesRead_;
    nextSafetyLook_ = readAt_ + (passedOver ? kPassedOverLook : kSafetyLook);
}

}  // namespace gi::hostkit
