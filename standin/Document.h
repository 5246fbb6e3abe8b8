#pragma once
#include <windows.h>

#include <string>

#include "standin/HostServices.h"

namespace gi::standin {

// A document window of the host ("AOL Child"): a real MDI child of the document area, so the
// children's order is their Z order, front-most first. Subclasses add the children that make
// it a chat room, an instant-message window and so on, and say what their boxes and icons do.
class Document {
public:
    virtual ~Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    HWND Window() const { return window_; }
    std::string Caption() const;  // ANSI, as the host holds it
    // A word for the open record: "chatroom", "document", ...
    virtual const char* Kind() const { return "document"; }

    static bool RegisterClass(HINSTANCE instance);
    // Creates the window in front of the other documents; 0 when it cannot.
    static HWND CreateWindowIn(HWND area, const std::string& captionAnsi, int width, int height);

protected:
    Document(HostServices& host, HWND window);

    virtual void Layout(int /*width*/, int /*height*/) {}
    // Enter in one of the document's rich-text boxes; true when the document handled it.
    virtual bool OnEnter(HWND /*box*/) { return false; }
    // The role of a rich-text box of this document, used in the settext record ("input", ...).
    virtual const char* BoxRole(HWND /*box*/) const { return "text"; }
    virtual void OnIconPressed(HWND /*icon*/) {}

    HostServices& host_;
    HWND window_;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void RecordIcon(HWND icon);
};

// A document window with nothing the program looks for inside: stands for an instant-message
// window, a web page or any other window the user has open in front of a room.
class PlainDocument final : public Document {
public:
    PlainDocument(HostServices& host, HWND window) : Document(host, window) {}
};

}  // namespace gi::standin
