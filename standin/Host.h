#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/UniqueHandle.h"
#include "standin/ControlChannel.h"
#include "standin/Document.h"
#include "standin/RichCntl.h"
#include "standin/StandinOptions.h"
#include "standin/TranscriptLog.h"
#include "standin/protocol/ControlCommand.h"

namespace gi::standin {

class ChatRoomDocument;
class ComposerDocument;

// The stand-in host: its main frame ("AOL Frame25") with the document area ("MDIClient"), the
// documents open in it, the transcript file and the control file it reads.
class Host final : public HostServices {
public:
    Host(StandinOptions options, HINSTANCE instance);
    ~Host() override;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Builds the window tree and writes the ready record; false (and why) when it cannot.
    bool Start(std::string& error);
    // The message loop, until the host quits; the process exit code.
    int Run();

    void Record(std::string_view kind, std::string_view caption, std::string_view data) override;
    const std::string& ScreenName() const override { return screenNameAnsi_; }
    void DocumentDestroyed(HWND window) override;

private:
    struct Command {
        std::size_t minArgs;
        std::size_t maxArgs;
        std::function<void(const std::vector<std::string>&)> run;
    };

    static LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool RegisterClasses(std::string& error);
    void InstallCommands();
    void PollControl();
    void Execute(const std::string& line);
    void Fail(const std::string& why, const std::string& line);

    ChatRoomDocument* OpenChatRoom(const std::string& captionAnsi);
    Document* OpenPlainDocument(const std::string& captionAnsi);
    Document* OpenInstantMessage(const std::string& fromAnsi, const std::string& textAnsi,
                                 const std::string& leadingAnsi);
    Document* OpenComposer(const std::string& toAnsi);
    void ComposerSent(ComposerDocument& composer);
    // Enter in the keyword box: the host opens what the keyword names.
    void OnKeyword();
    void LayOutFrame(int width, int height);
    // A window of the host outside the document area with this caption (modal, upload window,
    // message box); null when none.
    HWND FindHostWindow(const std::string& captionAnsi) const;
    // The first document, front-most first, captioned exactly so; null when none.
    Document* FindDocument(const std::string& captionAnsi) const;
    // The front-most chat room; null when none.
    ChatRoomDocument* FrontRoom() const;
    Document* DocumentOf(HWND window) const;

    StandinOptions options_;
    HINSTANCE instance_;
    std::string screenNameAnsi_;
    RichCntlClass richCntl_;
    TranscriptLog log_;
    ControlChannel control_;
    platform::win32::UniqueWindow frame_;
    HWND area_ = nullptr;
    HWND toolbar_ = nullptr;
    HWND keywordBox_ = nullptr;
    bool clearingKeyword_ = false;
    bool composerShowsMessageBox_ = false;  // what follows a composer's send: close it, or the box
    std::map<HWND, std::unique_ptr<Document>> documents_;
    std::map<std::string, Command> commands_;
    bool quitting_ = false;
};

}  // namespace gi::standin
