#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "hostkit/platform/sim/SimDesktop.h"

namespace gi::platform::sim {

// A line the host put into a room's transcript, with its virtual time.
struct RoomLine {
    Millis time = 0;
    Hwnd room = kNoWindow;
    std::string ansi;  // "<screen name>:" TAB "<text>", exactly as the host wrote it
};

// The host client on the simulated desktop: its frame, document area, chat rooms and the
// other windows it shows, reacting to messages as the real client does. A line set into a
// room's input and followed by Enter appears in that room's transcript under the user's
// screen name; an icon pressed (button down, then up) runs what the icon does.
class SimHost {
public:
    struct Room {
        Hwnd window = kNoWindow;
        Hwnd transcript = kNoWindow;  // first RICHCNTL
        Hwnd input = kNoWindow;       // second RICHCNTL
        Hwnd people = kNoWindow;      // _AOL_Listbox
        Hwnd icon = kNoWindow;
        Hwnd label = kNoWindow;       // _AOL_Static
    };

    explicit SimHost(SimDesktop& desktop, std::string screenName = "Me");

    Hwnd Frame() const { return frame_; }
    Hwnd Area() const { return area_; }
    SimDesktop& Desktop() { return desktop_; }

    // Opens a chat room in front of the other document windows.
    Room OpenChatRoom(const std::string& caption = "Lobby");
    // Opens a plain document window (no chat children) in front.
    Hwnd OpenDocument(const std::string& caption);
    // Adds `count` children of `className` to `parent`, in order; returns them.
    std::vector<Hwnd> AddChildren(Hwnd parent, const std::string& className, int count);

    // Someone says a line in a room: it is appended to the transcript.
    void Say(Hwnd room, const std::string& screenName, const std::string& textUtf8);
    // The host keeps at most `lines` lines in a transcript, trimming from the top.
    void SetTranscriptLimit(std::size_t lines) { transcriptLimit_ = lines; }

    // Every line the host put into any transcript, oldest first.
    const std::vector<RoomLine>& Lines() const { return lines_; }
    // The lines of one room in UTF-8, as "<name>:\t<text>".
    std::vector<std::string> LinesOf(Hwnd room) const;
    // Lines sent by the user (through an input box and Enter).
    std::vector<std::string> UserLines() const;

    // What pressing an icon does; the host's own icons do nothing by default.
    void OnIconPressed(Hwnd icon, std::function<void()> action);
    // Icons pressed so far, in order.
    const std::vector<Hwnd>& PressedIcons() const { return pressed_; }

    const std::string& ScreenName() const { return screenName_; }

private:
    void AppendToTranscript(Hwnd room, const std::string& ansiLine);
    void WireInput(Hwnd room, Hwnd input);
    void WireIcon(Hwnd icon);

    SimDesktop& desktop_;
    std::string screenName_;
    Hwnd frame_;
    Hwnd area_;
    std::size_t transcriptLimit_ = 0;
    std::map<Hwnd, Room> rooms_;
    std::vector<RoomLine> lines_;
    std::map<Hwnd, std::function<void()>> iconActions_;
    std::map<Hwnd, bool> buttonDown_;
    std::vector<Hwnd> pressed_;
};

}  // namespace gi::platform::sim
