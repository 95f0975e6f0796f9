#pragma once

#include "core/desktop_services.h"
#include "core/text.h"

#include <optional>
#include <vector>

namespace tintora::testing {

// Stands in for the desktop: a clipboard that remembers its one text and
// the order of calls, and records of the messages shown and of the end.
class FakeDesktopServices : public DesktopServices {
public:
    void clearClipboard() override
    {
        clipboard.reset();
        calls.push_back(u"clear");
    }
    void putClipboardText(TextView text) override
    {
        clipboard = Text(text);
        calls.push_back(u"put");
    }
    void showMessage(TextView message) override { messages.emplace_back(message); }
    void endProgram() override { ++endRequests; }

    std::optional<Text> clipboard;
    std::vector<Text> calls;
    std::vector<Text> messages;
    int endRequests = 0;
};

} // namespace tintora::testing
