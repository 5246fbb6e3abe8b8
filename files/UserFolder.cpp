#include "files/UserFolder.h"

namespace gi::files {

platform::FolderResult UserFilePath(platform::FileSystem& files, std::string_view fileName) {
    auto folder = files.UserDataFolder();
    if (folder.ok) {
        folder.path += '\\';
        folder.path += fileName;
    }
    return folder;
}

}  // namespace gi::files
