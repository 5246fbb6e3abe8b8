#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace gi::standin {

// What a document window needs from the host around it.
class HostServices {
public:
    virtual ~HostServices() = default;
    // Appends a record to the transcript file (bytes as the host holds them: ANSI).
    virtual void Record(std::string_view kind, std::string_view caption, std::string_view data) = 0;
    // The user's screen name in the ANSI code page.
    virtual const std::string& ScreenName() const = 0;
    // The document's window is gone; the host drops the document (called last, from its NCDESTROY).
    virtual void DocumentDestroyed(HWND window) = 0;
};

}  // namespace gi::standin
