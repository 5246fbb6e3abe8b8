#pragma once
#include <string>

#include "hostkit/platform/Clipboard.h"

namespace gi::platform::sim {

class SimClipboard final : public Clipboard {
public:
    bool SetText(std::string_view text) override {
        text_ = std::string(text);
        ++writes_;
        return true;
    }
    std::string GetText() override { return text_; }
    int Writes() const { return writes_; }

private:
    std::string text_;
    int writes_ = 0;
};

}  // namespace gi::platform::sim
