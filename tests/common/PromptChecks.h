#pragma once

#include "platform/core/CString.h"
#include "platform/core/Prompt.h"

// Whether any question the scripted prompts were asked holds the fragment.
inline bool Asked(const CScriptedPromptProvider& prompts, const CString& fragment)
{
    for (const PromptRequest& request : prompts.GetQuestions())
        if (request.text.Find(fragment) >= 0)
            return true;
    return false;
}
