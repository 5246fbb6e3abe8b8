// A room line read for the user's handle, as the away session keeps the lines that name them:
// differential against a reference written to be obviously right (every span of the line tried),
// and the "/msg" rule against its plain statement.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "away/RoomRules.h"
#include "fuzz/Require.h"

using gi::fuzz::Require;

namespace {

bool WordByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80;
}

std::string Key(std::string_view s) {
    std::string key;
    for (char c : s)
        if (c != ' ') key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return key;
}

// Some span [i, j) of the line, starting and ending on a non-blank, that is a whole word (no word
// byte just before or after it) and that reads as the handle once blanks are taken out and
// letters lowered.
bool Reference(std::string_view said, std::string_view handle) {
    const std::string key = Key(handle);
    if (key.empty()) return false;
    for (std::size_t i = 0; i < said.size(); ++i) {
        if (said[i] == ' ' || (i > 0 && WordByte(said[i - 1]))) continue;
        for (std::size_t j = i + 1; j <= said.size(); ++j) {
            if (said[j - 1] == ' ') continue;
            if (j < said.size() && WordByte(said[j])) continue;
            if (Key(said.substr(i, j - i)) == key) return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string handle = in.ConsumeRandomLengthString(40);
    const std::string said = in.ConsumeRemainingBytesAsString().substr(0, 120);
    Require(gi::away::NamesHandle(said, handle) == Reference(said, handle), "the handle is found as the reference finds it");
    bool message = said.size() >= 5;
    for (std::size_t i = 0; message && i < 5; ++i) {
        const char c = said[i] >= 'A' && said[i] <= 'Z' ? static_cast<char>(said[i] - 'A' + 'a') : said[i];
        message = c == "/msg "[i];
    }
    Require(gi::away::IsAwayMessage(said) == message, "a message is a line that begins with \"/msg \" in any case");
    return 0;
}
