#include <gtest/gtest.h>

#include "program/ProgramFixture.h"
#include "idlers/Form5.h"
#include "shell/Form1.h"
#include "shell/Form2.h"
#include "shell/FrmSplash.h"

using namespace gi;
using gi::testing::ProgramFixture;

// The commands of the two menus that act on the host directly, chosen as a person would.
class HostCommands : public ProgramFixture {
protected:
    void SetUp() override { StartToWelcome("Bob"); }
    void Choose(const forms::Label& area, const std::string& item) { ChooseFrom(area, item); }
    void Idle(const std::string& item) { Choose(program.Welcome().Label3, item); }
    void Misc(const std::string& item) { Choose(program.Welcome().Label4, item); }
};

TEST_F(HostCommands, NoScrollClicksTheModalWindowsFirstIconOnceAMinute) {
    const auto modal = world.host.OpenModal(3);
    const auto first = world.desktop.ChildrenOf(modal).front();
    Idle("MNU_Noscroll");
    EXPECT_EQ(program.Menus().MNU_Noscroll().Caption(), "No scroll Idle   [Stop]");
    world.loop.Advance(59999);
    EXPECT_TRUE(world.host.PressedIcons().empty());  // the first click comes a minute later
    world.loop.Advance(1);
    EXPECT_EQ(world.host.PressedIcons(), std::vector<platform::Hwnd>{first});
    world.loop.Advance(60000);
    EXPECT_EQ(world.host.PressedIcons().size(), 2u);
    EXPECT_EQ(Sent().size(), 2u);  // no chat text: only the start announcement

    Idle("MNU_Noscroll");  // off
    world.loop.Advance(180000);
    EXPECT_EQ(world.host.PressedIcons().size(), 2u);
}

TEST_F(HostCommands, SwitchingNoScrollOffAndOnRestartsTheWait) {
    world.host.OpenModal(1);
    Idle("MNU_Noscroll");
    world.loop.Advance(40000);
    Idle("MNU_Noscroll");
    Idle("MNU_Noscroll");
    world.loop.Advance(59999);
    EXPECT_TRUE(world.host.PressedIcons().empty());
    world.loop.Advance(1);
    EXPECT_EQ(world.host.PressedIcons().size(), 1u);
}

TEST_F(HostCommands, NoScrollGoesOnWhileAFeatureWindowIsOpenAndWithoutAModalWindow) {
    Idle("MNU_Noscroll");
    world.loop.Advance(60000);  // no modal window: nothing to press, nothing breaks
    EXPECT_TRUE(world.host.PressedIcons().empty());
    Idle("mnu_regular");
    EXPECT_FALSE(program.Welcome().Visible());
    world.host.OpenModal(1);
    world.loop.Advance(60000);
    EXPECT_EQ(world.host.PressedIcons().size(), 1u);
}

TEST_F(HostCommands, UpchatSwitchesTheFrameAndTheUploadWindow) {
    const auto upload = world.host.OpenUploadWindow(true);
    ASSERT_TRUE(world.desktop.EnableWindow(world.host.Frame(), false).Answered());  // the host blocks its frame during an upload
    Misc("mnu_upchat");
    EXPECT_TRUE(world.desktop.IsEnabled(world.host.Frame()));
    EXPECT_FALSE(world.desktop.IsEnabled(upload));
    Misc("mnu_unupchat");
    EXPECT_FALSE(world.desktop.IsEnabled(world.host.Frame()));
    EXPECT_TRUE(world.desktop.IsEnabled(upload));
}

TEST_F(HostCommands, ImsOffAndOnReachTheReservedNames) {
    Misc("Mnu_Imsoff");
    EXPECT_FALSE(world.host.IncomingImsOn());
    Misc("MNU_Imson");
    EXPECT_TRUE(world.host.IncomingImsOn());
    const auto& sent = world.host.SentInstantMessages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].to, "$IM_OFF");
    EXPECT_EQ(sent[0].ansi, "=)");
    EXPECT_EQ(sent[1].to, "$IM_ON");
    EXPECT_EQ(world.host.Keywords(), (std::vector<std::string>{"aol://9293:$IM_OFF", "aol://9293:$IM_ON"}));
}
