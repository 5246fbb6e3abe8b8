#include "fault/checkers/PaceChecker.h"

#include <algorithm>

#include "away/RoomWay.h"
#include "host/ChatLine.h"

namespace gi::testing::fault {

namespace {

// Enough to hold any window where the bound could break: past kBurst + its seconds, it holds.
constexpr std::size_t kKept = 128;

}  // namespace

void PaceChecker::Look() {
    if (!s_.Live()) return;
    for (const auto* host : host_.AllHosts()) {
        auto& seen = seen_[host];
        const auto& lines = host->Lines();
        const std::string prefix = s_.world.desktop.Codec().ToAnsi(host->ScreenName()) + ":\t" + std::string(host::kFontTag);
        for (; seen < lines.size() && s_.result.ok; ++seen) {
            if (lines[seen].ansi.compare(0, prefix.size(), prefix) != 0) continue;
            const platform::Millis t = lines[seen].time;
            sent_.insert(std::upper_bound(sent_.begin(), sent_.end(), t), t);
            if (sent_.size() > kKept) sent_.pop_front();
            s_.Counted();
            // Every window that ends at this line: from each earlier line to it.
            const std::size_t last = std::upper_bound(sent_.begin(), sent_.end(), t) - sent_.begin();
            for (std::size_t from = 0; from < last; ++from) {
                const platform::Millis span = t - sent_[from];
                const std::size_t count = last - from;
                if (span < away::RoomWay::kRefill) mostInASecond_ = std::max(mostInASecond_, count);
                const auto bound = static_cast<std::size_t>(away::RoomWay::kBurst + span / away::RoomWay::kRefill);
                if (count > bound)
                    return s_.Fail(std::to_string(count) + " of the program's lines went into the room within " +
                                   std::to_string(span) + " ms: the pace allows " + std::to_string(bound));
            }
        }
    }
}

void PaceChecker::Restarted() {
    for (const auto* host : host_.AllHosts()) seen_[host] = host->Lines().size();
    sent_.clear();
}

}  // namespace gi::testing::fault
