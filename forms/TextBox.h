#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "forms/Control.h"
#include "forms/Font.h"

namespace gi::forms {

// A single- or multi-line text box. Its text has no length limit: the real control's limit is
// raised as text arrives, so nothing appended is ever dropped.
class TextBox final : public Control {
public:
    TextBox(Form& form, std::string name, Rect bounds, bool multiLine = false, Font font = {});
    Role AccessibleRole() const override { return Role::kEditableText; }

    const std::string& Text() const;
    void SetText(std::string text);
    // Puts the insertion point at the end and replaces the empty selection with `more`.
    void AppendText(std::string_view more);
    // Drops the first `bytes` bytes of the text (whole characters), as a log that keeps its
    // newest lines drops its oldest: the control loses them where they are, and does not take
    // its whole text again. More than the text holds empties it.
    void RemoveHead(std::size_t bytes);
    bool MultiLine() const { return multiLine_; }
    // A multi-line box scrolls its lines; one that holds a short text of the program's wraps it
    // within its height instead, with no scroll bar taking its width.
    bool Scrolls() const { return multiLine_ && scrolls_; }
    void SetScrolls(bool scrolls) { scrolls_ = scrolls; }
    // A log: the user reads it but does not edit it. Such a box may show only the latest part
    // of a very long text; Text() always holds all of it.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    const Font& GetFont() const { return font_; }

    // The backend reports what the user typed into the real control.
    void TextFromUser(std::string text) {
        text_ = std::move(text);
        userChanged_ = false;
    }
    // The backend reports that the user changed the real control's text, without the text: it
    // is read from the control when the program next asks for it. A key then costs the same
    // however long the text already is, and a fast typist's keys do not each copy the whole box.
    void TextChangedByUser() { userChanged_ = true; }

    // Enter in a single-line box: the window says what it means there. Without a handler the
    // key does nothing (it is never a character of a single line).
    std::function<void()> on_enter;

private:
    // Takes in what the user typed since the last look, if anything.
    void TakeUserText() const;

    mutable std::string text_;
    mutable bool userChanged_ = false;
    bool multiLine_;
    bool readOnly_ = false;
    bool scrolls_ = true;
    Font font_;
};

}  // namespace gi::forms
