#include <gtest/gtest.h>

#include <memory>

#include "host/ChatScanner.h"
#include "host/sim/SimWorld.h"

using namespace gi;
using host::ChatScanner;
using host::TranscriptWatcher;
using platform::Millis;
using host::sim::SimWorld;

namespace {

struct Event {
    std::string name;
    std::string said;
    Millis time;
};

// A scanner that writes down what it reports and when.
struct Recorder {
    Recorder(TranscriptWatcher& watcher, platform::EventLoop& loop) : scanner(watcher) {
        scanner.on_chat_msg = [this, &loop](const std::string& name, const std::string& said) {
            events.push_back({name, said, loop.Now()});
        };
    }
    std::vector<std::string> Said() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.name + "|" + e.said);
        return out;
    }
    ChatScanner scanner;
    std::vector<Event> events;
};

using Said = std::vector<std::string>;

// The simulated world with the program's one watcher and a room open.
struct Fixture {
    SimWorld w;
    TranscriptWatcher watcher{w.desktop, w.loop};
    host::sim::SimHost::Room room = w.host.OpenChatRoom("Lobby");
};

}  // namespace

TEST(ChatScanner, ReportsEachNewLineOnceInOrderWithin250ms) {
    Fixture f;
    f.w.host.Say(f.room.window, "Old", "said before the scan");
    Recorder r(f.watcher, f.w.loop);
    r.scanner.StartScan();

    // Lines at awkward moments: mid-poll, back to back, just after a poll, over a refind.
    const Millis gaps[] = {37, 0, 0, 263, 99, 1, 640, 3, 2500, 100};
    for (std::size_t i = 0; i < std::size(gaps); ++i) {
        f.w.loop.Advance(gaps[i]);
        f.w.host.Say(f.room.window, "Bob", "line " + std::to_string(i));
    }
    f.w.loop.Advance(300);

    ASSERT_EQ(r.events.size(), std::size(gaps));
    const auto& lines = f.w.host.Lines();
    for (std::size_t i = 0; i < r.events.size(); ++i) {
        EXPECT_EQ(r.events[i].said, "line " + std::to_string(i));
        const Millis delay = r.events[i].time - lines[i + 1].time;
        EXPECT_GE(delay, 0) << i;
        EXPECT_LE(delay, 250) << i;
    }
}

TEST(ChatScanner, ReportsAwkwardLinesAsTheyStand) {
    Fixture f;
    Recorder r(f.watcher, f.w.loop);
    r.scanner.StartScan();
    auto& d = f.w.desktop;
    const auto say = [&](const std::string& utf8Line) {
        d.SetTextUtf8(f.room.transcript, d.TextUtf8(f.room.transcript) + utf8Line + "\r\n");
    };
    say("Bob:\ttime: 10:30");
    say("Bob:\tcol:\tumns\tand tabs");
    say("Bob:\t/msg Me call me");
    say("*** Ann has entered the room");  // the host's own notice: not a chat line
    say("Bob:\tagain");
    say("Bob:\tagain");
    say("");
    say(":\tnobody");
    say("Me:\tmy own line");
    say("Zoë:\tnaïve café");
    f.w.loop.Advance(250);
    EXPECT_EQ(r.Said(), (Said{"Bob|time: 10:30", "Bob|col:\tumns\tand tabs", "Bob|/msg Me call me", "Bob|again",
                              "Bob|again", "Me|my own line", "Zoë|naïve café"}));
}

TEST(ChatScanner, CopesWithTheHostTrimmingTheTranscript) {
    Fixture f;
    f.w.host.SetTranscriptLimit(3);
    for (int i = 0; i < 3; ++i) f.w.host.Say(f.room.window, "Old", "x" + std::to_string(i));
    Recorder r(f.watcher, f.w.loop);
    r.scanner.StartScan();

    Said expected;
    // One line per look, each trimming one of the same length: the length never changes, so
    // these are caught by the look at the start of the text, made once a second.
    for (int i = 0; i < 4; ++i) {
        f.w.host.Say(f.room.window, "New", "y" + std::to_string(i));
        expected.push_back("New|y" + std::to_string(i));
        f.w.loop.Advance(1200);
    }
    // Two lines between two looks, one a repeat.
    f.w.host.Say(f.room.window, "Ann", "hello");
    f.w.host.Say(f.room.window, "Ann", "hello");
    expected.insert(expected.end(), {"Ann|hello", "Ann|hello"});
    f.w.loop.Advance(150);
    // More lines at once than the host keeps: only what is still there can be told.
    for (int i = 0; i < 6; ++i) f.w.host.Say(f.room.window, "Cy", std::to_string(i));
    expected.insert(expected.end(), {"Cy|3", "Cy|4", "Cy|5"});
    f.w.loop.Advance(150);
    EXPECT_EQ(r.Said(), expected);
}

