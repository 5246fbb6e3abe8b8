/*
 * Finds a feature window's title by an exact, case-sensitive match in a fixed table.
 */
#include "app/FeatureTitles.h"

namespace gi::app {

std::string_view FeatureTitle(std::string_view formName) {
    struct Entry {
        std::string_view form, title;
    };
    static constexpr Entry kTitles[] = {
        {"Form3", "Chat/IM AFK machine"}, {"Form4", "Chat Link Idle"}, {"Form5", "Regular Scroll Idle"},
        {"Form6", "Advertise Idle"},      {"Form7", "Request Idle"},   {"Form8", "Chat recorder Idle"},
    };
    // The titles view string literals, so a returned one stays valid after the call.
    for (const Entry& e : kTitles)
        if (e.form == formName) return e.title;
    return {};
}

}  // namespace gi::app
