/*
 * Decides whether one candidate rectangle should replace another, by a chain of rules in which the
 * first difference that counts settles the result. Small read-only views give the template one set
 * of accessors, whether a candidate is taken as recorded, with an assumed group, or with only the
 * outline of a group's clip. Assumed evaluations can thus be compared without changing or copying
 * a candidate. The views hold references, so the candidate, group or outline behind them must
 * outlive the comparison.
 */
#pragma once

#include "Optimization/CFreeRectangle.h"
#include "Optimization/IsoDimGroup.h"
#include "Optimization/OptLayout.h"

#include <cstdint>
#include <cstdlib>

namespace optimization
{

// Whether the content beside which a candidate lies would be turned, as a group evaluation of the
// candidate records it: asked of the content when the candidate lies beside a part.
inline int ReRotateForGroup(const CFreeRectangle& rect)
{
    // Without an owner there is no content to ask, and the recorded flag answers, as it does for a
    // candidate that lies beside no part.
    const OptLayout* content = rect.GetOwner() ? rect.GetOwner()->GetContent() : nullptr;
    if (rect.GetBesidePart() && content)
        return content->GetRotation() != rect.GetExistingRotation() ? 1 : 0;
    return rect.GetReRotate();
}

// A candidate as its last evaluation left it.
struct EvaluatedCandidate
{
    const CFreeRectangle& rect;

    const CFreeRectangle& Rect() const { return rect; }
    int Swap() const { return rect.GetSwap(); }
    int GroupCandidate() const { return rect.IsGroupCandidate(); }
    int GroupMode() const { return rect.GetGroupMode(); }
    const IsoDimGroup& Group() const { return rect.GetGroup(); }
    int ReRotate() const { return rect.GetReRotate(); }
};

// A candidate as EvaluateGroup(group, 1) would leave a copy of it, without making the copy.
struct GroupEvaluation
{
    const CFreeRectangle& rect;
    const IsoDimGroup& group;

    const CFreeRectangle& Rect() const { return rect; }
    int Swap() const { return 0; }
    int GroupCandidate() const { return 1; }
    int GroupMode() const { return 1; }
    const IsoDimGroup& Group() const { return group; }
    int ReRotate() const { return ReRotateForGroup(rect); }
};

// The outline of a group's clip, read as the comparison reads the clipped group.
struct OutlinedGroup
{
    const IsoDimGroup::ClipOutline& outline;

    bool IsEmpty() const { return outline.empty; }
    int GetAxis() const { return outline.axis; }
    OptDim GetCommonDim() const { return OptDim::FromInternalRep(static_cast<int>(outline.commonDim)); }
    int IsTruncated() const { return outline.truncated; }
    bool HasShorterRotatable() const { return outline.shorterRotatable; }
    // The kerf argument is ignored because the outline already holds a length; it is there so the
    // template can call both group types alike.
    OptDim GetLength(OptDim) const { return OptDim::FromInternalRep(static_cast<int>(outline.length)); }
    unsigned TotalCopies() const { return outline.copies; }
};

// GroupEvaluation for a group known by the outline of its clip to the candidate.
struct OutlineEvaluation
{
    const CFreeRectangle& rect;
    const IsoDimGroup::ClipOutline& outline;

