/*
 * Holds the list's items in the model and hands them out by reference, singly by index or all at
 * once; no member declared here removes or replaces one.
 */
#pragma once
#include <string>
#include <vector>

#include "forms/Control.h"
#include "forms/Font.h"

namespace gi::forms {

// An unsorted list box that only grows.
class ListBox final : public Control {
public:
    ListBox(Form& form, std::string name, Rect bounds, Font font = {});
    Role AccessibleRole() const override { return Role::kList; }

    void AddItem(std::string item);
    std::size_t ListCount() const { return items_.size(); }
    // Throws std::out_of_range for an index at or past ListCount().
    const std::string& List(std::size_t index) const { return items_.at(index); }
    const std::vector<std::string>& Items() const { return items_; }
    const Font& GetFont() const { return font_; }

private:
    std::vector<std::string> items_;
    Font font_;
};

}  // namespace gi::forms
