#include "fault/FeatureWindows.h"

#include "afk/Form3.h"
#include "idlers/Form4.h"
#include "idlers/Form5.h"
#include "idlers/Form6.h"
#include "idlers/Form7.h"
#include "idlers/Form8.h"

namespace gi::testing::fault {

std::vector<FeatureWindow> FeatureWindows(app::Program& p) {
    // The result is dereferenced unchecked, so each form name below must have a row in the feature
    // table.
    const auto row = [](std::string_view form) -> const frame::Feature& { return *frame::FindFeature(form); };
    auto& afk = p.Afk();
    auto& link = p.ChatLink();
    auto& regular = p.Regular();
    auto& advertise = p.Advertise();
    auto& request = p.Request();
    auto& recorder = p.Recorder();
    // The AFK window's minutes box takes what a person types there, mostly numbers: the
    // person's own acts on the away controls type into it.
    return {
        {row("Form3"), afk, afk.Label3, afk.SSCommand2, afk.SSCommand4, nullptr, nullptr, {{"Form3.Text1", &afk.Text1}}},
        {row("Form4"), link, link.Label3, link.SSCommand1, link.SSCommand2, &link, &link.Command1,
         {{"Form4.Text1", &link.Text1}, {"Form4.Text2", &link.Text2}}},
        {row("Form5"), regular, regular.Label4, regular.SSCommand1, regular.SSCommand2, &regular, &regular.Command1,
         {{"Form5.Text1", &regular.Text1}, {"Form5.Text2", &regular.Text2}}},
        {row("Form6"), advertise, advertise.Label2, advertise.SSCommand3, advertise.SSCommand2, &advertise,
         &advertise.SSCommand1, {}},
        {row("Form7"), request, request.Label3, request.SSCommand3, request.SSCommand2, &request, &request.SSCommand1,
         {{"Form7.Text1", &request.Text1}, {"Form7.Text2", &request.Text2}}},
        {row("Form8"), recorder, recorder.Label1, recorder.SSCommand5, recorder.SSCommand4, &recorder,
         &recorder.SSCommand1, {}},
    };
}

}  // namespace gi::testing::fault
