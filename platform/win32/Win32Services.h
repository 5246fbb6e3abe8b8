#pragma once
#include "platform/AnsiCodec.h"
#include "platform/Clipboard.h"
#include "platform/FileSystem.h"
#include "platform/UserInput.h"

namespace gi::platform::win32 {

// The system's ANSI code page (CP_ACP).
class Win32Codec final : public AnsiCodec {
public:
    std::string ToAnsi(std::string_view utf8) const override;
    std::string FromAnsi(std::string_view ansi) const override;
};

class Win32Clipboard final : public Clipboard {
public:
    bool SetText(std::string_view text) override;
    std::string GetText() override;
};

class Win32FileSystem final : public FileSystem {
public:
    FileResult ReplaceFileContents(const std::string& path, std::string_view bytes) override;
    FileResult AppendDurably(const std::string& path, std::string_view bytes) override;
    FileRead ReadWholeFile(const std::string& path) override;
    FolderResult UserDataFolder() override;
};

class Win32UserInput final : public UserInput {
public:
    std::optional<InputTimes> LastInput() override;
};

}  // namespace gi::platform::win32
