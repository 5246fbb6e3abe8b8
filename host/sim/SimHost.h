#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/HostNames.h"
#include "platform/sim/SimDesktop.h"

namespace gi::host::sim {

// The simulated host lives on the simulated desktop: its types are this namespace's words.
using namespace gi::platform;
using namespace gi::platform::sim;

// A reply the user sent from an instant-message window, with its exact bytes.
struct ImReply {
    Millis time = 0;
    Hwnd window = kNoWindow;
    std::string from;  // whom the window is a conversation with
    std::string ansi;
    bool byPerson = false;  // the person clicked the send icon (SendReply), not the program
};

// An instant message sent through the composer, with its exact bytes.
struct SentIm {
    Millis time = 0;
    std::string to;  // UTF-8, as the keyword link named it
    std::string ansi;
};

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

    // A conversation window: "AOL Child" captioned "<leading>Instant Message From: <from>".
    struct ImWindow {
        Hwnd window = kNoWindow;
        Hwnd conversation = kNoWindow;  // first RICHCNTL
        Hwnd reply = kNoWindow;         // second RICHCNTL
        std::vector<Hwnd> icons;        // the ninth sends the reply
    };
    // The composer, "AOL Child" captioned exactly "Send Instant Message".
    struct Composer {
        Hwnd window = kNoWindow;
        Hwnd message = kNoWindow;  // first RICHCNTL
        std::vector<Hwnd> icons;   // the ninth sends, when there are nine
        std::string to;
    };
    // What the host does once the composer's message went out.
    enum class SendOutcome { CloseComposer, ShowMessageBox };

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

    // The person at the keyboard. Keys go into a box of the host (a room's input, a reply box)
    // at its caret, which moves past them, as the host's box takes them from its own queue:
    // between two messages of the program, never inside one. A key replaces what is selected.
    // Setting a box's text puts its caret at the start, nothing selected; EM_SETSEL selects from
    // its first position to its second, where the caret goes (a position past the end, or a
    // negative second, means the end; 0 to -1 selects everything; equal positions select nothing).
    void Type(Hwnd box, const std::string& textUtf8);
    // Enter in a room's input box: the person sends what it holds.
    void PressEnter(Hwnd input);
    std::size_t Caret(Hwnd box) const;
    // The selected text of a box: empty when nothing is selected.
    std::string SelectedUtf8(Hwnd box) const;
    // The reply box of a conversation window, or 0.
    Hwnd ReplyBoxOf(Hwnd im) const;
    // The person clicks a conversation's send icon: what its box holds goes as their reply.
    void SendReply(Hwnd im);

    // Instant messages. Someone writes to the user: a conversation window opens in front,
    // holding their line, with `icons` icons (nine or more for a working send icon).
    ImWindow ReceiveInstantMessage(const std::string& from, const std::string& textUtf8 = "",
                                   const std::string& leading = "", int icons = 9);
    // A conversation window as the host builds it: the window first, in front, and its children
    // later, one by one (BuildInstantMessage), as the real client makes them.
    ImWindow BeginInstantMessage(const std::string& from, const std::string& textUtf8);
    // Adds the next child of a window begun so; true once it is whole and its send icon works.
    bool BuildInstantMessage(Hwnd window);
    // Someone writes to the user as the host shows it: into the open conversation with them,
    // if there is one (their line appended, the window left where it stands), else in a new
    // conversation window in front.
    ImWindow DeliverInstantMessage(const std::string& from, const std::string& textUtf8);
    // The front-most open conversation window with `from`, or 0.
    Hwnd ConversationWith(const std::string& from) const;
    // Replies sent from conversation windows (their ninth icon), oldest first.
    const std::vector<ImReply>& ImReplies() const { return imReplies_; }
    // Runs after every reply sent from a conversation window: where it goes from here (another
    // simulated host, for two users facing each other).
    void OnImReply(std::function<void(const ImReply&)> action) { onImReply_ = std::move(action); }

