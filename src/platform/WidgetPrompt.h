#pragma once

#include "platform/Prompt.h"

#include <functional>

// Answers prompts with real modal boxes; installed by the program at start.
class WidgetPrompt : public PromptResponder
{
public:
    using Box = std::function<PromptReply(const PromptRequest &)>;

    PromptReply respond(const PromptRequest &request) override;

    // The program's own password dialog; without one a plain masked input box is shown.
    void setPasswordBox(Box box) { m_passwordBox = std::move(box); }

private:
    Box m_passwordBox;
};