TEST(ChatScanner, AnEqualLengthTrimIsCaughtWithinASecond) {
    Fixture f;
    f.w.host.SetTranscriptLimit(2);
    f.w.host.Say(f.room.window, "A", "1");
    f.w.host.Say(f.room.window, "A", "2");
    Recorder r(f.watcher, f.w.loop);
    r.scanner.StartScan();
    f.w.loop.Advance(50);
    f.w.host.Say(f.room.window, "A", "3");
    const Millis said = f.w.loop.Now();
    f.w.loop.Advance(TranscriptWatcher::kHeadInterval + TranscriptWatcher::kQuietPollInterval);
    ASSERT_EQ(r.Said(), Said{"A|3"});
    EXPECT_LE(r.events[0].time - said, TranscriptWatcher::kHeadInterval + TranscriptWatcher::kQuietPollInterval);
}

TEST(ChatScanner, FollowsTheRoomThroughClosingReopeningAndChanging) {
    Fixture f;
    Recorder r(f.watcher, f.w.loop);
    r.scanner.StartScan();
    f.w.host.Say(f.room.window, "A", "in the lobby");
    f.w.loop.Advance(200);

    // Closed: no report, no fault, and a poll on no room costs nothing.
    f.w.desktop.Destroy(f.room.window);
    f.w.loop.Advance(2000);
    EXPECT_EQ(f.watcher.Transcript(), platform::kNoWindow);

    // A room opened after none was there: everything in it is new.
    const auto second = f.w.host.OpenChatRoom("Reopened");
    f.w.host.Say(second.window, "B", "first words");
    f.w.loop.Advance(1100);
    f.w.host.Say(second.window, "B", "more");
    f.w.loop.Advance(250);

    // Another room, open already, comes to the front: its history is old, its new lines count.
    const auto third = f.w.host.OpenChatRoom("Side room");
    f.w.host.Say(third.window, "C", "history");
    f.w.desktop.BringToFront(second.window);
    f.w.loop.Advance(1100);
    f.w.desktop.BringToFront(third.window);
    f.w.loop.Advance(1100);
    f.w.host.Say(third.window, "C", "news");
    f.w.host.Say(second.window, "B", "unseen, behind");
    f.w.loop.Advance(250);

    EXPECT_EQ(r.Said(), (Said{"A|in the lobby", "B|first words", "B|more", "C|news"}));
}

TEST(ChatScanner, ReportsOnlyBetweenStartAndStop) {
    Fixture f;
    Recorder r(f.watcher, f.w.loop);
    f.w.host.Say(f.room.window, "A", "before");
    f.w.loop.Advance(500);
    r.scanner.StartScan();
    r.scanner.StartScan();  // again while scanning: no second report of anything
    f.w.host.Say(f.room.window, "A", "during");
    f.w.loop.Advance(250);
    f.w.host.Say(f.room.window, "A", "found, not yet reported");
    r.scanner.StopScan();
    f.w.loop.Advance(1000);
    f.w.host.Say(f.room.window, "A", "while stopped");
    f.w.loop.Advance(1000);
    r.scanner.StartScan();
    f.w.host.Say(f.room.window, "A", "after restart");
    f.w.loop.Advance(250);
    EXPECT_EQ(r.Said(), (Said{"A|during", "A|after restart"}));
    r.scanner.StopScan();
    EXPECT_FALSE(f.watcher.Watching());
    EXPECT_EQ(f.w.loop.ActiveTimers(), 0u);
}

TEST(ChatScanner, StoppingInsideTheHandlerDropsTheRestOfTheBatch) {
    Fixture f;
    Recorder r(f.watcher, f.w.loop);
    r.scanner.on_chat_msg = [&](const std::string& name, const std::string& said) {
        r.events.push_back({name, said, f.w.loop.Now()});
        r.scanner.StopScan();
    };
    r.scanner.StartScan();
    f.w.host.Say(f.room.window, "A", "1");
    f.w.host.Say(f.room.window, "A", "2");
    f.w.loop.Advance(500);
    EXPECT_EQ(r.Said(), Said{"A|1"});
}

