/*
 * Ties each feature window's design name to its class and to a function that constructs it;
 * app::Program picks a maker by row number, so the table's order is checked against
 * frame::kFeatures while compiling.
 */
#include "app/FeatureMakers.h"

#include "afk/Form3.h"
#include "frame/Features.h"
#include "idlers/Form4.h"
#include "idlers/Form5.h"
#include "idlers/Form6.h"
#include "idlers/Form7.h"
#include "idlers/Form8.h"

namespace gi::app {

namespace {

template <typename Window>
constexpr FeatureMaker MakerOf(std::string_view form) {
    // The lambda captures nothing, so it converts to the plain function pointer held in make.
    return {form, typeid(Window),
            [](frame::Program& program) -> std::unique_ptr<forms::Form> { return std::make_unique<Window>(program); }};
}

constexpr FeatureMaker kMakers[] = {
    MakerOf<afk::Form3>("Form3"),    MakerOf<idlers::Form4>("Form4"), MakerOf<idlers::Form5>("Form5"),
    MakerOf<idlers::Form6>("Form6"), MakerOf<idlers::Form7>("Form7"), MakerOf<idlers::Form8>("Form8"),
};

constexpr bool MakersMatchFeatures() {
    // Lengths are compared first, so the loop cannot index past the end of kFeatures.
    if (std::size(kMakers) != std::size(frame::kFeatures)) return false;
    for (std::size_t i = 0; i < std::size(kMakers); ++i)
        if (kMakers[i].form != frame::kFeatures[i].form) return false;
    return true;
}
static_assert(MakersMatchFeatures(), "every row of frame::kFeatures needs its maker here, in the same order");

}  // namespace

std::span<const FeatureMaker> FeatureMakers() { return kMakers; }

}  // namespace gi::app
