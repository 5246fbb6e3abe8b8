#include "platform/sim/SimProfile.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace gi::platform::sim {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

struct Line {
    enum Kind { kSection, kKey, kOther } kind = kOther;
    std::string name;                  // section or key name
    std::optional<std::string> value;  // no value for a key line without '='
    std::size_t begin = 0, end = 0;    // byte range of the line, its line break included
};

std::vector<Line> Parse(const std::string& text) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        const std::size_t next = eol == std::string::npos ? text.size() : eol + 1;
        Line line;
        line.begin = pos;
        line.end = next;
        const std::string_view raw = Trim(std::string_view(text).substr(pos, next - pos));
        if (!raw.empty() && raw.front() == '[') {
            const std::size_t close = raw.rfind(']');
            line.kind = Line::kSection;
            line.name = std::string(raw.substr(1, close == std::string_view::npos || close == 0 ? raw.size() - 1 : close - 1));
        } else if (!raw.empty() && raw.front() != ';') {
            line.kind = Line::kKey;
            const std::size_t eq = raw.find('=');
            if (eq == std::string_view::npos) {
                line.name = std::string(raw);
            } else {
                line.name = std::string(Trim(raw.substr(0, eq)));
                line.value = std::string(Trim(raw.substr(eq + 1)));
            }
        }
        lines.push_back(std::move(line));
        pos = next;
    }
    return lines;
}

// The first key line of `key` in the first section named `section`, across the file.
const Line* FindKey(const std::vector<Line>& lines, const std::string& section, const std::string& key) {
    const std::string s = Lower(section), k = Lower(key);
    bool inSection = false;
    for (const Line& line : lines) {
        if (line.kind == Line::kSection) inSection = Lower(line.name) == s;
        else if (inSection && line.kind == Line::kKey && Lower(line.name) == k) return &line;
    }
    return nullptr;
}

// Copies as the platform does: a value quoted at both ends with the same quote loses the
// quotes when the whole of it fits, and the copy stops at size-1 bytes.
std::uint32_t CopyEntry(std::string_view value, char* buffer, std::uint32_t size, bool stripQuote) {
    if (size == 0) return 0;
    bool quoted = false;
    if (stripQuote && value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        quoted = true;
        value.remove_prefix(1);
    }
    std::size_t n = std::min<std::size_t>(value.size(), size - 1);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    if (quoted && size >= value.size()) buffer[--n] = '\0';
    return static_cast<std::uint32_t>(n);
}

}  // namespace

std::uint32_t SimProfile::GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                                  const std::string& defaultValue, char* buffer,
                                                  std::uint32_t size, const std::string& fileName) {
    std::string_view def = defaultValue;
    while (!def.empty() && def.back() == ' ') def.remove_suffix(1);
    const auto file = files_.find(Lower(fileName));
    if (file == files_.end()) return CopyEntry(def, buffer, size, false);
    const auto lines = Parse(file->second);
    const Line* line = FindKey(lines, section, key);
    if (!line || !line->value) return CopyEntry(def, buffer, size, false);
    return CopyEntry(*line->value, buffer, size, true);
}

FileResult SimProfile::WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                                 const std::string& value, const std::string& fileName) {
    const std::string path = Lower(fileName);
    // The platform's words for the refusal it gives a read-only file, a folder in the file's
    // place or a file it may not write.
    if (readOnly_.count(path) || Refused(path)) return {false, "Access is denied."};
    std::string& text = files_[path];
    const auto lines = Parse(text);
    const std::string entry = key + "=" + value + "\r\n";
    if (const Line* line = FindKey(lines, section, key)) {
        text.replace(line->begin, line->end - line->begin, entry);
        return {};
    }
    // Append the key after the last line of the section, or add the section at the end.
    const std::string s = Lower(section);
    std::optional<std::size_t> insertAt;
    bool inSection = false;
    for (const Line& line : lines) {
        if (line.kind == Line::kSection) {
            if (inSection) break;
            inSection = Lower(line.name) == s;
            if (inSection) insertAt = line.end;
        } else if (inSection && line.kind == Line::kKey) {
            insertAt = line.end;
        }
    }
    if (insertAt) {
        if (*insertAt > 0 && text[*insertAt - 1] != '\n') text.insert(*insertAt, "\r\n"), *insertAt += 2;
        text.insert(*insertAt, entry);
    } else {
        if (!text.empty() && text.back() != '\n') text += "\r\n";
        text += "[" + section + "]\r\n" + entry;
    }
    return {};
}

FileResult SimProfile::DeletePrivateProfileKeyA(const std::string& section, const std::string& key,
                                               const std::string& fileName) {
    const std::string path = Lower(fileName);
    const auto file = files_.find(path);
    if (file == files_.end()) return {};
    if (readOnly_.count(path) || Refused(path)) return {false, "Access is denied."};
    std::string& text = file->second;
    const auto lines = Parse(text);
    const Line* line = FindKey(lines, section, key);
    if (!line) return {};
    text.erase(line->begin, line->end - line->begin);
    // The platform writes the file out again as it parsed it: every line ends in CR LF.
    std::string rewritten;
    rewritten.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) rewritten += '\r';
        rewritten += text[i];
    }
    text = std::move(rewritten);
    return {};
}

void SimProfile::SetFile(const std::string& fileName, std::string contents) { files_[Lower(fileName)] = std::move(contents); }

std::string SimProfile::File(const std::string& fileName) const {
    const auto it = files_.find(Lower(fileName));
    return it == files_.end() ? std::string() : it->second;
}

bool SimProfile::HasFile(const std::string& fileName) const { return files_.count(Lower(fileName)) != 0; }

void SimProfile::SetReadOnly(const std::string& fileName, bool readOnly) {
    if (readOnly) readOnly_.insert(Lower(fileName));
    else readOnly_.erase(Lower(fileName));
}

void SimProfile::RefuseNextWrites(const std::string& fileName, int count) { refusals_[Lower(fileName)] = count; }

bool SimProfile::Refused(const std::string& path) {
    const auto it = refusals_.find(path);
    if (it == refusals_.end() || it->second <= 0) return false;
    --it->second;
    return true;
}

}  // namespace gi::platform::sim
