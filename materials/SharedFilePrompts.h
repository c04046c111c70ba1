#pragma once

#include "platform/core/CString.h"

// The answer to the check-out question: check out now, and whether to do so by itself in future.
struct CheckoutPromptAnswer
{
    bool checkOut = false;
    bool autoCheckout = false;
};

// The texts of the shared-file status prompt: an empty caption takes the standard one, an
// empty first button shows only the second.
struct NetworkStatusPromptTexts
{
    CString caption;
    CString status;
    CString detail;
    CString firstButton;
    CString secondButton;
};

// The three questions of the shared raw-materials file. The window layer shows them as their
// dialogs; PromptSharedFilePrompts puts them through the program's message boxes.
class ISharedFilePrompts
{
public:
    virtual ~ISharedFilePrompts() = default;
    virtual CheckoutPromptAnswer AskCheckoutRequired() = 0;
    // True for the first button, false for the second (or the close box).
    virtual bool ShowNetworkStatus(const NetworkStatusPromptTexts& texts) = 0;
    // 1 discard the offline edits, 0 replace the shared file with them, 2 remain offline.
    virtual int AskOfflineReintegration() = 0;
};

// The questions as message boxes: check out (OK) or cancel editing; the status with one or
// two buttons; Yes discards the offline edits, No replaces the shared file, Cancel stays offline.
class PromptSharedFilePrompts : public ISharedFilePrompts
{
public:
    CheckoutPromptAnswer AskCheckoutRequired() override;
    bool ShowNetworkStatus(const NetworkStatusPromptTexts& texts) override;
    int AskOfflineReintegration() override;
};

namespace SharedFilePrompts
{
// An edit that needs the master checked out (edit permission 2): true when the edit may go ahead.
bool RequestCheckout(ISharedFilePrompts& prompts);
// The Current Checkout Information command.
void ShowCheckoutInformation(ISharedFilePrompts& prompts);
// The Cancel Current Checkout command: the holder's check-out ends only after the user confirms.
bool CancelCurrentCheckout(ISharedFilePrompts& prompts);
} // namespace SharedFilePrompts