    const CFreeRectangle& Rect() const { return rect; }
    int Swap() const { return 0; }
    int GroupCandidate() const { return 1; }
    int GroupMode() const { return 1; }
    OutlinedGroup Group() const { return OutlinedGroup{outline}; }
    int ReRotate() const { return ReRotateForGroup(rect); }
};

// IsBetterThan for two evaluated candidates, either as they stand or as a group evaluation would
// leave them: true when a should replace b. The settings and kerf are a's.
template <typename A, typename B>
bool PrefersCandidate(const A& a, const B& b)
{
    // Lengths are compared in encoded integer units, so 1000 and 1002 count as equal and 1000 and
    // 1003 do not.
    constexpr std::int64_t tolerance = 2;
    constexpr unsigned largeRemainderBits = 64u | 32u;
    const CFreeRectangle& rect = a.Rect();
    const CFreeRectangle& otherRect = b.Rect();
    const CandidateSettings& settings = rect.GetLocalOpt();
    const GeometryStyle style = settings.GetGeometryStyle();
    const bool strip = style == PreferRip || style == PreferCross;

    int level = rect.GetLevel();
    int otherLevel = otherRect.GetLevel();
    if (strip && a.GroupCandidate())
    {
        // In strip styles a group candidate at level 1 competes with level 0 as an equal; the raw
        // levels come back as a later tie-break.
        if (level == 1)
            level = 0;
        if (otherLevel == 1)
            otherLevel = 0;
    }
    if (level != otherLevel)
        return level < otherLevel;

    if (strip || settings.GetReserved() != 0 || settings.GetMode() == 0)
    {
        const bool bad = (a.Swap() && rect.GetFollowsGroup()) || rect.GetRotationBreaksAlignment();
        const bool otherBad =
            (b.Swap() && otherRect.GetFollowsGroup()) || otherRect.GetRotationBreaksAlignment();
        if (bad != otherBad)
            return !bad;
    }

    if (a.GroupCandidate())
    {
        // A view may return its group by value; binding it to a const reference keeps that
        // temporary alive to the end of the block.
        const auto& group = a.Group();
        const auto& otherGroup = b.Group();
        const bool empty = group.IsEmpty();
        const bool otherEmpty = otherGroup.IsEmpty();
        if (empty)
            return otherEmpty;
        if (otherEmpty)
            return true;
        if (a.GroupMode() == 1)
        {
            if (strip)
            {
                const int axis = group.GetAxis();
                if (axis != otherGroup.GetAxis())
                    return (axis == 1 && style == PreferCross) || (axis == 0 && style == PreferRip);
                if ((a.ReRotate() != 0) != (b.ReRotate() != 0))
                    return a.ReRotate() == 0;
                const std::int64_t common = group.GetCommonDim().ToEncodedInt();
                const std::int64_t otherCommon = otherGroup.GetCommonDim().ToEncodedInt();
                // Truncation counts only between nearly equal common dimensions: 500 against 501
                // lets the untruncated group win, while 500 against 480 goes on to the rules
                // below.
                if ((group.IsTruncated() != 0) != (otherGroup.IsTruncated() != 0) &&
                    std::abs(common - otherCommon) <= tolerance)
                    return group.IsTruncated() == 0;
                // Only levels 0 and 1 can still differ here, as the adjusted levels were equal
                // above.
                if (rect.GetLevel() != otherRect.GetLevel())
                    return rect.GetLevel() < otherRect.GetLevel();
                if (std::abs(common - otherCommon) > tolerance)
                {
                    const bool larger = common > otherCommon;
                    const auto& winner = larger ? group : otherGroup;
                    // With 500 against 480 the 500 group wins, unless HasShorterRotatable holds
                    // for it; then the choice passes to the group lengths and, if those are close,
                    // to the copies.
                    if (!winner.HasShorterRotatable())
                        return larger;
                }
                const OptDim kerf = rect.GetKerf();
                const std::int64_t groupLength = group.GetLength(kerf).ToEncodedInt();
                const std::int64_t otherLength = otherGroup.GetLength(kerf).ToEncodedInt();
                if (std::abs(groupLength - otherLength) > tolerance)
                    return groupLength > otherLength;
            }
            const unsigned copies = group.TotalCopies();
            const unsigned otherCopies = otherGroup.TotalCopies();
            if (copies != otherCopies)
                return copies > otherCopies;
        }
    }

    if (rect.GetRatingScore() != otherRect.GetRatingScore())
        return rect.GetRatingScore() > otherRect.GetRatingScore();

    const std::int64_t area = rect.GetArea();
    const std::int64_t otherArea = otherRect.GetArea();
    // Both scores are equal by now, so testing one is enough. With score 32 an area of 900 beats
    // 400; with score 16 the 400 wins. Equal areas return false, which leaves b in place.
    if ((rect.GetRatingScore() & largeRemainderBits) != 0)
        return area > otherArea;
    return area < otherArea;
}

} // namespace optimization
