#include "fault/actors/HostActor.h"

#include <algorithm>

#include "fault/FaultTexts.h"

namespace gi::testing::fault {

using platform::Hwnd;
using platform::kNoWindow;
using platform::Millis;
using host::sim::SimHost;

namespace {
// The host's windows never hold a NUL: what others say cannot carry one.
std::string NoNul(std::string text) {
    std::replace(text.begin(), text.end(), '\0', ' ');
    return text;
}
}  // namespace

HostActor::HostActor(Stage& stage, ConversationChecker& conversations)
    : s_(stage), conversations_(conversations), host_(&stage.world.host) {
    host_->OnImReply([this](const host::sim::ImReply& reply) { conversations_.OnReply(reply); });
}

void HostActor::OpenLobby() { rooms_.push_back(host_->OpenChatRoom("Lobby")); }

void HostActor::StartAgain() {
    restarted_.push_back(std::make_unique<SimHost>(s_.world.desktop, "Ann"));
    host_ = restarted_.back().get();
    host_->OnImReply([this](const host::sim::ImReply& reply) { conversations_.OnReply(reply); });
    up_ = true;
    rooms_.push_back(host_->OpenChatRoom("Lobby " + std::to_string(restarted_.size())));
    ++s_.result.hostRestarts;
}

void HostActor::Heal() {
    auto& d = s_.world.desktop;
    armed_ = nullptr;
    if (!up_) StartAgain();
    // A hang begun before the heal would go on past it: the healed host answers from now.
    d.Wake(host_->Frame());
    host_->SetComposerIcons(9);
    host_->SetComposerOpenDelay(0);
    host_->SetComposerSendDelay(0);
    host_->SetSendOutcome(SimHost::SendOutcome::CloseComposer);
    if (const Hwnd box = host_->CurrentMessageBox()) d.Destroy(box);
    for (auto* list : {&modals_, &uploads_})
        for (const Hwnd w : *list) d.Destroy(w);
    Prune();
    if (rooms_.empty()) OpenLobby();
    d.BringToFront(rooms_.front().window);
}

std::vector<const SimHost*> HostActor::AllHosts() const {
    std::vector<const SimHost*> hosts{&s_.world.host};
    for (const auto& h : restarted_) hosts.push_back(h.get());
    return hosts;
}

void HostActor::Prune() {
    auto& d = s_.world.desktop;
    std::erase_if(rooms_, [&](const SimHost::Room& room) { return !d.Exists(room.window); });
    for (auto* list : {&documents_, &modals_, &uploads_, &building_})
        std::erase_if(*list, [&](Hwnd w) { return !d.Exists(w); });
}

std::vector<Hwnd> HostActor::Documents() const {
    if (!up_) return {};
    return s_.world.desktop.ChildrenOf(host_->Area());
}

void HostActor::BetweenCalls(const char* callName) {
    if (!armed_ || --armedIn_ != 0) return;
    auto change = std::move(armed_);
    armed_ = nullptr;
    ++s_.result.betweenCalls;
    s_.Trace("between two calls (before " + std::string(callName) + "): " + armedWhat_);
    change();
}

void HostActor::DeliverIm(const std::string& from, const std::string& text) {
    const Hwnd open = host_->ConversationWith(from);
    if (open != kNoWindow && std::find(building_.begin(), building_.end(), open) != building_.end()) return;
    const auto im = host_->DeliverInstantMessage(from, text);
    conversations_.Delivered(im.window, from, StartsWith(text, "This is an Automated Message"));
}

void HostActor::Arm(std::vector<Hwnd> docs, std::vector<Hwnd> ims) {
    auto& d = s_.world.desktop;
    auto& rng = s_.rng;
    armedIn_ = rng.Between(1, 40);
    switch (rng.Below(5)) {
        case 0:
            if (ims.empty()) return;
            armedWhat_ = "a conversation closed by hand";
            armed_ = [&d, w = rng.Pick(ims)] { d.Destroy(w); };
            break;
        case 1:
            if (rooms_.empty()) return;
            armedWhat_ = "a room closed";
            armed_ = [&d, w = rng.Pick(rooms_).window] { d.Destroy(w); };
            break;
        case 2:
            if (docs.empty()) return;
            armedWhat_ = "a window brought forward";
            armed_ = [&d, w = rng.Pick(docs)] { d.BringToFront(w); };
            break;
        case 3:
            armedWhat_ = "a composer closed";
            armed_ = [this, &d] {
                if (up_) d.Destroy(host_->CurrentComposer());
            };
            break;
        default:
            armedWhat_ = "an instant message arrives";
            armed_ = [this] {
                if (up_) DeliverIm("Quick", "between two calls");
            };
            break;
    }
}

std::vector<Act> HostActor::Acts() {
    std::vector<Act> acts;
    auto& d = s_.world.desktop;
    auto& rng = s_.rng;
    // The platform's reading of the person's last input fails now and then, host up or down.
    if (s_.input.Failing()) acts.push_back({8, "the desktop can say the last input again", [this] { s_.input.SetFailing(false); }});
    else acts.push_back({1, "the desktop cannot say the last input", [this] { s_.input.SetFailing(true); }});
    if (!up_) {
        acts.push_back({1, "starts again", [this] { StartAgain(); }});
        acts.push_back({1, "stays down", [] {}});
        return acts;
    }
    const auto docs = Documents();
    acts.push_back({4, "opens a room", [this, &rng] {
                        if (rooms_.size() < 4) rooms_.push_back(host_->OpenChatRoom("Room " + std::to_string(rng.Below(100))));
                    }});
    if (!rooms_.empty()) acts.push_back({3, "closes a room", [this, &d, &rng] { d.Destroy(rng.Pick(rooms_).window); }});
    if (!docs.empty()) acts.push_back({6, "brings a window forward", [&d, &rng, docs] { d.BringToFront(rng.Pick(docs)); }});
    acts.push_back({2, "opens a document", [this] { documents_.push_back(host_->OpenDocument("News")); }});
    if (!documents_.empty()) acts.push_back({2, "closes a document", [this, &d, &rng] { d.Destroy(rng.Pick(documents_)); }});
    acts.push_back({10, "an instant message", [this, &rng] {
                        const std::string from = ScreenName(rng);
                        s_.Trace("  from " + Shorten(from));
                        DeliverIm(from, NoNul(AnyText(rng)));
                    }});
    acts.push_back({2, "an automatic away reply", [this, &rng] {
                        DeliverIm(ScreenName(rng), "This is an Automated Message, I am currently away. Reason: lunch");
                    }});
    acts.push_back({1, "a conversation window with too few icons", [this, &rng] {
                        const auto im = host_->ReceiveInstantMessage(rng.Chance(50) ? "Odd" : "Odd2", "hi", "",
                                                                     static_cast<int>(rng.Between(0, 8)));
                        conversations_.Opened(im.window, "Odd", 1);
                    }});
    acts.push_back({1, "a conversation window with a leading mark", [this, &rng] {
                        const auto im = host_->ReceiveInstantMessage("Lead", "hi", rng.Chance(50) ? " *" : ">>>");
                        conversations_.Opened(im.window, "Lead", 1);
                    }});
    acts.push_back({4, "begins building a conversation window", [this, &rng] {
                        const std::string from = ScreenName(rng);
                        if (host_->ConversationWith(from) != kNoWindow) return;
                        const std::string text = rng.Chance(80) ? NoNul(AnyText(rng)) : std::string();
                        const auto im = host_->BeginInstantMessage(from, text);
                        building_.push_back(im.window);
                        conversations_.Opened(im.window, from, text.empty() ? 0 : 1);
                    }});
    if (!building_.empty())
        acts.push_back({12, "builds on a conversation window", [this, &rng] {
                            const Hwnd w = rng.Pick(building_);
                            if (host_->BuildInstantMessage(w)) std::erase(building_, w);
                        }});
    std::vector<Hwnd> ims;
    for (Hwnd w : docs)
        if (conversations_.Known(w)) ims.push_back(w);
    if (!ims.empty()) {
        acts.push_back({4, "a conversation closed by hand", [&d, &rng, ims] { d.Destroy(rng.Pick(ims)); }});
        acts.push_back({4, "another message in an open conversation", [this, &rng, ims] {
                            const Hwnd w = rng.Pick(ims);
                            if (std::find(building_.begin(), building_.end(), w) != building_.end()) return;
                            DeliverIm(conversations_.From(w), NoNul(AnyText(rng)));
                        }});
    }
    acts.push_back({2, "changes how composers behave", [this, &rng] {
                        host_->SetComposerIcons(rng.Chance(80) ? 9 : static_cast<int>(rng.Between(0, 8)));
                        const auto open = rng.Below(10);
                        host_->SetComposerOpenDelay(open < 6 ? 0 : open < 9 ? rng.Between(10, 5'000) : rng.Between(31'000, 60'000));
                        const auto send = rng.Below(10);
                        host_->SetComposerSendDelay(send < 7 ? 0 : send < 9 ? rng.Between(10, 5'000) : rng.Between(31'000, 60'000));
                        host_->SetSendOutcome(rng.Chance(70) ? SimHost::SendOutcome::CloseComposer : SimHost::SendOutcome::ShowMessageBox);
                    }});
    if (const Hwnd composer = host_->CurrentComposer())
        acts.push_back({2, "a composer closed by hand", [&d, composer] { d.Destroy(composer); }});
    acts.push_back({1, "shows its message box", [this] { host_->ShowMessageBox(); }});
    if (const Hwnd box = host_->CurrentMessageBox()) acts.push_back({2, "its box dismissed by hand", [&d, box] { d.Destroy(box); }});
    acts.push_back({2, "opens a modal window", [this, &rng] { modals_.push_back(host_->OpenModal(static_cast<int>(rng.Between(0, 3)))); }});
    if (!modals_.empty()) acts.push_back({2, "closes a modal window", [this, &d, &rng] { d.Destroy(rng.Pick(modals_)); }});
    acts.push_back({1, "opens an upload window", [this, &rng] { uploads_.push_back(host_->OpenUploadWindow(rng.Chance(70))); }});
    if (!uploads_.empty()) acts.push_back({1, "closes an upload window", [this, &d, &rng] { d.Destroy(rng.Pick(uploads_)); }});
    acts.push_back({2, "hangs", [this, &d, &rng] {
                        const Millis hang = rng.Chance(90) ? rng.Between(200, 15'000) : rng.Between(30'000, 90'000);
                        s_.Trace("  for " + std::to_string(hang) + " ms");
                        ++s_.result.hangs;
                        d.Hang(host_->Frame(), hang);
                    }});
    acts.push_back({1, "exits", [this, &d] {
                        d.Destroy(host_->Frame());
                        up_ = false;
                    }});
    acts.push_back({1, "trims its transcripts", [this, &rng] {
                        host_->SetTranscriptLimit(rng.Chance(50) ? 0 : static_cast<std::size_t>(rng.Between(20, 400)));
                    }});
    // Something the host does between two calls of the program, a few calls from now.
    if (!armed_) acts.push_back({8, "arms a change between two calls", [this, docs, ims] { Arm(docs, ims); }});
    return acts;
}

}  // namespace gi::testing::fault
