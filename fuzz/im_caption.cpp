// A window's caption read for the person an instant-message window is with, and screen names
// compared as the host compares them.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>

#include "fuzz/Require.h"
#include "fuzz/Texts.h"
#include "host/HostModel.h"
#include "host/HostNames.h"
#include "host/ImConversation.h"

using gi::fuzz::Require;
using gi::fuzz::Shouted;
using gi::host::ImCorrespondent;
using gi::host::IsImCaption;
using gi::host::ScreenNameKey;
namespace host = gi::host::names;

namespace {

constexpr auto npos = std::string_view::npos;

// Characters of UTF-8 text: the bytes that start one.
std::size_t Characters(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string lead = in.ConsumeRandomLengthString(8);
    const std::string caption = in.ConsumeRemainingBytesAsString();
    const std::string_view from = host::kImCaptionFrom;

    // Whoever a caption names, it names after "Instant Message From: ", at its very end.
    const std::string who = ImCorrespondent(caption);
    if (!who.empty()) {
        Require(IsImCaption(caption), "only an IM window's caption names a person");
        Require(caption.ends_with(std::string(from) + who), "the name is what follows the mark");
    }
    Require(ImCorrespondent(std::string(from) + caption) == caption, "the host's caption gives the name back whole");

    // A caption is an IM window's when the mark comes after at most two other characters.
    const std::string marked = lead + host::kImMark + caption;
    if (marked.find(host::kImMark) == lead.size())
        Require(IsImCaption(marked) == (Characters(lead) <= host::kImCaptionMaxLead), "at most two characters before the mark");
    Require(!IsImCaption(std::string(host::kComposerCaption) + caption), "the composer is never an IM window");

    // Names are the same person's whatever their letter case and blanks.
    const std::string key = ScreenNameKey(caption);
    Require(key.find(' ') == npos && key.size() <= caption.size(), "a key holds no blank and no more than the name");
    Require(ScreenNameKey(key) == key, "a key is its own key");
    Require(ScreenNameKey(" " + Shouted(caption) + " ") == key, "case and blanks do not tell names apart");
    Require(ScreenNameKey(lead + caption) == ScreenNameKey(lead) + key, "a name's key is made character by character");
    return 0;
}
