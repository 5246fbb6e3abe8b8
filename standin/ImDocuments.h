#pragma once
#include <functional>
#include <string>
#include <vector>

#include "standin/Document.h"

namespace gi::standin {

// A conversation window: captioned "<leading>Instant Message From: <from>", the conversation
// (first "RICHCNTL"), the reply box (second "RICHCNTL") and its icons; the ninth sends the reply.
class ImDocument final : public Document {
public:
    ImDocument(HostServices& host, HWND window, const std::string& fromAnsi, const std::string& textAnsi, int icons);
    const char* Kind() const override { return "im"; }

private:
    void Layout(int width, int height) override;
    const char* BoxRole(HWND box) const override;
    void OnIconPressed(HWND icon) override;

    HWND conversation_;
    HWND reply_;
    std::vector<HWND> icons_;
};

// The composer, captioned exactly "Send Instant Message": the addressee ("_AOL_Edit"), the
// message (first "RICHCNTL") and its icons; the ninth sends, and the host decides what follows.
class ComposerDocument final : public Document {
public:
    using SendHandler = std::function<void(ComposerDocument&)>;
    static constexpr char kCaption[] = "Send Instant Message";

    ComposerDocument(HostServices& host, HWND window, const std::string& toAnsi, int icons, SendHandler onSend);
    const char* Kind() const override { return "composer"; }
    const std::string& To() const { return to_; }
    std::string Message() const;

private:
    void Layout(int width, int height) override;
    const char* BoxRole(HWND box) const override;
    void OnIconPressed(HWND icon) override;

    std::string to_;
    HWND addressee_;
    HWND message_;
    std::vector<HWND> icons_;
    SendHandler onSend_;
};

}  // namespace gi::standin