TEST(ChatScanner, ThreeScannersShareOneWatcherEachFromItsOwnStart) {
    Fixture f;
    Recorder afk(f.watcher, f.w.loop), request(f.watcher, f.w.loop), recorder(f.watcher, f.w.loop);
    afk.scanner.StartScan();
    f.w.host.Say(f.room.window, "A", "1");
    f.w.loop.Advance(30);  // not looked at yet when the next scanner starts
    request.scanner.StartScan();
    // The first scanner's line comes as an event of its own, not inside another's StartScan.
    EXPECT_TRUE(afk.events.empty());
    f.w.loop.DoEvents();
    EXPECT_EQ(afk.Said(), Said{"A|1"});

    f.w.host.Say(f.room.window, "A", "2");
    f.w.loop.Advance(250);
    recorder.scanner.StartScan();
    afk.scanner.StopScan();
    f.w.host.Say(f.room.window, "A", "3");
    f.w.loop.Advance(250);

    EXPECT_EQ(afk.Said(), (Said{"A|1", "A|2"}));
    EXPECT_EQ(request.Said(), (Said{"A|2", "A|3"}));
    EXPECT_EQ(recorder.Said(), (Said{"A|3"}));
}

TEST(ChatScanner, AnIdleLookCostsOneCallWhateverTheNumberOfScanners) {
    Fixture f;
    std::string big;
    while (big.size() < 1'000'000) big += "Someone:\tsome words of an earlier conversation\r\n";
    f.w.desktop.SetTextAnsi(f.room.transcript, big);
    Recorder a(f.watcher, f.w.loop), b(f.watcher, f.w.loop), c(f.watcher, f.w.loop);
    a.scanner.StartScan();
    b.scanner.StartScan();
    c.scanner.StartScan();
    // Quiet for a while: a look every kQuietPollInterval, the length only, and once in every
    // kHeadInterval the start of the text; no walk over the windows while none changes.
    f.w.loop.Advance(TranscriptWatcher::kQuietAfter + TranscriptWatcher::kHeadInterval);
    const auto before = f.w.desktop.Calls();
    f.w.loop.Advance(10 * TranscriptWatcher::kHeadInterval);
    EXPECT_EQ(f.w.desktop.Calls() - before,
              static_cast<std::uint64_t>(10 * (TranscriptWatcher::kHeadInterval / TranscriptWatcher::kQuietPollInterval + 1)));
    EXPECT_TRUE(a.events.empty());

    // A new line costs the length, the start of the text and the lines at its end, not the
    // whole text, and is seen within a quiet look.
    f.w.host.Say(f.room.window, "Bob", "hi");
    std::vector<std::string> calls;
    f.w.desktop.ObserveCalls([&](const platform::sim::SimDesktop::Call& call) { calls.push_back(call.name); }, nullptr);
    f.w.loop.Advance(TranscriptWatcher::kQuietPollInterval);
    f.w.desktop.ObserveCalls(nullptr, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"WindowTextLength", "ReadWindowTextHead", "ReadWindowTextLines"}));
    EXPECT_EQ(b.Said(), Said{"Bob|hi"});

    // A window that appears anywhere makes the next look walk the windows once, then no more.
    f.w.loop.Advance(TranscriptWatcher::kQuietAfter);
    f.w.host.OpenDocument("Somewhere else");
    const auto beforeWindow = f.w.desktop.Calls();
    f.w.loop.Advance(TranscriptWatcher::kQuietPollInterval);
    const auto walk = f.w.desktop.Calls() - beforeWindow;
    EXPECT_GT(walk, 2u);
    const auto afterWalk = f.w.desktop.Calls();
    f.w.loop.Advance(TranscriptWatcher::kQuietPollInterval);
    EXPECT_LE(f.w.desktop.Calls() - afterWalk, 2u);
}

