#pragma once

// What the conflict resolution dialog describes and offers, recomputed before every showing.
struct ConflictResolutionOptions
{
    bool hasMissingItems = false;
    bool hasPinnedConflicts = false;
    bool offerLock = false;
    bool offerClose = false;
    bool offerUnpin = false;
    bool offerCheckOut = false;
    // The lock choice keeps a project that is being unlocked locked.
    bool keepLocked = false;
    // The close choice cancels loading a component instead.
    bool loadingComponent = false;
};

// The choices of the conflict resolution dialog, which the synchronisation acts on.
namespace ConflictChoice
{
inline constexpr int Close = 1;
inline constexpr int Lock = 2;
inline constexpr int Unpin = 3;
inline constexpr int CheckOut = 4;
inline constexpr int WorkOffline = 5;
} // namespace ConflictChoice
