#pragma once
#include <string>
#include <string_view>

namespace gi::fuzz {

// The text in capitals, ASCII letters only: another spelling of the same name or opening, as
// the host and a person may write it.
inline std::string Shouted(std::string_view text) {
    std::string out;
    for (char c : text) out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return out;
}

}  // namespace gi::fuzz
