#pragma once
#include <map>
#include <set>
#include <string>

#include "platform/Profile.h"

namespace gi::platform::sim {

// Profile files held in memory, read and written as the platform's profile reader does:
// sections and keys matched without regard to case, blanks around '=' and at the ends of a
// value dropped, one pair of matching quotes around a value stripped, the first of duplicate
// keys winning, a line without '=' read as no value, and the copy cut to the buffer.
class SimProfile final : public Profile {
public:
    std::uint32_t GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                          const std::string& defaultValue, char* buffer,
                                          std::uint32_t size, const std::string& fileName) override;
    FileResult WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                          const std::string& value, const std::string& fileName) override;
    FileResult DeletePrivateProfileKeyA(const std::string& section, const std::string& key,
                                        const std::string& fileName) override;

    // The file's bytes, as a test puts them or reads them back.
    void SetFile(const std::string& fileName, std::string contents);
    std::string File(const std::string& fileName) const;
    bool HasFile(const std::string& fileName) const;
    // Whether both hold the same files with the same bytes.
    bool SameFiles(const SimProfile& other) const { return files_ == other.files_; }
    // A file that cannot be written (a read-only file or folder).
    void SetReadOnly(const std::string& fileName, bool readOnly = true);
    // The next `count` writes to the file are refused, and the ones after them taken, as when
    // another program holds the file a moment (a virus scanner, a backup).
    void RefuseNextWrites(const std::string& fileName, int count);

private:
    std::map<std::string, std::string> files_;
    std::set<std::string> readOnly_;
    std::map<std::string, int> refusals_;
    // Takes one of the refusals armed for the file: true when this write is refused.
    bool Refused(const std::string& path);
};

}  // namespace gi::platform::sim
