/*
 * Declares the implementation of the shared-file prompts that asks through modal dialogs, all
 * opened over one parent window.
 */
#pragma once

#include "materials/SharedFilePrompts.h"

class CWnd;

// The shared-file questions as the program's dialogs.
class DialogSharedFilePrompts : public ISharedFilePrompts
{
public:
    explicit DialogSharedFilePrompts(CWnd* parent = nullptr) : m_parent(parent) {}

    CheckoutPromptAnswer AskCheckoutRequired() override;
    bool ShowNetworkStatus(const NetworkStatusPromptTexts& texts) override;
    int AskOfflineReintegration() override;

private:
    // Not owned; it must stay valid while prompts can open.
    CWnd* m_parent;
};
