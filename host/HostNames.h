#pragma once

// The host's window tree as the program relies on it: the one place its class names, captions
// and child positions are written. hostkit's operations walk it (HostModel.h), the simulated host
// and the stand-in build it, the tests check it. Plain constants, nothing included, so the
// stand-in (a Win32 program of its own) and the simulated platform can take it too.
//
//   top-level "AOL Frame25"                       the frame
//     "MDIClient"                                 the document area
//       "AOL Child" ...                           the document windows, front-most first
//         chat room:    RICHCNTL (transcript), RICHCNTL (input), _AOL_Listbox, _AOL_Icon, _AOL_Static
//         IM window:    caption "..Instant Message From: <name>"; RICHCNTL (conversation),
//                       RICHCNTL (reply), nine _AOL_Icon (the ninth sends)
//         composer:     caption "Send Instant Message"; _AOL_Edit (addressee), RICHCNTL
//                       (message), nine _AOL_Icon (the ninth sends)
//     "AOL Toolbar" > "_AOL_Toolbar" > "_AOL_Combobox" > "Edit"   the keyword box
//     a class holding "_AOL_Modal", with an "_AOL_Gauge"           the upload window
//   top-level "_AOL_Modal" with "_AOL_Icon" children               a modal window
//   top-level "#32770" "America Online" with a "Button"            the message box
namespace gi::host::names {

// Window classes.
inline constexpr char kFrame[] = "AOL Frame25";
inline constexpr char kDocumentArea[] = "MDIClient";
inline constexpr char kDocument[] = "AOL Child";
inline constexpr char kRichText[] = "RICHCNTL";
inline constexpr char kListBox[] = "_AOL_Listbox";
inline constexpr char kIcon[] = "_AOL_Icon";
inline constexpr char kStatic[] = "_AOL_Static";
inline constexpr char kAddressee[] = "_AOL_Edit";
inline constexpr char kModal[] = "_AOL_Modal";
inline constexpr char kGauge[] = "_AOL_Gauge";
inline constexpr char kToolbar[] = "AOL Toolbar";
inline constexpr char kInnerToolbar[] = "_AOL_Toolbar";
inline constexpr char kComboBox[] = "_AOL_Combobox";
inline constexpr char kKeywordBox[] = "Edit";
inline constexpr char kMessageBox[] = "#32770";
inline constexpr char kMessageBoxButton[] = "Button";

// The keyword box's chain under the frame: the first of each class under the one before.
inline constexpr const char* kKeywordChain[] = {kToolbar, kInnerToolbar, kComboBox, kKeywordBox};

// A chat room has a child of each of these classes (the test that tells it from other documents).
inline constexpr const char* kChatRoomKinds[] = {kRichText, kListBox, kIcon, kStatic};

// Which child is which: the position, from 1, among the children of the same class.
inline constexpr int kTranscriptBox = 1;    // a chat room's first RICHCNTL
inline constexpr int kInputBox = 2;         // a chat room's second RICHCNTL
inline constexpr int kConversationBox = 1;  // an IM window's first RICHCNTL
inline constexpr int kReplyBox = 2;         // an IM window's second RICHCNTL
inline constexpr int kMessageInput = 1;     // the composer's first RICHCNTL
// The ninth icon of an IM window or of the composer sends; with fewer than nine there is no send.
inline constexpr int kSendIcon = 9;

// Captions.
inline constexpr char kFrameCaption[] = "America  Online";
inline constexpr char kMessageBoxCaption[] = "America Online";
inline constexpr char kComposerCaption[] = "Send Instant Message";
// An IM window's caption holds this after at most kImCaptionMaxLead other characters; the
// composer's has five before it and never qualifies.
inline constexpr char kImMark[] = "Instant Message";
inline constexpr int kImCaptionMaxLead = 2;
// The caption the host gives a conversation with <name>: this, then the name.
inline constexpr char kImCaptionFrom[] = "Instant Message From: ";

// The keyword link that opens the composer to the name after it, and the reserved names a
// message to which switches the user's incoming instant messages off or on.
inline constexpr char kImLink[] = "aol://9293:";
inline constexpr char kImsOffName[] = "$IM_OFF";
inline constexpr char kImsOnName[] = "$IM_ON";

// The keys the host takes: WM_CHAR 13 in an input box sends it, WM_CHAR 32 then 13 in the
// keyword box opens the keyword; WM_KEYDOWN/UP 32 (the space bar) on the message box's button
// dismisses it.
inline constexpr unsigned kEnterChar = 13;
inline constexpr unsigned kSpaceChar = 32;
inline constexpr unsigned kSpaceKey = 32;

}  // namespace gi::host::names