// A transcript that grew is read by its end where that lines up with what was read before, and
// whole where it does not; either way every new line is told once, in order.
TEST(ChatScanner, ReadsTheEndOfAGrowingTranscriptAndTheWholeWhereTheEndDoesNotLineUp) {
    const std::string before = "Old:\tone\r\nOld:\ttwo\r\nOld:\tthree\r\n";
    struct Case {
        const char* name;
        std::vector<std::string> texts;  // the transcript after `before`, a look apart
        Said expected;
        int wholeReads;  // of the texts after the first look
    } cases[] = {
        {"lines appended", {before + "A:\t1\r\n", before + "A:\t1\r\nB:\t2\r\nC:\t3\r\n"}, {"A|1", "B|2", "C|3"}, 0},
        {"a line in two steps", {before + "A:\tfin", before + "A:\tfinished\r\n"}, {"A|finished"}, 0},
        {"a CR whose LF comes later", {before + "A:\t1\r", before + "A:\t1\r\nB:\t2\r\n"}, {"A|1", "B|2"}, 0},
        {"trimmed at the top as lines came", {before + "A:\t1\r\n", "Old:\tthree\r\nA:\t1\r\nB:\t2\r\nC:\t3\r\nD:\t4\r\n"},
         {"A|1", "B|2", "C|3", "D|4"}, 1},
        {"an unfinished line changed before its end came", {before + "A:\tfin", before + "A:\tfun\r\n"}, {"A|fun"}, 1},
        {"trimmed to less, then longer", {before + "A:\t1\r\n", "A:\t1\r\n", "A:\t1\r\nB:\t22\r\n"}, {"A|1", "B|22"}, 1},
        {"the same line again and again", {before + "Old:\tthree\r\n", before + "Old:\tthree\r\nOld:\tthree\r\n"},
         {"Old|three", "Old|three"}, 0},
    };
    for (const auto& c : cases) {
        Fixture f;
        Recorder r(f.watcher, f.w.loop);
        f.w.desktop.SetTextAnsi(f.room.transcript, before);
        r.scanner.StartScan();
        f.w.loop.Advance(TranscriptWatcher::kPollInterval);
        int whole = 0;
        f.w.desktop.ObserveCalls([&](const platform::sim::SimDesktop::Call& call) { whole += call.name == std::string("ReadWindowText"); },
                                 nullptr);
        for (const auto& text : c.texts) {
            f.w.desktop.SetTextAnsi(f.room.transcript, text);
            f.w.loop.Advance(TranscriptWatcher::kPollInterval);
        }
        f.w.loop.Advance(TranscriptWatcher::kPollInterval);
        f.w.desktop.ObserveCalls(nullptr, nullptr);
        EXPECT_EQ(r.Said(), c.expected) << c.name;
        EXPECT_EQ(whole, c.wholeReads) << c.name;
    }
}

TEST(ChatScanner, AcceptsLoneCarriageReturnsAndLineFeedsAndAnUnfinishedLastLine) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;  // the transcript at successive moments, `gap` apart
        Millis gap;
        Said expected;
    } cases[] = {
        {"CR after each line", {"Old:\tx\r", "Old:\tx\rA:\t1\rA:\t2\r"}, 300, {"A|1", "A|2"}},
        {"LF after each line", {"Old:\tx\n", "Old:\tx\nA:\t1\n"}, 300, {"A|1"}},
        {"CR before each line", {"Old:\tx", "Old:\tx\rA:\t1", "Old:\tx\rA:\t1\rA:\t2"}, 300, {"A|1", "A|2"}},
        {"a line written in two steps", {"", "A:\t", "A:\tfinished\r\n"}, 50, {"A|finished"}},
    };
    for (const auto& c : cases) {
        Fixture f;
        Recorder r(f.watcher, f.w.loop);
        f.w.desktop.SetTextAnsi(f.room.transcript, c.texts[0]);
        r.scanner.StartScan();
        Millis lastChange = 0;
        for (std::size_t i = 1; i < c.texts.size(); ++i) {
            f.w.loop.Advance(c.gap);
            f.w.desktop.SetTextAnsi(f.room.transcript, c.texts[i]);
            lastChange = f.w.loop.Now();
        }
        f.w.loop.Advance(1000);
        EXPECT_EQ(r.Said(), c.expected) << c.name;
        ASSERT_FALSE(r.events.empty()) << c.name;
        EXPECT_LE(r.events.back().time - lastChange, 250) << c.name;
    }
}