    // The keyword box ("Edit" in the toolbar chain under the frame). Text set into it, then
    // Enter, opens what it names; the link "aol://9293:<name>" opens the composer to <name>.
    Hwnd KeywordBox() const { return keywordBox_; }
    // Every keyword entered, as the box held it at Enter (UTF-8, blanks around it removed).
    const std::vector<std::string>& Keywords() const { return keywords_; }
    // Opens the composer to `to` in front, as the keyword link does.
    Composer OpenComposer(const std::string& to);
    // The composer the host shows now, or 0.
    Hwnd CurrentComposer() const;
    // How the host behaves: icons on a new composer (default 9), how long it takes to open a
    // composer after the keyword and to send after the send icon (default 0), and what follows
    // a send.
    void SetComposerIcons(int icons) { composerIcons_ = icons; }
    void SetComposerOpenDelay(Millis delay) { composerOpenDelay_ = delay; }
    void SetComposerSendDelay(Millis delay) { composerSendDelay_ = delay; }
    void SetSendOutcome(SendOutcome outcome) { sendOutcome_ = outcome; }
    // Messages sent through the composer, oldest first. A message to "$IM_OFF" or "$IM_ON"
    // switches the user's incoming instant messages.
    const std::vector<SentIm>& SentInstantMessages() const { return sent_; }
    bool IncomingImsOn() const { return imsOn_; }

    // The host's message box: top-level "#32770" "America Online" with one "Button"; the space
    // bar pressed on the button (key down, then up) dismisses it.
    Hwnd ShowMessageBox();
    Hwnd CurrentMessageBox() const { return messageBox_; }
    int MessageBoxesDismissed() const { return boxesDismissed_; }

    // A top-level "_AOL_Modal" window with `icons` "_AOL_Icon" children (presses recorded in
    // PressedIcons).
    Hwnd OpenModal(int icons = 1);
    // A child of the frame of class `className` (one holding "_AOL_Modal"), added after the
    // frame's other children, with an "_AOL_Gauge" child when `withGauge`: the upload window.
    Hwnd OpenUploadWindow(bool withGauge = true, const std::string& className = host::names::kModal);

private:
    void After(Millis delay, std::function<void()> action);
    void WireKeywordBox();
    void Keyword(const std::string& ansiText);
    void ComposerSend(Hwnd composer);

    void WireImSend(Hwnd window, const std::string& from);
    void AppendToTranscript(Hwnd room, const std::string& ansiLine);
    void WireInput(Hwnd room, Hwnd input);
    // A box a person types into; `enter` runs for the Enter key (none: Enter is ignored).
    void WireTyping(Hwnd box, std::function<void()> enter);
    void SendFromInput(Hwnd room, Hwnd input);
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
    // Where each box's selection begins (its anchor) and ends (its caret); equal: none.
    struct Selection {
        std::size_t anchor = 0;
        std::size_t caret = 0;
    };
    // The selection as the box's text now allows it.
    Selection SelectionOf(Hwnd box) const;
    // Puts `keys` in place of the selection, the caret after them.
    void Insert(Hwnd box, const std::string& keys);
    std::map<Hwnd, Selection> carets_;
    bool personSending_ = false;
    std::map<Hwnd, Hwnd> roomOfInput_;

    Hwnd keywordBox_ = kNoWindow;
    std::vector<std::string> keywords_;
    std::map<Hwnd, ImWindow> ims_;
    std::map<Hwnd, std::pair<std::string, std::string>> building_;  // from, first message
    std::vector<ImReply> imReplies_;
    std::function<void(const ImReply&)> onImReply_;
    std::map<Hwnd, Composer> composers_;
    int composerIcons_ = 9;
    Millis composerOpenDelay_ = 0;
    Millis composerSendDelay_ = 0;
    SendOutcome sendOutcome_ = SendOutcome::CloseComposer;
    std::vector<SentIm> sent_;
    bool imsOn_ = true;
    Hwnd messageBox_ = kNoWindow;
    bool boxKeyDown_ = false;
    int boxesDismissed_ = 0;
};

}  // namespace gi::host::sim
