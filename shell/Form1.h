#pragma once
#include "forms/Form.h"
#include "forms/Label.h"
#include "frame/Fonts.h"
#include "shell/ShellProgram.h"

namespace gi::shell {

// The welcome window: the hub. Invisible hot areas over its picture drag it, close it,
// minimise it and pop up the two command menus; a help text explains what the mouse is over,
// or the area the keyboard is on. The four areas that act are buttons for the keyboard (Tab,
// Enter, Space, the arrows; Alt+I and Alt+M, and F10 for the first menu) and screen readers.
class Form1 final : public forms::Form {
public:
    explicit Form1(ShellProgram& program);

    // The help text; other windows set it after a handle change.
    void SetHelpText(std::string text) { Label2.SetCaption(std::move(text)); }
    const std::string& HelpText() const { return Label2.Caption(); }

    // Stores the user's handle. When the platform refuses, the user is told which file and why
    // in a box in front of `owner`, the window they are looking at; nothing else changes.
    void StoreHandle(const std::string& handle, forms::Form& owner);

    forms::Label Label1{*this, "Label1", {240, 120, 2775, 375}};
    forms::Label Label2{*this, "Label2", {255, 840, 2775, 1095}, {}, frame::ArialNarrow()};
    forms::Label Label3{*this, "Label3", {0, 2415, 1335, 375}};
    forms::Label Label4{*this, "Label4", {1920, 2400, 1335, 375}};
    // Registered after Label1, so they lie above it where they overlap.
    forms::Label Label5{*this, "Label5", {315, 165, 240, 240}};
    forms::Label Label6{*this, "Label6", {2655, 165, 240, 270}};

private:
    void Form_Load();
    void Form_MouseMove();
    void Form_QueryUnload();
    void Label1_MouseDown();
    void Label1_MouseMove();
    void Label3_Click();
    void Label3_MouseMove();
    void Label4_Click();
    void Label4_MouseMove();
    void Label5_Click();
    void Label6_Click();
    // From a key the menu opens under its area, where the person's eyes are; from a click at
    // the mouse pointer, as always.
    void PopUp(const forms::Label& area, forms::MenuItem& menu, int flags);

    std::string Handle() const;

    ShellProgram& program_;
    bool closing_ = false;
};

}  // namespace gi::shell
