#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace gi::files {

// Every setting the program keeps between runs, in one table: where it is stored, what kind of
// value it holds, what it is when none is stored, its bounds, and the words the user's guide and
// the read-me use for it. The reads (files/KeptSettings.h) and the one write
// (files/SettingWrite.h) go by this table alone; a test holds the guide's and the read-me's
// tables to it.

enum class SettingType {
    Text,     // kept exactly as typed; none stored reads as empty
    Flag,     // a tick: stored "1" or "0", anything but "1" reads as not ticked
    Minutes,  // a whole number within the row's bounds (see MinutesInText)
};

enum class SettingFile {
    UserSettings,  // settings.ini in the person's own folder (files/UserSettings.h)
    WinIni,        // Win.ini, where other programs read the handle too (files/ProfileString.h)
};

// The rows of kSettingsCatalogue, in its order.
enum class SettingId : std::size_t {
    AfkReason,
    AfkRespond,
    AfkReplyPeriod,
    AwayStart,
    AwayMinutes,
    AfkNamedLines,
    ChatLinkLink,
    ChatLinkText,
    RegularLine1,
    RegularLine2,
    RequestItem,
    RequestResponse,
    Handle,
};

struct SettingRow {
    SettingId id;
    SettingFile file;
    std::string_view section;
    std::string_view key;
    SettingType type;
    // A flag's (0 or 1) or the minutes' value when none is stored; a text's is always empty.
    int defaultValue = 0;
    // The minutes' bounds, both kept.
    int least = 0;
    int most = 0;
    // How the guide's table names it ("the AFK reason"). Keys of one section named alike are one
    // row there ("`[chatlink]` `link`, `text`").
    std::string_view shown;
    // Earlier versions kept it in Win.ini beside the handle; the first read that finds none of
    // these in settings.ini moves them from there (files/KeptSettings.h).
    bool formerlyInWinIni = false;
};

inline constexpr std::array kSettingsCatalogue{
    SettingRow{.id = SettingId::AfkReason, .file = SettingFile::UserSettings, .section = "afk", .key = "reason",
               .type = SettingType::Text, .shown = "the AFK reason"},
    SettingRow{.id = SettingId::AfkRespond, .file = SettingFile::UserSettings, .section = "afk", .key = "respond",
               .type = SettingType::Flag, .defaultValue = 0, .shown = "Respond to IMs ticked"},
    // 0: every conversation is answered (the responder's own meaning of a period of 0); a day at most.
    SettingRow{.id = SettingId::AfkReplyPeriod, .file = SettingFile::UserSettings, .section = "afk",
               .key = "replyperiod", .type = SettingType::Minutes, .defaultValue = 10, .least = 0, .most = 24 * 60,
               .shown = "answer each person once every ... minutes"},
    SettingRow{.id = SettingId::AwayStart, .file = SettingFile::UserSettings, .section = "afk", .key = "awaystart",
               .type = SettingType::Flag, .defaultValue = 0, .shown = "\"Start by itself when I am away\" ticked",
               .formerlyInWinIni = true},
    SettingRow{.id = SettingId::AwayMinutes, .file = SettingFile::UserSettings, .section = "afk",
               .key = "awayminutes", .type = SettingType::Minutes, .defaultValue = 10, .least = 1, .most = 240,
               .shown = "its minutes", .formerlyInWinIni = true},
    SettingRow{.id = SettingId::AfkNamedLines, .file = SettingFile::UserSettings, .section = "afk",
               .key = "namedlines", .type = SettingType::Flag, .defaultValue = 1,
               .shown = "\"Keep lines naming me\" ticked"},
    SettingRow{.id = SettingId::ChatLinkLink, .file = SettingFile::UserSettings, .section = "chatlink", .key = "link",
               .type = SettingType::Text, .shown = "Chat Link Idle's link and text"},
    SettingRow{.id = SettingId::ChatLinkText, .file = SettingFile::UserSettings, .section = "chatlink", .key = "text",
               .type = SettingType::Text, .shown = "Chat Link Idle's link and text"},
    SettingRow{.id = SettingId::RegularLine1, .file = SettingFile::UserSettings, .section = "regular", .key = "line1",
               .type = SettingType::Text, .shown = "Regular Scroll Idle's two lines"},
    SettingRow{.id = SettingId::RegularLine2, .file = SettingFile::UserSettings, .section = "regular", .key = "line2",
               .type = SettingType::Text, .shown = "Regular Scroll Idle's two lines"},
    SettingRow{.id = SettingId::RequestItem, .file = SettingFile::UserSettings, .section = "request", .key = "item",
               .type = SettingType::Text, .shown = "Request Idle's item and response"},
    SettingRow{.id = SettingId::RequestResponse, .file = SettingFile::UserSettings, .section = "request",
               .key = "response", .type = SettingType::Text, .shown = "Request Idle's item and response"},
    // Read afresh wherever it is used (ReadUserHandle), since other programs read and write it.
    SettingRow{.id = SettingId::Handle, .file = SettingFile::WinIni, .section = "what", .key = "what",
               .type = SettingType::Text, .shown = "your handle"},
};

inline constexpr std::size_t kSettingCount = kSettingsCatalogue.size();

constexpr const SettingRow& CatalogueRow(SettingId id) { return kSettingsCatalogue[static_cast<std::size_t>(id)]; }

// A setting's value: the alternative of its row's type (a text, a tick, minutes).
using SettingValue = std::variant<std::string, bool, int>;

// A setting named together with the type of its row, for the typed reads and writes
// (KeptSettings, WriteSetting): made from a row's id at compile time, and refused there when that
// row holds another type, so that a wrong type is a compile error, never a check at run time.
template <SettingType T>
struct TypedSetting {
    SettingId id;
    consteval TypedSetting(SettingId row) : id(row) {  // NOLINT: named by its row, as SettingId is
        if (CatalogueRow(row).type != T) throw "a setting named as another type than its row's";
    }
};
using TextSetting = TypedSetting<SettingType::Text>;
using FlagSetting = TypedSetting<SettingType::Flag>;
using MinutesSetting = TypedSetting<SettingType::Minutes>;

// What a setting is when none is stored.
SettingValue DefaultValue(const SettingRow& row);

// The one reading of a minutes box, for what a person types and what a file holds alike: a whole
// number, blanks around it allowed, a "+" before it too, brought within [least, most] (so "-5" is
// `least`, "1000" with a bound of 240 is 240). Anything else ("", "ten", "2.5", "5x", "- 5") is
// no number: nothing.
std::optional<int> MinutesInText(std::string_view text, int least, int most);
// The same within `id`'s bounds; no number gives `fallback` (the last good number of a box, the
// default of a file).
int MinutesFromText(std::string_view text, SettingId id, int fallback);

// A stored text as `row`'s value (nothing stored: the default), and a value as it is stored
// (minutes brought within the bounds first).
SettingValue ValueFromStored(const SettingRow& row, const std::optional<std::string>& stored);
std::string StoredText(const SettingRow& row, const SettingValue& value);

}  // namespace gi::files
