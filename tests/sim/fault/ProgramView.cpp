#include "ProgramView.h"

#include "afk/Form3.h"

namespace gi::testing::fault::view {

bool AfkStartedByItself(app::Program& program) { return program.Afk().Away().StartedByItself(); }

int AfkMinutes(app::Program& program) { return program.Afk().Away().Minutes(); }

bool AfkScanning(app::Program& program) { return program.Afk().Chat1.Scanning(); }

bool AfkReplying(app::Program& program) { return program.Afk().Replying(); }

void WatchAfkLines(app::Program& program, std::function<void(const std::string& name, const std::string& said)> seen) {
    auto& afk = program.Afk();
    afk.Chat1.on_chat_msg = [seen = std::move(seen), inner = afk.Chat1.on_chat_msg](const std::string& name,
                                                                                    const std::string& said) {
        seen(name, said);
        inner(name, said);
    };
}

}  // namespace gi::testing::fault::view
