#pragma once
#include <cstddef>
#include <string>

#include "forms/CommandButton.h"
#include "forms/Label.h"
#include "forms/TextBox.h"
#include "host/ChatScanner.h"
#include "files/KeptChatLog.h"
#include "idlers/IdlerWindow.h"

namespace gi::idlers {

// Chat recorder idle: records every line of the room into its log while it runs, tells the
// room once a minute that the user is recording, and saves or copies the log on request.
//
// The log only grows, across Stop and Start, for as long as the window lives. A save that fails
// is told to the user (the file and the platform's reason): the log is still on the window and
// can be saved elsewhere. A cancelled or empty name saves nothing and says nothing.
//
// Until it is saved the log is also kept on disk, line by line as it is recorded (KeptChatLog),
// so no end of the program loses it: the next time the window opens it offers the lines that
// were never saved back, once. Nothing is asked when the program ends.
class Form8 final : public IdlerWindow {
public:
    explicit Form8(frame::Program& program);

    static constexpr const char* kSaveTitle = "File Save";
    static constexpr const char* kSavePrompt = "What file name do you want to save it as? e.g. Chat1.txt";
    static constexpr const char* kCopyTitle = "Copy";
    // "The last record was not saved: 212 lines from 14:05 to 15:40. Show it?"
    static std::string OfferText(std::size_t lines, const std::string& from, const std::string& to);
    static constexpr const char* kNotKept =
        "The chat log cannot be kept on disk until it is saved:\r\n\r\n";
    static constexpr const char* kNotKeptAfter =
        "\r\n\r\nIt is still on this window. Save it before the program ends.";
    static constexpr const char* kCopyFailed =
        "The chat log could not be put on the clipboard: another program may be using it.\r\n\r\n"
        "Nothing was copied. Click Copy again in a moment.";

    forms::Label Label1{*this, "Label1", {120, 120, 4260, 375}};
    forms::TextBox Text1{*this, "Text1", {240, 600, 4020, 2535}, true};
    forms::CommandButton SSCommand1{*this, "SSCommand1", {240, 3300, 1215, 375}, "Start"};
    forms::CommandButton SSCommand2{*this, "SSCommand2", {1642, 3300, 1215, 375}, "Save"};
    forms::CommandButton SSCommand3{*this, "SSCommand3", {3045, 3300, 1215, 375}, "Copy"};
    forms::CommandButton SSCommand4{*this, "SSCommand4", {2460, 3900, 1800, 375}, "Minimize"};
    forms::CommandButton SSCommand5{*this, "SSCommand5", {240, 3900, 1800, 375}, "Exit(Back)"};
    platform::Timer& Timer1 = timer_;
    host::ChatScanner Chat1;

private:
    void StartSequence() override;
    void StopSequence() override;
    void Tick() override;
    void Chat1_ChatMsg(const std::string& Screen_Name, const std::string& What_Said);
    void SSCommand2_Click();
    void SSCommand3_Click();
    // Asked once the window first shows: the lines an earlier run never saved.
    void OfferLeftover();
    void AppendEntry(const std::string& name, const std::string& said);

    files::KeptChatLog kept_;
    platform::Timer offer_;
    bool notKeptTold_ = false;
};

}  // namespace gi::idlers
