#include "files/SettingsCatalogue.h"

#include <algorithm>

namespace gi::files {
namespace {

// Each row stands at its id's place, and its default within its bounds: CatalogueRow is then an
// index, and a default needs no clamping.
constexpr bool CatalogueIsInOrder() {
    for (std::size_t i = 0; i < kSettingCount; ++i) {
        const SettingRow& row = kSettingsCatalogue[i];
        if (static_cast<std::size_t>(row.id) != i) return false;
        if (row.type == SettingType::Minutes && (row.least > row.defaultValue || row.defaultValue > row.most)) return false;
        if (row.type == SettingType::Flag && row.defaultValue != 0 && row.defaultValue != 1) return false;
    }
    return true;
}
static_assert(CatalogueIsInOrder());

// No two rows share a file, section and key.
constexpr bool KeysAreUnique() {
    for (std::size_t i = 0; i < kSettingCount; ++i)
        for (std::size_t j = i + 1; j < kSettingCount; ++j) {
            const SettingRow &a = kSettingsCatalogue[i], &b = kSettingsCatalogue[j];
            if (a.file == b.file && a.section == b.section && a.key == b.key) return false;
        }
    return true;
}
static_assert(KeysAreUnique());

// The variant's alternatives follow SettingType's order.
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(SettingType::Text), SettingValue>, std::string>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(SettingType::Flag), SettingValue>, bool>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(SettingType::Minutes), SettingValue>, int>);

}  // namespace

SettingValue DefaultValue(const SettingRow& row) {
    switch (row.type) {
        case SettingType::Flag: return row.defaultValue != 0;
        case SettingType::Minutes: return row.defaultValue;
        case SettingType::Text: break;
    }
    return std::string();
}

std::optional<int> MinutesInText(std::string_view text, int least, int most) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    if (negative) return least;
    // Any number of digits: past the upper bound the value no longer matters, so it cannot overflow.
    long long value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
        if (value > most) return most;
    }
    return std::max(static_cast<int>(value), least);
}

int MinutesFromText(std::string_view text, SettingId id, int fallback) {
    const SettingRow& row = CatalogueRow(id);
    return MinutesInText(text, row.least, row.most).value_or(fallback);
}

SettingValue ValueFromStored(const SettingRow& row, const std::optional<std::string>& stored) {
    if (!stored) return DefaultValue(row);
    switch (row.type) {
        case SettingType::Flag: return *stored == "1";
        case SettingType::Minutes: return MinutesInText(*stored, row.least, row.most).value_or(row.defaultValue);
        case SettingType::Text: break;
    }
    return *stored;
}

std::string StoredText(const SettingRow& row, const SettingValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* ticked = std::get_if<bool>(&value)) return *ticked ? "1" : "0";
    const int* minutes = std::get_if<int>(&value);
    return std::to_string(std::clamp(minutes ? *minutes : row.defaultValue, row.least, row.most));
}

}  // namespace gi::files
