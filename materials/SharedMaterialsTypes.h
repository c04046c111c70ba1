#pragma once

#include "platform/core/CString.h"
#include "platform/core/CTime.h"
#include "platform/core/Tchar.h"

// The states of the shared raw-materials file.
namespace SharedState
{
inline constexpr int Off = 0;
inline constexpr int Current = 1;
inline constexpr int NotCurrent = 2;
inline constexpr int CheckedOutToMe = 3;
inline constexpr int CheckedOutToOther = 4;
inline constexpr int NetworkUnavailable = 5;
inline constexpr int WorkingOffline = 6;
inline constexpr int MasterMissing = 7;
} // namespace SharedState

// The message that tells the main view a new shared-file state (the state in wParam).
inline constexpr UINT kSharedStateMessage = 0x8010; // WM_APP + 16

// The main view as the shared-file client sees it: the window its messages are posted to.
// PostSharedState may be called from any thread and must only queue the message.
class ISharedStateWindow
{
public:
    virtual ~ISharedStateWindow() = default;
    virtual void PostSharedState(UINT message, WPARAM state, LPARAM lParam) = 0;
};

// What the raw-materials window does for the client when the user comes back online.
class IMaterialsResolverService
{
public:
    virtual ~IMaterialsResolverService() = default;
    // 1 discard the offline edits, 0 replace the master with them, 2 remain offline.
    virtual int ChooseReintegration() = 0;
    virtual void ShowSharedState(int state) = 0;
    // Gets the latest revisions, discarding the offline edits.
    virtual void FetchLatest() = 0;
    // Checks out and, when that succeeds, checks the local file in as the master.
    virtual bool ReplaceSharedWithLocal() = 0;
};

// Who holds the master.
struct CheckoutInfo
{
    CString username;
    CTime checkoutTime;
    CString firstIdentification;
    CString secondIdentification;
};
