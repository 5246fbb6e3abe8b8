#pragma once
#include <string>

#include "standin/Document.h"

namespace gi::standin {

// A chat room: transcript (first "RICHCNTL"), input (second "RICHCNTL"), the people in the room
// ("_AOL_Listbox"), a send icon ("_AOL_Icon") and a head count ("_AOL_Static"), created in this
// order so that is their child order. Enter in the input, or the send icon, puts the input's
// text into the transcript under the user's screen name and empties the input.
class ChatRoomDocument final : public Document {
public:
    ChatRoomDocument(HostServices& host, HWND window);
    const char* Kind() const override { return "chatroom"; }

    // A line said in the room by `nameAnsi`: "<name>:" TAB "<text>" in the transcript.
    void Say(const std::string& nameAnsi, const std::string& textAnsi);

private:
    void Layout(int width, int height) override;
    bool OnEnter(HWND box) override;
    const char* BoxRole(HWND box) const override;
    void OnIconPressed(HWND icon) override;
    void SendInput();
    void AddPerson(const std::string& nameAnsi);

    HWND transcript_;
    HWND input_;
    HWND people_;
    HWND send_;
    HWND headCount_;
};

}  // namespace gi::standin
