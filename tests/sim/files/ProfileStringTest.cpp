#include <gtest/gtest.h>

#include "files/ProfileString.h"
#include "host/sim/SimWorld.h"

using namespace gi;
using host::sim::SimWorld;

TEST(ReadProfileString, ReadsThroughTheFixedBufferAndLowerCasedKey) {
    struct Case {
        const char* name;
        const char* file;
        const char* key;
        std::string expect;
    } cases[] = {
        {"absent file", nullptr, "what", ""},
        {"absent section", "[other]\r\nwhat=x\r\n", "what", ""},
        {"absent key", "[what]\r\nother=x\r\n", "what", ""},
        {"key asked as What", "[what]\r\nwhat=Ann\r\n", "What", "Ann"},
        {"key stored as WHAT", "[What]\r\nWHAT=Ann\r\n", "what", "Ann"},
        {"blanks around =", "[what]\r\n  what  =  Ann Lee  \r\n", "what", "Ann Lee"},
        {"quoted value", "[what]\r\nwhat=\"Ann\"\r\n", "what", "Ann"},
        {"first duplicate wins", "[what]\r\nwhat=one\r\nwhat=two\r\n", "what", "one"},
        {"empty value", "[what]\r\nwhat=\r\n", "what", ""},
        {"long value cut to 749", nullptr, "what", std::string(749, 'v')},
    };
    for (const auto& c : cases) {
        SimWorld w;
        if (c.file) w.profile.SetFile("C:\\Windows\\Win.ini", c.file);
        if (std::string(c.name) == "long value cut to 749")
            w.profile.SetFile("C:\\Windows\\Win.ini", "[what]\r\nwhat=" + std::string(2000, 'v') + "\r\n");
        EXPECT_EQ(files::ReadProfileString(w.profile, w.desktop.Codec(), "what", c.key, files::kProfileFile), c.expect)
            << c.name;
    }
}

TEST(UserHandle, WrittenThenReadAfreshEveryTime) {
    SimWorld w;
    EXPECT_EQ(files::ReadUserHandle(w.profile, w.desktop.Codec()), "");
    files::WriteUserHandle(w.profile, w.desktop.Codec(), "Zoë");
    EXPECT_EQ(w.profile.File("c:\\windows\\win.ini"), "[what]\r\nwhat=Zo\xEB\r\n");
    EXPECT_EQ(files::ReadUserHandle(w.profile, w.desktop.Codec()), "Zoë");
    files::WriteUserHandle(w.profile, w.desktop.Codec(), "Bob");
    EXPECT_EQ(files::ReadUserHandle(w.profile, w.desktop.Codec()), "Bob");
}

TEST(UserHandle, AnUnwritableProfileKeepsWhatItHeld) {
    SimWorld w;
    EXPECT_TRUE(files::WriteUserHandle(w.profile, w.desktop.Codec(), "Ann").ok);
    w.profile.SetReadOnly(files::kProfileFile);
    const auto refused = files::WriteUserHandle(w.profile, w.desktop.Codec(), "Bob");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.reason, "Access is denied.");
    EXPECT_EQ(files::ReadUserHandle(w.profile, w.desktop.Codec()), "Ann");
}
