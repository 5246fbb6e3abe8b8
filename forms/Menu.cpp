#include "forms/Menu.h"

#include "platform/CrashReport.h"

namespace gi::forms {

MenuItem::MenuItem(std::string name, std::string caption) : name_(std::move(name)), caption_(std::move(caption)) {}

MenuItem& MenuItem::Add(std::string name, std::string caption, std::function<void()> onClick) {
    items_.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption)));
    items_.back()->on_click = std::move(onClick);
    // The child lives on the heap, so this reference stays good when later additions make items_
    // grow.
    return *items_.back();
}

MenuItem* MenuItem::Find(const std::string& name) {
    // Depth first, parent before children: of two items with the same name, the earlier one is
    // found.
    if (name_ == name) return this;
    for (auto& item : items_)
        if (MenuItem* found = item->Find(name)) return found;
    return nullptr;
}

void MenuItem::Click() {
    if (IsSeparator() || !on_click) return;
    platform::NoteStep({"menu ", name_});
    on_click();
}

}  // namespace gi::forms
