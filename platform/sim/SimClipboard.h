#pragma once
#include <string>

#include "platform/Clipboard.h"
#include "platform/Cp1252.h"
#include "platform/Utf8.h"

namespace gi::platform::sim {

// The clipboard holds text as the platform does, in UTF-16 ending at a NUL: what is read back
// stops at the first NUL, and each malformed piece of UTF-8 comes back as U+FFFD.
class SimClipboard final : public Clipboard {
public:
    bool SetText(std::string_view text) override {
        if (heldByAnother_) return false;
        text_ = Utf8ThroughUtf16(text.substr(0, text.find('\0')));
        ++writes_;
        return true;
    }
    std::string GetText() override { return heldByAnother_ ? std::string() : text_; }
    int Writes() const { return writes_; }

    // Another program empties the clipboard, or puts 8-bit text there (the platform offers it
    // as text converted from the code page).
    void EmptyByAnother() { text_.clear(); }
    void SetAnsiByAnother(std::string_view ansi) { text_ = Cp1252ToUtf8(ansi.substr(0, ansi.find('\0'))); }
    // Another program has the clipboard open: until it closes it, nothing is put there or read.
    void HoldByAnother(bool held) { heldByAnother_ = held; }

private:
    std::string text_;
    int writes_ = 0;
    bool heldByAnother_ = false;
};

}  // namespace gi::platform::sim
