#include "platform/sim/SimFileSystem.h"

#include <algorithm>

namespace gi::platform::sim {
namespace {

// The platform writes the new contents beside the file under this suffix, then renames.
constexpr std::string_view kSavingSuffix = ".saving~";
constexpr const char* kDiskFull = "Disk full.";
constexpr const char* kSharingViolation = "Sharing violation.";
// The longest name one folder entry can have.
constexpr std::size_t kLongestName = 255;

bool InvalidInName(unsigned char c) {
    return c < 0x20 || c == '*' || c == '?' || c == '<' || c == '>' || c == '|' || c == '"';
}

// A name the platform takes for a device, with or without an extension, and what a save to it
// answers there. What a serial port answers depends on the port; it fails all the same.
const char* DeviceRefusal(std::string_view name) {
    std::string_view base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    if (base == "nul") return "Access denied.";
    if (base == "con" || base == "conin$" || base == "conout$") return "Invalid handle.";
    if (base == "prn") return "File not found.";
    const bool numbered = base.size() == 4 && base[3] >= '1' && base[3] <= '9';
    if (numbered && base.substr(0, 3) == "lpt") return "File not found.";
    if (base == "aux" || (numbered && base.substr(0, 3) == "com")) return "Invalid parameter.";
    return nullptr;
}

}  // namespace

std::string SimFileSystem::Key(const std::string& path) {
    std::string key;
    key.reserve(path.size());
    for (const char c : path) {
        const char k = c == '/' ? '\\' : (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (k == '\\' && !key.empty() && key.back() == '\\') continue;
        key += k;
    }
    while (!key.empty() && (key.back() == '\\' || key.back() == '.' || key.back() == ' ')) {
        const auto slash = key.find_last_of('\\');
        const std::string_view last = std::string_view(key).substr(slash == std::string::npos ? 0 : slash + 1);
        if (last == "." || last == "..") break;
        key.pop_back();
    }
    return key;
}

SimFileSystem::SimFileSystem() {
    // The user's profile folders are there from the start, as on a real machine.
    std::string folder = kUserDataFolder;
    while (true) {
        const auto slash = folder.find_last_of('\\');
        if (slash == std::string::npos) break;
        folder.resize(slash);
        folders_.insert(Key(folder));
    }
}

const char* SimFileSystem::WriteRefusal(const std::string& key) const {
    for (std::size_t i = 0; i < key.size(); ++i)
        if (InvalidInName(static_cast<unsigned char>(key[i]))) return "Invalid name.";
    const auto slash = key.find_last_of('\\');
    const std::string folder = slash == std::string::npos ? std::string() : key.substr(0, slash);
    const std::string name = slash == std::string::npos ? key : key.substr(slash + 1);
    if (const char* refusal = DeviceRefusal(name)) return refusal;
    if (readOnly_.count(key) || folders_.count(key)) return "Access denied.";
    if (!folders_.count(folder)) return "Path not found.";
    return nullptr;
}

FileResult SimFileSystem::ReplaceFileContents(const std::string& path, std::string_view bytes) {
    if (path.empty()) return {false, "The file name is empty."};
    const std::string key = Key(path);
    if (const char* refusal = WriteRefusal(key)) return {false, refusal};
    const auto slash = key.find_last_of('\\');
    const std::string name = slash == std::string::npos ? key : key.substr(slash + 1);
    if (name.size() + kSavingSuffix.size() > kLongestName) return {false, "File not found."};
    if (openByAnother_.count(key)) return {false, "Access denied."};
    if (refuseWrites_) return Failed(kDiskFull);
    // The new file is written beside the old one, which is there until the rename.
    if (capacity_ && Used() + bytes.size() > *capacity_) return Failed(kDiskFull);
    if (failRename_) {
        failRename_ = false;
        return Failed("Access denied.");
    }
    ++replaces_;
    // Flushed before the rename, and the rename written through: both on the disk at once.
    files_[key] = std::string(bytes);
    durable_[key] = files_[key];
    return {};
}

FileResult SimFileSystem::AppendDurably(const std::string& path, std::string_view bytes) {
    if (path.empty()) return {false, "Path not found."};
    const std::string key = Key(path);
    if (const char* refusal = WriteRefusal(key)) return {false, refusal};
    const auto slash = key.find_last_of('\\');
    const std::string name = slash == std::string::npos ? key : key.substr(slash + 1);
    if (name.size() > kLongestName) return {false, "File not found."};
    if (const auto open = openByAnother_.find(key); open != openByAnother_.end() && !open->second.write)
        return {false, kSharingViolation};
    if (refuseWrites_) return Failed(kDiskFull);
    ++appends_;
    std::string& file = files_[key];
    std::size_t fits = bytes.size();
    if (capacity_) fits = std::min(fits, *capacity_ > Used() ? *capacity_ - Used() : 0);
    if (tearAfter_) {
        fits = std::min(fits, *tearAfter_);
        tearAfter_.reset();
    }
    // The write stops where it failed; nothing is flushed after a failed write.
    if (fits < bytes.size()) {
        file.append(bytes.substr(0, fits));
        return Failed(kDiskFull);
    }
    file.append(bytes);
    // The flush takes every byte of the file the system still held, earlier ones too.
    durable_[key] = file;
    return {};
}

FileRead SimFileSystem::ReadWholeFile(const std::string& path) {
    if (path.empty()) return {FileRead::Status::kMissing, {}, {}};
    const std::string key = Key(path);
    for (const char c : key)
        if (InvalidInName(static_cast<unsigned char>(c))) return {FileRead::Status::kUnreadable, {}, "Invalid name."};
    if (folders_.count(key) || unreadable_.count(key)) return {FileRead::Status::kUnreadable, {}, "Access denied."};
    const auto it = files_.find(key);
    if (it == files_.end()) return {FileRead::Status::kMissing, {}, {}};
    if (const auto open = openByAnother_.find(key); open != openByAnother_.end() && !open->second.read)
        return {FileRead::Status::kUnreadable, {}, kSharingViolation};
    return {FileRead::Status::kRead, it->second, {}};
}

FolderResult SimFileSystem::UserDataFolder() {
    const std::string key = Key(kUserDataFolder);
    if (files_.count(key)) return {false, {}, "File exists."};
    if (refuseWrites_ && !folders_.count(key)) return {false, {}, kDiskFull};
    folders_.insert(key);
    return {true, kUserDataFolder, {}};
}

std::size_t SimFileSystem::Used() const {
    std::size_t used = 0;
    for (const auto& [key, bytes] : files_) used += bytes.size();
    return used;
}

std::size_t SimFileSystem::Unflushed(const std::string& path) const {
    const auto it = files_.find(Key(path));
    if (it == files_.end()) return 0;
    const auto disk = durable_.find(it->first);
    return it->second.size() - (disk == durable_.end() ? 0 : disk->second.size());
}

std::string SimFileSystem::Durable(const std::string& path) const {
    const auto it = durable_.find(Key(path));
    return it == durable_.end() ? std::string() : it->second;
}

void SimFileSystem::PowerCut(const std::function<std::size_t(const std::string& path, std::size_t unflushed)>& kept) {
    for (auto it = files_.begin(); it != files_.end();) {
        const auto disk = durable_.find(it->first);
        const std::size_t flushed = disk == durable_.end() ? 0 : disk->second.size();
        // Only appends leave bytes unflushed, and only at a file's end.
        const std::size_t unflushed = it->second.size() - flushed;
        const std::size_t keep = unflushed ? std::min(unflushed, kept(it->first, unflushed)) : 0;
        if (disk == durable_.end() && keep == 0) {
            it = files_.erase(it);
            continue;
        }
        it->second.resize(flushed + keep);
        ++it;
    }
}

std::string SimFileSystem::Read(const std::string& path) const {
    const auto it = files_.find(Key(path));
    return it == files_.end() ? std::string() : it->second;
}

}  // namespace gi::platform::sim
