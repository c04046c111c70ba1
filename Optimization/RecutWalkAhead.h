#pragma once

#include "Optimization/CuttingRules.h"
#include "Optimization/OptTopLevelLayout.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace optimization
{

class CFreeRectangle;

// One re-cut of a part into one sheet, on a copy of one of the sheet's stored arrangements.
struct RecutAttempt
{
    // The copy that takes the part, null when none does.
    std::unique_ptr<OptTopLevelLayout> recut;
    // The candidate of recut the part goes to; null when a trial has placed it already.
    CFreeRectangle* best = nullptr;
    bool made = false;
    // The standard arrangement found no place and the sheet's style choice was put off: the
    // other arrangements are not made yet, from restyleFrom on.
    bool needsRestyle = false;
    int restyleFrom = StdLayout + 1;
};

// What the re-cut walk of one part over the targets found when it was made ahead of its turn,
// on the sheets as they are and with the marks the failed walks of the parts before it leave.
struct RecutWalkAhead
{
    enum class End
    {
        // Not made, or cancelled on the way.
        NotMade,
        // No target took the part: every target it may go to is marked failed for it.
        Failed,
        // The target at `at` took it, in attempt; the targets before it failed.
        Placed,
        // The targets before `at` failed; the walk goes on from there in its turn, since it reads
        // what the walks before could not leave as foreseen.
        Stopped
    };

    End end = End::NotMade;
    std::size_t at = 0;
    // Stopped at a style choice put off, which the walk in its turn makes.
    bool restyles = false;
    RecutAttempt attempt;
};

// The re-cuts of the parts of one sheet from a first one on into the targets their walks try,
// made ahead on the sheets as they are: what each walk finds at each target it reaches.
struct RecutTargetsAhead
{
    enum class Answer : unsigned char
    {
        NotMade,
        // The walk goes on past the target.
        Passes,
        // The target takes the part, or the walk stops there.
        Ends
    };

    // The targets' places in the walk order; a target's unit is its index here.
    std::vector<std::size_t> at;
    // Per unit u, per part k from the first, at u * parts + k: each target's answers apart from
    // the others', which other threads write.
    std::vector<Answer> answers;
    // The lowest k * units + u whose answer ends a walk: past it nothing is read.
    std::atomic<std::size_t> firstEnd{0};

    std::size_t Units() const { return at.size(); }
};

// The walks made ahead for the parts of one sheet from `first` on, over the targets in the order
// the walks visit them; they stand while the sheets change only by the marks of failed walks.
struct RecutWalksAhead
{
    std::size_t first = 0;
    std::vector<OptTopLevelLayout*> targets;
    std::vector<RecutWalkAhead> walks;
    // The version of the choices put off the walks read.
    std::size_t deferredVersion = 0;

    // The walk of the part at the index, while it stands, else null.
    RecutWalkAhead* For(std::size_t index, std::size_t version)
    {
        if (version != deferredVersion || index < first || index - first >= walks.size())
            return nullptr;
        RecutWalkAhead& walk = walks[index - first];
        return walk.end == RecutWalkAhead::End::NotMade ? nullptr : &walk;
    }
    // The targets in walk order as the last walks in turn or ahead sorted them, while the sheets
    // stay as they were then: a placement clears it, a choice put off and made changes the version.
    std::vector<OptTopLevelLayout*> walkOrder;
    bool walkOrderKept = false;
    std::size_t walkOrderVersion = 0;
    // Sorted by walks made ahead, not by a walk in turn.
    bool walkOrderSortedAhead = false;

    void ForgetWalks() { walks.clear(); }
    void Clear()
    {
        walks.clear();
        walkOrderKept = false;
    }
};

} // namespace optimization
