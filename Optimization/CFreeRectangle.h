#pragma once

#include "Optimization/CandidateRating.h"
#include "Optimization/CandidateSettings.h"
#include "Optimization/IsoDimGroup.h"
#include "Optimization/NodePool.h"
#include "Optimization/OptDim.h"
#include "Optimization/OwnCandidates.h"

#include <cstddef>
#include <cstdint>

namespace optimization
{

class CuttingRules;
class OptLayout;
class PartProxy;

// One way of growing a layout tree at one node, offered as a placement candidate: the whole of
// an empty node (mode 0), a split of a node's remainder beside (1) or below (2) its content, or
// an extension by a new row (3) or column (4). Evaluate rates it for a part; the best candidate
// of a search is then placed.
class CFreeRectangle final
{
public:
    // Inline: every rebuild of a node makes its candidates anew.
    CFreeRectangle(const CandidateSettings& settings, OptDim width, OptDim length, OptLayout* owner,
                   bool changesDirection)
        : m_width(width), m_length(length), m_owner(owner), m_changesDirection(changesDirection),
          m_localOpt(settings)
    {
    }

    // Candidates are made and dropped with every change of their node; they come from the
    // tree's per-thread pool instead of the general heap.
    static void* operator new(std::size_t size) { return NodePool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { NodePool::Release(p, size); }

    // Replaces the node's own candidates by those it offers now.
    static void BuildOwnFreeRects(OptLayout* node);

    // A node with content offers at most one candidate per split of its remainder, tried in this
    // order: (cut direction, assumed turn of the content, kind: 1 beside it, 2 below it).
    static constexpr std::size_t MaxOwnCandidates = OwnCandidates::Capacity;
    static constexpr int RemainderSplits[MaxOwnCandidates][3] = {{1, 1, 1}, {2, 1, 1}, {1, 0, 1}, {2, 0, 1},
                                                                 {1, 1, 2}, {2, 1, 2}, {1, 0, 2}, {2, 0, 2}};

    // Rates this candidate for part; false when the part fits in neither orientation.
    bool Evaluate(const PartProxy* part);
    // Rates this candidate for a whole group; false for an empty group or a mode other than 1.
    bool EvaluateGroup(const IsoDimGroup& group, int groupMode);
    // Both evaluated: true when this candidate should replace other.
    bool IsBetterThan(const CFreeRectangle& other) const;
    // How IsBetterThan orders two group evaluations of this one candidate, so that a search over
    // groups need not rate them all: in a strip style the groups along the axis returned
    // (IsoDimGroup::GetAxis) replace those across it and never the reverse; outside the strip
    // styles (AnyGroupAxis) only the number of copies tells two apart, the greater winning.
    static constexpr int AnyGroupAxis = -1;
    int PreferredGroupAxis() const;
    // The most copies of part a grid of one orientation would fit, 0 when neither fits.
    unsigned GridFitCount(const PartProxy* part) const;
    void ResetGroupInfo();
    // The group this candidate was rated for, moved out; the candidate is left as ResetGroupInfo
    // leaves it.
    IsoDimGroup TakeGroup();

    // Both orientations fit: true when the grid counts decide, with the orientation chosen.
    bool PreferredByGrid(const PartProxy* part, int& rotated) const;

    OptDim GetWidth() const { return m_width; }
    OptDim GetLength() const { return m_length; }
    int GetSide() const { return m_side; }
    int GetBesidePart() const { return m_besidePart; }
    int GetExistingRotation() const { return m_existingRotation; }
    int GetFollowsGroup() const { return m_followsGroup; }
    void SetFollowsGroup(int followsGroup) { m_followsGroup = followsGroup; }
    int GetRotationBreaksAlignment() const { return m_rotationBreaksAlignment; }
    OptLayout* GetOwner() const { return m_owner; }
    int GetMode() const { return m_mode; }
    int GetRotationBreaksGridChoice() const { return m_rotationBreaksGridChoice; }
    int GetLevel() const { return m_level; }
    bool ChangesDirection() const { return m_changesDirection; }
    int GetRatingValue() const { return m_ratingValue; }
    unsigned GetRatingScore() const { return m_ratingScore; }
    int GetSwap() const { return m_swap; }
    int GetReRotate() const { return m_reRotate; }
    int GetChosenRotation() const { return m_chosenRotation; }
    void SetChosenRotation(int rotation) { m_chosenRotation = rotation; }
    int GetExactFit() const { return m_exactFit; }
    void SetExactFit(int exactFit) { m_exactFit = exactFit; }
    int GetGridPreferred() const { return m_gridPreferred; }
    int IsGroupCandidate() const { return m_groupCandidate; }
    const IsoDimGroup& GetGroup() const { return m_group; }
    int GetGroupMode() const { return m_groupMode; }
    const CandidateSettings& GetLocalOpt() const { return m_localOpt; }
    // width x length in square counts.
    std::int64_t GetArea() const;
    // The kerf of the owner's sheet.
    OptDim GetKerf() const;

private:
    CandidateRating Rate(int rotated, const PartProxy* part) const;
    // BuildOwnFreeRects for a node with content and no regions: one candidate per split that
    // can be made. Content is the content's own type where it is known.
    template <typename Content>
    static void OfferSplits(OptLayout* node, const Content& content, const CandidateSettings& settings,
                            const CuttingRules& rules, bool stripStyled);

    OptDim m_width;
    OptDim m_length;
    int m_side = 0;
    int m_besidePart = 0;
    int m_existingRotation = 0;
    int m_followsGroup = 0;
    int m_rotationBreaksAlignment = 0;
    OptLayout* m_owner = nullptr;
    int m_mode = 0;
    int m_rotationBreaksGridChoice = 0;
    int m_level = 0;
    bool m_changesDirection = false;
    int m_ratingValue = 0;
    unsigned m_ratingScore = 0;
    int m_swap = 0;
    int m_reRotate = 0;
    int m_chosenRotation = 0;
    int m_exactFit = 0;
    int m_gridPreferred = 0;
    int m_groupCandidate = 0;
    IsoDimGroup m_group;
    int m_groupMode = 0;
    CandidateSettings m_localOpt;
};

} // namespace optimization
