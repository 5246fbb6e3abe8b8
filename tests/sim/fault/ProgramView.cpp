#include "fault/ProgramView.h"

#include "away/AwaySession.h"

namespace gi::testing::fault::view {

bool AfkStartedByItself(app::Program& program) { return program.Away().StartedByItself(); }

int AfkMinutes(app::Program& program) { return program.Away().AwayMinutes(); }

bool AfkScanning(app::Program& program) { return program.Away().Scanning(); }

bool AfkReplying(app::Program& program) { return program.Away().Replying(); }

void WatchAfkLines(app::Program& program, std::function<void(const std::string& name, const std::string& said)> seen) {
    auto& scanner = program.Away().RoomScanner();
    // The present handler is copied into the new one before being replaced, so watching twice
    // keeps both listeners, the later one hearing first.
    scanner.on_chat_msg = [seen = std::move(seen), inner = scanner.on_chat_msg](const std::string& name,
                                                                                const std::string& said) {
        seen(name, said);
        inner(name, said);
    };
}

}  // namespace gi::testing::fault::view
