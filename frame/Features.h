#pragma once
#include <string_view>

namespace gi::frame {

// The two command menus that pop up from the welcome window.
enum class FeatureMenu { kIdleOptions, kMiscOptions };

// How choosing a feature's menu item brings its window up: as a rule the feature window shows
// first and the welcome window then hides; one feature does it the other way round.
enum class FeatureOpening { kShowThenHideWelcome, kHideWelcomeFirst };

// One feature window as the rest of the program names it. How its window is made is the
// program's business (app/FeatureMakers.cpp, by the same design name).
struct Feature {
    std::string_view form;      // its design name, also the window's Name()
    // What a person reads in the taskbar, the window switcher and the menu item that opens it.
    std::string_view title;
    FeatureMenu menu;           // the menu whose item opens it
    std::string_view menuItem;  // that item's design name
    FeatureOpening opening;
};

// Every feature window, in the order the menus list them and the program brings them forward.
// A new feature adds its row here and its maker in app/FeatureMakers.cpp.
inline constexpr Feature kFeatures[] = {
    {"Form3", "Chat/IM AFK machine", FeatureMenu::kIdleOptions, "MNU_IDLEOPTON", FeatureOpening::kShowThenHideWelcome},
    {"Form4", "Chat Link Idle", FeatureMenu::kIdleOptions, "mnu_chatlink", FeatureOpening::kShowThenHideWelcome},
    {"Form5", "Regular Scroll Idle", FeatureMenu::kIdleOptions, "mnu_regular", FeatureOpening::kShowThenHideWelcome},
    {"Form6", "Advertise Idle", FeatureMenu::kIdleOptions, "mnu_advertise", FeatureOpening::kHideWelcomeFirst},
    {"Form7", "Request Idle", FeatureMenu::kIdleOptions, "mnu_requestidle", FeatureOpening::kShowThenHideWelcome},
    {"Form8", "Chat recorder Idle", FeatureMenu::kIdleOptions, "Mnu_Chatrecord", FeatureOpening::kShowThenHideWelcome},
};

// The row of the feature window named `form`; null for any other name.
constexpr const Feature* FindFeature(std::string_view form) {
    for (const Feature& f : kFeatures)
        if (f.form == form) return &f;
    return nullptr;
}

}  // namespace gi::frame
