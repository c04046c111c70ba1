#pragma once

#include "document/IOptimizationBlock.h"
#include "document/ProposalSettings.h"

#include <functional>
#include <memory>

class CPKRDoc;
class UpdateHint;

// What a project document asks of the session it runs in. The session implements it where the
// program is wired; the document only holds it.
// The kind mask of every kind of target (the optimization block's own mask names the bits).
inline constexpr int AllTargetKinds = -1;

class IProjectSession
{
public:
    virtual ~IProjectSession() = default;

    // Optimizes the targets of the kinds in the mask (TargetKindMask) whose layouts are out of
    // date; false when the user cancelled or the run could not be made.
    virtual bool OptimizeAsNeeded(CPKRDoc& project, int kindMask) = 0;
    // Puts the raw-materials database into or out of its locked-project mode.
    virtual void SetLockedProjectMode(bool locked) = 0;
    // Closes pending material edits before the database is read again.
    virtual void CloseMaterialEdits() = 0;
};

// The views of a document, which hear every hint it sends; the window framework's document is one.
class IProjectViews
{
public:
    virtual ~IProjectViews() = default;
    virtual void UpdateViews(const UpdateHint& hint) = 0;
    // Whether the raw-materials database may be changed now; the main window asks for the shared
    // file's check-out and tells the user why not. A project without windows edits freely.
    virtual bool CanEditMaterials() { return true; }
};

// What a project document is made with. Every member may be left empty: the blocks then have the
// document's working defaults, and without a session a lock runs no optimization.
struct ProjectServices
{
    using OptimizationFactory = std::function<std::unique_ptr<IOptimizationBlock>()>;
    using ProposalFactory = std::function<std::unique_ptr<ProposalSettings>()>;

    OptimizationFactory makeOptimization;
    ProposalFactory makeProposal;
    IProjectSession* session = nullptr;
};
