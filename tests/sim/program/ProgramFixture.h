#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Program.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/headless/HeadlessBackend.h"
#include "files/ProfileString.h"
#include "host/sim/SimWorld.h"
#include "shell/Form1.h"
#include "shell/Form2.h"
#include "shell/FrmSplash.h"

namespace gi::testing {

// The whole program on the simulated desktop, with a chat room "Lobby" open in the host, driven
// as a person would: clicks on hot areas, typed text, answers to boxes, and a virtual clock. A
// test that needs more than one (a table of fresh starts, two users) makes them; a second one
// may share the first one's clock, so the two programs run on one time line.
struct SimProgram {
    explicit SimProgram(std::string screenName = "Ann") : world(std::move(screenName)) {}
    SimProgram(SimProgram& shared, std::string screenName) : world(shared.world, std::move(screenName)) {}
    SimProgram(const SimProgram&) = delete;
    SimProgram& operator=(const SimProgram&) = delete;

    host::sim::SimWorld world;
    forms::headless::HeadlessBackend forms{world.desktop, world.loop};
    app::Program program{world.platform, forms};
    host::sim::SimHost::Room room = world.host.OpenChatRoom("Lobby");

    void StoreHandle(const std::string& handle) {
        files::WriteUserHandle(world.profile, world.desktop.Codec(), handle);
    }
    std::string StoredHandle() { return files::ReadUserHandle(world.profile, world.desktop.Codec()); }

    // A later start: `handle` is stored, the splash is dismissed, and the clock stands past the
    // announcement's second, on a whole second, so one-second pauses last exactly 1 s.
    void StartToWelcome(const std::string& handle) {
        StoreHandle(handle);
        program.Start();
        program.Splash().KeyPress();
        world.loop.Advance(1000);
    }
    // Chooses `item` of the menu that the welcome window's `area` pops up.
    void ChooseFrom(const forms::Label& area, const std::string& item) {
        forms.ChooseInPopup(item);
        Click(program.Welcome(), area);
    }
    void ChooseIdleOption(const std::string& item) { ChooseFrom(program.Welcome().Label3, item); }
    void ChooseMiscOption(const std::string& item) { ChooseFrom(program.Welcome().Label4, item); }

    static void Click(forms::Form& form, const forms::Label& label) {
        const auto& b = label.Bounds();
        form.MouseDown(forms::MouseButton::kLeft, b.left + b.width / 2, b.top + b.height / 2);
        form.MouseUp(forms::MouseButton::kLeft, b.left + b.width / 2, b.top + b.height / 2);
    }
    static void Hover(forms::Form& form, const forms::Label& label) {
        const auto& b = label.Bounds();
        form.MouseMove(b.left + b.width / 2, b.top + b.height / 2);
    }

    // The lines the user's side sent into the room since the last call, each as
    // "<ms since `since`> <line>" with the font tag dropped for readability.
    std::vector<std::string> SentSince(platform::Millis since) {
        std::vector<std::string> out;
        const std::string prefix = world.host.ScreenName() + ":\t<font face=\"Arial Narrow\"";
        for (const auto& l : world.host.Lines()) {
            if (l.time < since) continue;
            std::string text = world.desktop.Codec().FromAnsi(l.ansi);
            if (text.rfind(prefix, 0) == 0) text = text.substr(prefix.size());
            out.push_back(std::to_string(l.time - since) + " " + text);
        }
        return out;
    }
    std::vector<std::string> Sent() { return SentSince(0); }
    // The exact bytes of every line in the room, as the host holds them.
    std::vector<std::string> RawLines() {
        std::vector<std::string> out;
        for (const auto& l : world.host.Lines()) out.push_back(l.ansi);
        return out;
    }
};

// One program per test, its names in the test's scope.
class ProgramFixture : public ::testing::Test, public SimProgram {};

// One user's machine, its files and host kept while the program is ended and started again: a
// new run, or the last one gone without a word, as a kill leaves it.
struct Machine {
    host::sim::SimWorld world{"Ann"};
    host::sim::SimHost::Room room = world.host.OpenChatRoom("Lobby");
    std::unique_ptr<forms::headless::HeadlessBackend> forms;
    std::unique_ptr<app::Program> program;

    Machine() { files::WriteUserHandle(world.profile, world.desktop.Codec(), "Ann"); }
    ~Machine() { program.reset(); }
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // A new run of the program on the same machine, up to its welcome window.
    app::Program& Launch() {
        program.reset();
        forms = std::make_unique<forms::headless::HeadlessBackend>(world.desktop, world.loop);
        program = std::make_unique<app::Program>(world.platform, *forms);
        program->Start();
        program->Splash().KeyPress();
        world.loop.Advance(1000);
        return *program;
    }
};

}  // namespace gi::testing
