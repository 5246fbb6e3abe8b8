#include "fault/actors/RoomActor.h"

#include <algorithm>
#include <cctype>

#include "fault/FaultTexts.h"
#include "host/ChatLine.h"
#include "idlers/Form7.h"

namespace gi::testing::fault {

void RoomActor::Say(const std::string& name, const std::string& text) {
    const auto& rooms = host_.Rooms();
    if (rooms.empty()) return;
    platform::Hwnd room = rooms.front().window;
    for (platform::Hwnd w : host_.Documents())
        if (std::any_of(rooms.begin(), rooms.end(), [w](const auto& r) { return r.window == w; })) {
            room = w;
            break;
        }
    if (!front_ && s_.rng.Chance(15)) room = s_.rng.Pick(rooms).window;
    // The host's windows never hold a NUL: what others say cannot carry one.
    std::string said = text;
    std::replace(said.begin(), said.end(), '\0', ' ');
    std::string head = said.substr(0, 5);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    if (head == "/msg ") ++messagesLeft_;
    host_.Host().Say(room, name, said);
}

std::uint64_t RoomActor::Confirmations() const {
    // Only the program writes lines under the user's name; others' lines may say anything.
    std::uint64_t n = 0;
    for (const auto* host : host_.AllHosts())
        for (const std::string& line : host->UserLines())
            if (line.find(" your message was added") != std::string::npos) ++n;
    return n;
}

std::vector<Act> RoomActor::Acts() {
    std::vector<Act> acts;
    if (!host_.Up() || host_.Rooms().empty()) return acts;
    auto& rng = s_.rng;
    acts.push_back({12, "someone says a line", [this, &rng] { Say(ScreenName(rng), OrdinaryText(rng)); }});
    acts.push_back({6, "someone leaves a /msg", [this, &rng] { Say(ScreenName(rng), (rng.Chance(80) ? "/msg " : "/MSG ") + AnyText(rng)); }});
    acts.push_back({4, "someone says a hostile line", [this, &rng] {
                        const std::string name = ScreenName(rng);
                        const std::string text = HostileText(rng);
                        s_.Trace("  " + Shorten(name) + ": " + Shorten(text));
                        Say(name, text);
                    }});
    acts.push_back({3, "someone answers the request", [this, &rng] { Say(ScreenName(rng), s_.program->Request().Text2.Text()); }});
    acts.push_back({1, "a flood", [this, &rng] {
                        const auto n = rng.Between(10, 200);
                        s_.Trace("  of " + std::to_string(n) + " lines");
                        for (std::int64_t i = 0; i < n; ++i)
                            Say(ScreenName(rng), rng.Chance(30) ? "/msg flood " + std::to_string(i) : AnyText(rng));
                    }});
    if (!s_.floods) return acts;
    acts.push_back({3, "one person floods", [this, &rng] {
                        const std::string name = ScreenName(rng);
                        const auto n = rng.Between(10, 200);
                        s_.Trace("  " + Shorten(name) + ", " + std::to_string(n) + " \"/msg\" lines");
                        for (std::int64_t i = 0; i < n; ++i) Say(name, "/msg flood " + std::to_string(i));
                    }});
    acts.push_back({6, "another copy of the program answers", [this, &rng] {
                        // What another copy says when it answers a request: its ornaments first.
                        const std::string name = ScreenName(rng);
                        Say(name, host::StyledChatLine(host::HeadingBody("Gryv\xC3\xABl Requester Idle")));
                        Say(name, host::StyledChatLine(host::FollowBody(ScreenName(rng) + " ,Will you send it over?")));
                    }});
    return acts;
}

}  // namespace gi::testing::fault
