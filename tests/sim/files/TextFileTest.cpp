#include <gtest/gtest.h>

#include "files/TextFile.h"
#include "host/WindowText.h"
#include "host/sim/SimWorld.h"

using namespace gi;
using host::sim::SimWorld;

TEST(SaveTextToFile, WritesTheTextAndAFinalLineBreakInTheAnsiCodePage) {
    SimWorld w;
    EXPECT_TRUE(files::SaveTextToFile(w.files, w.desktop.Codec(), "", "empty.txt").ok);
    EXPECT_EQ(w.files.Read("empty.txt"), "\r\n");
    EXPECT_TRUE(files::SaveTextToFile(w.files, w.desktop.Codec(), "\r\nZoë:\thi", "log.txt").ok);
    EXPECT_EQ(w.files.Read("log.txt"), "\r\nZo\xEB:\thi\r\n");
    EXPECT_TRUE(files::SaveTextToFile(w.files, w.desktop.Codec(), "new", "log.txt").ok);
    EXPECT_EQ(w.files.Read("log.txt"), "new\r\n");
}

TEST(SaveTextToFile, AFailureIsReportedAndKeepsTheOldFile) {
    SimWorld w;
    w.files.SetFile("keep.txt", "old");
    w.files.SetReadOnly("keep.txt");
    const auto readOnly = files::SaveTextToFile(w.files, w.desktop.Codec(), "new", "keep.txt");
    EXPECT_FALSE(readOnly.ok);
    EXPECT_FALSE(readOnly.reason.empty());
    EXPECT_EQ(w.files.Read("keep.txt"), "old");

    EXPECT_FALSE(files::SaveTextToFile(w.files, w.desktop.Codec(), "x", "no\\such\\folder\\a.txt").ok);
    EXPECT_FALSE(files::SaveTextToFile(w.files, w.desktop.Codec(), "x", "").ok);
}

TEST(WindowText, CaptionAndClose) {
    SimWorld w;
    const auto doc = w.host.OpenDocument("Instant Message From: Zoë");
    EXPECT_EQ(host::GetWindowCaption(w.desktop, w.desktop.Codec(), doc), "Instant Message From: Zoë");
    EXPECT_EQ(host::GetWindowCaption(w.desktop, w.desktop.Codec(), 0), "");
    host::CloseWindow(w.desktop, doc);
    EXPECT_TRUE(w.desktop.Exists(doc));  // posted: it closes when events are processed
    w.loop.DoEvents();
    EXPECT_FALSE(w.desktop.Exists(doc));
    host::CloseWindow(w.desktop, doc);  // a window that is gone: nothing happens
    host::CloseWindow(w.desktop, 0);
    w.loop.DoEvents();
}
