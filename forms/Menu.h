#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gi::forms {

// One item of a menu tree. A caption of "-" makes a separator line.
class MenuItem {
public:
    MenuItem(std::string name, std::string caption);

    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    bool IsSeparator() const { return caption_ == "-"; }

    MenuItem& Add(std::string name, std::string caption, std::function<void()> onClick = {});
    const std::vector<std::unique_ptr<MenuItem>>& Items() const { return items_; }
    MenuItem* Find(const std::string& name);
    void Click();

    std::function<void()> on_click;

private:
    std::string name_;
    std::string caption_;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

// Pop-up options, as bits to combine. kPopupPlain asks for none of the others: the menu's top
// left corner at the mouse pointer, items chosen with the left button.
inline constexpr int kPopupPlain = 1;
// The items can be chosen with either mouse button.
inline constexpr int kPopupRightButton = 2;
// The menu centred on the mouse pointer, or its right edge there.
inline constexpr int kPopupCenterAlign = 4;
inline constexpr int kPopupRightAlign = 8;

}  // namespace gi::forms