TEST(ChatScanner, AHandlerThatWaitsGetsItsLaterLinesAfterwardsInOrder) {
    Fixture f;
    Recorder slow(f.watcher, f.w.loop), other(f.watcher, f.w.loop);
    slow.scanner.on_chat_msg = [&](const std::string& name, const std::string& said) {
        slow.events.push_back({name, said, f.w.loop.Now()});
        if (said == "1") f.w.loop.RunUntil(f.w.loop.Now() + 1000);  // a Pause inside the handler
    };
    slow.scanner.StartScan();
    other.scanner.StartScan();
    f.w.host.Say(f.room.window, "A", "1");
    f.w.host.Say(f.room.window, "A", "2");
    // "3" is said while the slow handler is in its pause.
    platform::TimerId later = 0;
    later = f.w.loop.StartTimer(450, [&] {
        f.w.loop.StopTimer(later);
        f.w.host.Say(f.room.window, "A", "3");
    });
    f.w.loop.Advance(2000);
    EXPECT_EQ(slow.Said(), (Said{"A|1", "A|2", "A|3"}));
    EXPECT_EQ(other.Said(), (Said{"A|1", "A|2", "A|3"}));
    // The other scanner was not held up by the pause.
    ASSERT_EQ(other.events.size(), 3u);
    ASSERT_EQ(slow.events.size(), 3u);
    EXPECT_LE(other.events[2].time, 450 + 250);
    // Nor did it wait for the next look for the lines found with the slow one's first.
    EXPECT_EQ(other.events[0].time, slow.events[0].time);
    EXPECT_EQ(other.events[1].time, slow.events[0].time);
    EXPECT_GE(slow.events[1].time, slow.events[0].time + 1000);
}

TEST(ChatScanner, AScannerDestroyedWhileWatchingLeavesTheOthersRunning) {
    Fixture f;
    Recorder stays(f.watcher, f.w.loop);
    stays.scanner.StartScan();
    {
        Recorder goes(f.watcher, f.w.loop);
        goes.scanner.StartScan();
        f.w.host.Say(f.room.window, "A", "1");
    }
    f.w.loop.Advance(250);
    EXPECT_EQ(stays.Said(), Said{"A|1"});
    EXPECT_TRUE(f.watcher.Watching());
}

// The host stops answering for ten seconds while the room goes on. The watcher waits out one
// call, then asks nothing until the host answers; no line is lost or told twice.
TEST(ChatScanner, AHungHostCostsOneWaitAndLosesNoLine) {
    Fixture f;
    Recorder r(f.watcher, f.w.loop);
    r.scanner.StartScan();
    f.w.host.Say(f.room.window, "Bob", "before");
    f.w.loop.Advance(250);

    struct Case {
        const char* name;
        Millis at;  // into the hang
        const char* said;
    } lines[] = {{"at its start", 0, "one"}, {"mid-look", 37, "two"}, {"over a refind", 1010, "three"},
                 {"at its end", 9999, "four"}};
    const auto callsBefore = f.w.desktop.Calls();
    const Millis start = f.w.loop.Now();
    f.w.desktop.Hang(f.room.window, 10'000);
    for (const auto& l : lines) {
        f.w.loop.RunUntil(start + l.at);
        f.w.host.Say(f.room.window, "Cy", l.said);
    }
    f.w.loop.RunUntil(start + 10'000);
    EXPECT_EQ(f.w.desktop.TimedOutCalls(), 1u);
    // Beside that one, only look-ups that need no answer from the host: a few per second.
    EXPECT_LE(f.w.desktop.Calls() - callsBefore, 10 * 20u);
    EXPECT_EQ(r.Said(), Said{"Bob|before"});

    f.w.loop.Advance(TranscriptWatcher::kPollInterval + 1);
    EXPECT_EQ(r.Said(), (Said{"Bob|before", "Cy|one", "Cy|two", "Cy|three", "Cy|four"}));
    f.w.host.Say(f.room.window, "Dee", "after");
    f.w.loop.Advance(250);
    EXPECT_EQ(r.Said().back(), "Dee|after");
    EXPECT_EQ(r.Said().size(), 6u);
}

// A scan started while the host hangs takes what is there as said before, once it answers.
TEST(ChatScanner, AScanStartedDuringAHangStartsFromTheTranscriptAsItWas) {
    Fixture f;
    f.w.host.Say(f.room.window, "Old", "said long ago");
    f.w.desktop.Hang(f.room.window, 5000);
    Recorder r(f.watcher, f.w.loop);
    r.scanner.StartScan();  // its first look waits out the hang's one call
    f.w.loop.Advance(5000 + TranscriptWatcher::kHeadInterval + TranscriptWatcher::kPollInterval);
    f.w.host.Say(f.room.window, "New", "said since");
    f.w.loop.Advance(250);
    EXPECT_EQ(r.Said(), Said{"New|said since"});
}
