#include "files/TextFile.h"

namespace gi::files {

platform::FileResult SaveTextToFile(platform::FileSystem& files, const platform::AnsiCodec& codec,
                                    std::string_view text, const std::string& fileName) {
    std::string bytes = codec.ToAnsi(text);
    bytes += "\r\n";
    return files.ReplaceFileContents(fileName, bytes);
}

}  // namespace gi::files
