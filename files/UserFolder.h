#pragma once
#include <string_view>

#include "platform/FileSystem.h"

namespace gi::files {

// A file of the program's in the user's own folder (settings.ini, the away journal, the chat log
// kept until it is saved); not ok (with the reason) when that folder cannot be had.
platform::FolderResult UserFilePath(platform::FileSystem& files, std::string_view fileName);

}  // namespace gi::files
