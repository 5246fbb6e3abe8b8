#pragma once
#include <windows.h>

#include <string>

namespace gi::standin {

// "RICHCNTL": the host's rich-text box, registered on top of the platform's own rich-edit
// control, so setting text, typing and reading it back behave as a real rich-edit box does.
// Text set from outside and Enter are reported to the parent (HostMessages.h).
class RichCntlClass {
public:
    // Loads the rich-edit library and registers the class; false when neither library exists.
    bool Register(HINSTANCE instance);
    ~RichCntlClass();
    RichCntlClass() = default;
    RichCntlClass(const RichCntlClass&) = delete;
    RichCntlClass& operator=(const RichCntlClass&) = delete;

    // Which platform class it is built on (for the ready record).
    const std::string& BaseClass() const { return baseClass_; }

    // Changes the text without reporting it: the host's own edits are not input from outside.
    static void SetTextQuietly(HWND box, const char* ansi);
    // Appends a text at the end of the box, the way the host adds a line to a transcript.
    static void Append(HWND box, const std::string& ansi);
    // Appends a chat line as the host shows it: its markup drawn (ChatMarkup.h), only the
    // visible text in the box.
    static void AppendChatLine(HWND box, const std::string& ansi);
    static std::string Text(HWND box);

private:
    HMODULE library_ = nullptr;
    std::string baseClass_;
};

}  // namespace gi::standin
