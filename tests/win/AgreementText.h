#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace gi::testing {

// Bytes as a short printable text for a failure message: printable ASCII as it is, every other
// byte as \xHH, and a long text as its length, its ends and a checksum.
inline std::string Shown(std::string_view bytes) {
    auto escape = [](std::string_view s) {
        std::string out;
        for (const char c : s) {
            const auto b = static_cast<unsigned char>(c);
            if (b >= 0x20 && b < 0x7F && b != '\\') {
                out += c;
            } else {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", b);
                out += hex;
            }
        }
        return out;
    };
    if (bytes.size() <= 48) return "\"" + escape(bytes) + "\"";
    std::uint64_t h = 1469598103934665603ull;
    for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char sum[24];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(h));
    return std::to_string(bytes.size()) + " bytes \"" + escape(bytes.substr(0, 12)) + "..." +
           escape(bytes.substr(bytes.size() - 12)) + "\" #" + sum;
}

}  // namespace gi::testing
