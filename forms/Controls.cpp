#include <algorithm>

#include "forms/CheckBox.h"

#include "forms/CommandButton.h"
#include "forms/Control.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/TextBox.h"
#include "platform/CrashReport.h"

namespace gi::forms {

Control::Control(Form& form, std::string name, Rect bounds) : form_(form), name_(std::move(name)), bounds_(bounds) {
    // Runs before the derived class is constructed, so Register may only keep the address, not
    // call virtual methods.
    form_.Register(*this);
}

void Control::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (peer_) peer_->EnabledChanged();
}

Label::Label(Form& form, std::string name, Rect bounds, std::string caption, Font font, Align align)
    : Control(form, std::move(name), bounds), caption_(std::move(caption)), font_(std::move(font)), align_(align) {}

void Label::MakeButton(std::string name, char accessKey) {
    SetReaderName(std::move(name));
    accessKey_ = accessKey;
    tabStop_ = true;
}

void Label::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    if (peer_) peer_->CaptionChanged();
}

CommandButton::CommandButton(Form& form, std::string name, Rect bounds, std::string caption)
    : Control(form, std::move(name), bounds), caption_(std::move(caption)) {}

void CommandButton::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    if (peer_) peer_->CaptionChanged();
}

void Label::Click() {
    if (!enabled_ || !on_click) return;
    platform::NoteStep({"pressed ", form_.Name(), ".", Name()});
    on_click();
}

void CommandButton::Click() {
    if (!enabled_ || !on_click) return;
    platform::NoteStep({"clicked ", form_.Name(), ".", Name()});
    on_click();
}

CheckBox::CheckBox(Form& form, std::string name, Rect bounds, std::string caption, std::string toolTip)
    : Control(form, std::move(name), bounds), caption_(std::move(caption)), toolTip_(std::move(toolTip)) {}

void CheckBox::SetValue(int value) {
    // Any non-zero value counts as ticked: 5 is stored as 1.
    value_ = value ? kTicked : kUnticked;
    if (peer_) peer_->ValueChanged();
}

void CheckBox::Click() {
    if (!enabled_) return;
    platform::NoteStep({"ticked ", form_.Name(), ".", Name()});
    SetValue(value_ ? kUnticked : kTicked);
    if (on_click) on_click();
}

TextBox::TextBox(Form& form, std::string name, Rect bounds, bool multiLine, Font font)
    : Control(form, std::move(name), bounds), multiLine_(multiLine), font_(std::move(font)) {}

const std::string& TextBox::Text() const {
    TakeUserText();
    return text_;
}

void TextBox::TakeUserText() const {
    if (!userChanged_) return;
    userChanged_ = false;
    if (peer_) peer_->ReadUserText(text_);
}

void TextBox::SetText(std::string text) {
    // Drops typing not yet fetched, or the next read would put it over the new text.
    userChanged_ = false;
    text_ = std::move(text);
    if (peer_) peer_->TextReplaced();
}

void TextBox::AppendText(std::string_view more) {
    // With "ab" stored and "abc" typed, appending "d" must give "abcd", not "abd".
    TakeUserText();
    text_ += more;
    if (peer_) peer_->TextAppended(more);
}

void TextBox::RemoveHead(std::size_t bytes) {
    TakeUserText();
    bytes = std::min(bytes, text_.size());
    if (bytes == 0) return;
    const std::string removed = text_.substr(0, bytes);
    text_.erase(0, bytes);
    if (peer_) peer_->HeadRemoved(removed);
}

ListBox::ListBox(Form& form, std::string name, Rect bounds, Font font)
    : Control(form, std::move(name), bounds), font_(std::move(font)) {}

void ListBox::AddItem(std::string item) {
    items_.push_back(std::move(item));
    // The parameter has been moved from, so the peer gets the stored item.
    if (peer_) peer_->ItemAdded(items_.back());
}

}  // namespace gi::forms
