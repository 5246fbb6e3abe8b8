#include "fault/FaultTexts.h"

#include <vector>

namespace gi::testing::fault {

std::string OrdinaryText(Prng& rng) {
    static const std::vector<std::string> words = {"hello", "anyone", "here", "brb", "lol", "who", "wants",
                                                   "a", "trade", "Zoë", "café", "ok", "sure", "later"};
    std::string out;
    const auto n = rng.Between(1, 8);
    for (std::int64_t i = 0; i < n; ++i) out += (i ? " " : "") + rng.Pick(words);
    return out;
}

std::string HostileText(Prng& rng) {
    switch (rng.Below(16)) {
        case 0: return std::string(static_cast<std::size_t>(rng.Between(1000, 10'000)), 'x');
        case 1: return rng.Chance(20) ? std::string(100'000, 'w') : std::string(300, 'w');
        // The explicit length of 10 (three letters, the NUL, six letters) keeps what follows the
        // NUL; without it the string would end at "nul".
        case 2: return std::string("nul\0inside", 10);
        case 3: return "\x01\x02\x07\x1B[31mcontrol\x7F";
        // A three-byte sequence cut after two bytes, two bytes that no valid UTF-8 holds, and a
        // lead byte with nothing after it.
        case 4: return "broken \xE2\x82 utf8 \xFF\xFE end \xC3";
        case 5: return "outside the page \xE2\x98\x83 \xF0\x9F\x98\x80 \xE4\xB8\xAD\xE6\x96\x87";
        case 6: return "<font face=\"Arial Narrow\">markup <b>bold</b> <A HREF=x>link</A>";
        case 7: return "two\r\nlines\rand\nmore";
        case 8: return "Mallory:\tnot really a line";
        case 9: return "*";
        // Repeated stars make a backtracking wildcard matcher try very many splits before it gives
        // up, and the bracket is never closed.
        case 10: return "[*?*?*?*?*?*?*?*?*a";
        case 11: return "*a*a*a*a*a*a*a*a*a*a*b";
        case 12: return "/msg " + std::string(rng.Chance(50) ? "" : "\t\r\n");
        case 13: return "This is an Automated Message, I am currently away from the keyboard. Reason: echo";
        case 14: return "";
        default: return "   \t  ";
    }
}

std::string AnyText(Prng& rng) { return rng.Chance(75) ? OrdinaryText(rng) : HostileText(rng); }

std::string ScreenName(Prng& rng) {
    static const std::vector<std::string> names = {"Bob", "Cy", "Dee", "Eve", "Flo", "Gus", "Zoë", "bob"};
    if (rng.Chance(85)) return rng.Pick(names);
    switch (rng.Below(5)) {
        case 0: return " Bob ";
        case 1: return "Tab\tName";
        case 2: return "Line\r\nBreak";
        case 3: return "Colon:";
        default: return std::string(1000, 'N');
    }
}

std::string HandleText(Prng& rng) {
    // Apart from this name, keep the handles here out of ScreenName's list, or another speaker
    // could match one.
    if (rng.Chance(60)) return "Ann";
    switch (rng.Below(6)) {
        case 0: return "Ann=Me;[x]";
        case 1: return "Ann\r\nNext";
        case 2: return std::string(1000, 'H');
        case 3: return "";
        case 4: return "ann";
        default: return "Annë \xE2\x98\x83";
    }
}

std::string SaveName(Prng& rng) {
    switch (rng.Below(7)) {
        case 0: return "Chat1.txt";
        case 1: return "C:\\logs\\chat.txt";
        // Windows reserves device names such as this one, with an extension too, as in the next
        // case.
        case 2: return "NUL";
        case 3: return "CON.txt";
        case 4: return std::string(300, 'f') + ".txt";
        case 5: return "bad|name?.txt";
        default: return "log " + std::to_string(rng.Below(100)) + ".txt";
    }
}

}  // namespace gi::testing::fault
