#pragma once
#include <string>
#include <string_view>

#include "platform/AnsiCodec.h"
#include "platform/FileSystem.h"

namespace gi::files {

// Writes `text` and a final CR LF in the ANSI code page, replacing the file. The old file stays
// whole if anything fails; the result says what failed, so that the caller can tell the user.
platform::FileResult SaveTextToFile(platform::FileSystem& files, const platform::AnsiCodec& codec,
                                    std::string_view text, const std::string& fileName);

}  // namespace gi::files
