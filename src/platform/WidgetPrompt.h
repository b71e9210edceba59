#pragma once

#include "platform/Prompt.h"

// Answers prompts with real modal boxes; installed by the program at start.
class WidgetPrompt : public PromptResponder
{
public:
    PromptReply respond(const PromptRequest &request) override;
};
