#pragma once

#include "platform/core/Prompt.h"

// The program's prompt provider: each question is a Qt message box with the buttons, icon and
// default button of its type, owned by the active window. Installed by AfxWinMain.
class CQtPromptProvider : public IPromptProvider
{
public:
    int MessageBox(const PromptRequest& request) override;
};
