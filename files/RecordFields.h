#pragma once
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gi::files {

// A record's payload is fields joined by tabs; in a field a backslash, tab, line feed, carriage
// return and NUL are written \\ \t \n \r \0, so a record never holds a line break but its own
// last byte, and every other byte (UTF-8 above all) is written as it is (docs/record-log.md).

// Appends `field` escaped to `out`.
void EscapeField(std::string& out, std::string_view field);
// A field as it was before escaping; nothing for a stray backslash.
std::optional<std::string> UnescapeField(std::string_view field);
// The payload's fields, exactly `count` of them, or nothing.
std::optional<std::vector<std::string_view>> SplitFields(std::string_view payload, std::size_t count);

// A whole field read as a number, nothing else in it; nothing for an empty or foreign field.
template <typename T>
std::optional<T> FieldNumber(std::string_view text, int base = 10) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace gi::files
