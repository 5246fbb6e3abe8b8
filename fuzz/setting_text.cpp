// A person's text as it is kept in the settings file, a settings value as a hand may have
// edited it, and a minutes box as typed or stored.
#include <string>

#include "fuzz/Require.h"
#include "files/SettingText.h"
#include "files/SettingsCatalogue.h"

using gi::fuzz::Require;
using gi::files::EscapeSetting;
using gi::files::kLongestSetting;
using gi::files::UnescapeSetting;

namespace {

bool Continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Kept as plain printable ASCII, which the profile reader leaves as it is: no blank or quote
    // at either end for it to trim or strip.
    const std::string stored = EscapeSetting(text);
    for (const char c : stored) Require(c >= 0x20 && c <= 0x7E, "the stored form is printable ASCII");
    for (const char end : {stored.empty() ? 'x' : stored.front(), stored.empty() ? 'x' : stored.back()})
        Require(end != ' ' && end != '"' && end != '\'', "no blank or quote at the stored form's ends");

    // Read back exactly, or cut at the bound at the end of a whole character: a character is
    // four bytes at most, so the cut takes at most three more.
    const std::string back = UnescapeSetting(stored);
    if (text.size() <= kLongestSetting) {
        Require(back == text, "any text reads back exactly");
    } else {
        Require(text.starts_with(back), "a long text reads back as its beginning");
        Require(back.size() <= kLongestSetting && back.size() + 3 >= kLongestSetting, "a long text is cut at the bound");
        for (std::size_t i = back.size() + 1; i <= kLongestSetting; ++i)
            Require(Continues(text[i]), "the cut goes back only over the rest of a character");
    }

    // A value edited by hand reads as written, and is kept from then on as it was read.
    const std::string edited = UnescapeSetting(text);
    Require(edited.size() <= text.size(), "reading never lengthens a value");
    if (edited.size() <= kLongestSetting) Require(UnescapeSetting(EscapeSetting(edited)) == edited, "what was read keeps");

    // Any text in a minutes box is no number or minutes within the row's bounds, and the number
    // stored for it reads back as itself.
    for (const auto& row : gi::files::kSettingsCatalogue) {
        if (row.type != gi::files::SettingType::Minutes) continue;
        const auto minutes = gi::files::MinutesInText(text, row.least, row.most);
        if (!minutes) continue;
        Require(*minutes >= row.least && *minutes <= row.most, "minutes are within their bounds");
        Require(gi::files::MinutesInText(gi::files::StoredText(row, *minutes), row.least, row.most) == minutes,
                "stored minutes read back as themselves");
    }
    return 0;
}
