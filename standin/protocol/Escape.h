#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace gi::standin {

// Bytes written into one field of a text record so that the record stays one line, the fields
// stay apart (TAB-separated) and every byte survives exactly. Printable ASCII stands for itself;
// backslash, TAB, CR and LF become \\ \t \r \n; every other byte becomes \xHH (upper-case hex).
std::string EscapeBytes(std::string_view bytes);

// The inverse. Texts that are not a valid escaping (a lone backslash, an unknown or short
// escape) give no value rather than a guess.
std::optional<std::string> UnescapeBytes(std::string_view escaped);

}  // namespace gi::standin
