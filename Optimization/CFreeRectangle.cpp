/*
 * Turns the free space of a layout node into candidate rectangles and rates a part or a group of
 * parts in each. BuildOwnFreeRects replaces the node's candidates with the whole node, the splits
 * around its content, or one extension past its regions. Evaluate and EvaluateGroup then store the
 * chosen turn and its consequences in the candidate itself, so one of them has to run before
 * IsBetterThan can compare two candidates meaningfully. TakeGroup finally moves the group out.
 * Extents are compared as integer counts, and a difference of up to 2 mostly counts as none.
 */
#include "Optimization/CFreeRectangle.h"

#include "Optimization/CandidatePreference.h"
#include "Optimization/NodePool.h"
#include "Optimization/OptLayout.h"
#include "Optimization/OptPartLayout.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/PartFit.h"
#include "Optimization/PartProxy.h"
#include "platform/core/Geometry.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace optimization
{

namespace
{

// Everything here calculates in 64 bits, so that areas and sums of extents do not overflow an int.
std::int64_t Counts(const OptDim& d)
{
    return d.ToEncodedInt();
}

std::int64_t Abs(std::int64_t v)
{
    return v < 0 ? -v : v;
}

bool IsStripStyle(GeometryStyle style)
{
    return style == PreferRip || style == PreferCross;
}

// How many copies a grid of parts of extents (along x, along y) fits into the candidate: one
// per row plus one per further (extent + kerf). A step of no extent gives one along that axis.
std::int64_t GridCount(std::int64_t length, std::int64_t width, std::int64_t alongX, std::int64_t alongY,
                       std::int64_t kerf)
{
    const std::int64_t stepX = alongX + kerf;
    const std::int64_t stepY = alongY + kerf;
    // With length 100, part 30 and kerf 5 the step is 35, and 70 / 35 + 1 gives 3 columns. The
    // callers check the fit first; a part too long by less than one step still gives 1, because
    // the division truncates toward zero.
    const std::int64_t columns = stepX > 0 ? (length - alongX) / stepX + 1 : 1;
    const std::int64_t rows = stepY > 0 ? (width - alongY) / stepY + 1 : 1;
    return columns * rows;
}

// A lower bound of the node's used extent (what GetUsedExtent answers), read from the node and
// its regions' contents alone: it lets a node whose room is surely gone skip the walk of its
// subtree.
std::int64_t UsedExtentLowerBound(const OptLayout* node, bool alongLength, std::int64_t kerf)
{
    const OptLayout* content = node->GetContent();
    if (!content)
        return 0;
    const auto extent = [alongLength](const OptLayout* n) {
        return Counts(alongLength ? n->GetLength() : n->GetWidth());
    };
    // Beside is the region that follows the content along the asked direction, so its use adds to
    // the content's. Beyond runs parallel to both, so only the longer of the two runs counts.
    const OptLayout* beside = alongLength ? node->GetSideRegion() : node->GetLowerRegion();
    const OptLayout* beyond = alongLength ? node->GetLowerRegion() : node->GetSideRegion();
    const std::int64_t besideUsed = beside && beside->GetContent() ? extent(beside->GetContent()) : 0;
    // Content 400, beside 100 and kerf 4 give 504. A use of 2 counts or less beside the content is
    // taken as none and adds no kerf.
    const std::int64_t first = extent(content) + (besideUsed > 2 ? besideUsed + kerf : 0);
    const std::int64_t beyondUsed = beyond && beyond->GetContent() ? extent(beyond->GetContent()) : 0;
    return std::max(first, beyondUsed);
}

// The candidate build takes the splits in pairs: direction 1, then 2, for one turn and kind.
constexpr bool SplitsComeInDirectionPairs()
{
    for (std::size_t s = 0; s < CFreeRectangle::MaxOwnCandidates; s += 2)
    {
        const int* a = CFreeRectangle::RemainderSplits[s];
        const int* b = CFreeRectangle::RemainderSplits[s + 1];
        if (a[0] != 1 || b[0] != 2 || a[1] != b[1] || a[2] != b[2])
            return false;
    }
    return true;
}
// A reordered table stops the build here. OfferSplits reads turn and kind from the first split of
// a pair only and derives the second from it, so a broken pair would yield wrong regions without
// any other sign.
static_assert(SplitsComeInDirectionPairs());

} // namespace

std::int64_t CFreeRectangle::GetArea() const
{
    return Counts(m_width) * Counts(m_length);
}

OptDim CFreeRectangle::GetKerf() const
{
    // A candidate without an owning node has no sheet to ask and counts as cut without loss.
    return m_owner ? m_owner->GetKerf() : OptDim::Zero;
}

void CFreeRectangle::BuildOwnFreeRects(OptLayout* node)
{
    // The node owns its candidates through plain pointers, so pointers kept from an earlier build
    // dangle after this. The list is emptied before the sheet is looked up, so a node without a
    // sheet ends up with no candidates.
    OwnCandidates& own = node->GetOwnFreeRects();
    for (CFreeRectangle* rect : own)
        delete rect;
    own.clear();

    const OptTopLevelLayout* root = node->GetTopLevel();
    if (!root)
        return;
    const CandidateSettings settings(root->GetLocalOpt());
    // The node's kerf and padding are its sheet's; asked once.
    const CuttingRules& rules = root->GetRules();
    const CutState& state = node->GetCutState();
    const OptLayout* content = node->GetContent();
    const bool stripStyled = state.styleMarker == 1 || state.styleMarker == 2;

    // Once a region has been split off, the node offers at most one candidate, and none when its
    // direction is forced, flipped, locked or unset.
    if (node->GetSideRegion() || node->GetLowerRegion())
    {
        // One extension: a new column (direction 1) or row (direction 2) beyond what is used.
        if (state.forcedDirection != 0 || state.flipped || state.IsDirectionLocked())
            return;
        const int dir = state.direction;
        if (dir != 1 && dir != 2)
            return;
        const std::int64_t kerf = Counts(rules.GetKerf());
        const std::int64_t padding = Counts(rules.GetPartPadding());
        const std::int64_t extent = Counts(dir == 1 ? node->GetLength() : node->GetWidth());
        // The bound is never above the real use, so a node that fails here would fail the exact
        // test below too. With extent 1000, bound 995 and kerf 4, 1 count is left and the walk is
        // saved.
        if (extent - UsedExtentLowerBound(node, dir == 1, kerf) - kerf <= 2)
            return;
        const std::int64_t used = node->RememberedUsedCounts(dir == 1, static_cast<int>(kerf));
        const std::int64_t room = extent - used - kerf;
        if (room <= 2)
            return;
        // Room that cannot hold the padding on both sides becomes zero, yet the candidate is still
        // offered. With padding 5, room 7 gives zero (9 < 10), while room 8 stays 8.
        const OptDim across =
            room + 2 < 2 * padding ? OptDim::Zero : OptDim::FromInternalRep(static_cast<int>(room));
        // Direction 1 keeps the node's full width and takes the room as its length; direction 2
        // does the reverse. Either way the candidate is marked as changing direction.
        auto* rect = dir == 1 ? new CFreeRectangle(settings, node->GetWidth(), across, node, true)
                              : new CFreeRectangle(settings, across, node->GetLength(), node, true);
        own.push_back(rect);
        // Modes 3 and 4 match none of the tests for modes 1 and 2 in Rate and Evaluate, so an
        // extension compares the part with the room's extent and never asks for a swap.
        rect->m_mode = dir == 1 ? 4 : 3;
        // The side is the reverse of the one OfferSplits sets for the same direction, so the two
        // assignments cannot be merged.
        rect->m_side = dir == 1 ? 0 : 1;
        rect->m_besidePart = 1;
        // The content is assumed to stay as it lies, so Evaluate finds no turn to make for it.
        rect->m_existingRotation = content ? content->GetRotation() : 0;
        rect->m_rotationBreaksAlignment = content ? content->HasAlignedNeighbour() : 0;
        const int rootMarker = root->GetCutState().styleMarker;
        const std::int64_t alongCut = Counts(dir == 1 ? node->GetWidth() : node->GetLength());
        // Level 3 needs a strip-styled sheet and a strip clearly narrower than the cut: strip 300
        // against 500 gives 3, strip 498 gives 0.
        rect->m_level =
            (rootMarker == 1 || rootMarker == 2) && Counts(node->GetStripWidth()) + 2 < alongCut ? 3 : 0;
        return;
    }

    // An empty node is offered whole, as mode 0, with no existing part to turn or swap.
    if (!content)
    {
        auto* rect = new CFreeRectangle(settings, node->GetWidth(), node->GetLength(), node, false);
        own.push_back(rect);
        rect->m_mode = 0;
        rect->m_level = stripStyled ? 1 : 0;
        return;
    }

    // Most contents are parts: asked of the part node itself, the content's answers need no
    // virtual calls.
    if (content->IsPartNode())
        OfferSplits(node, static_cast<const OptPartLayout&>(*content), settings, rules, stripStyled);
    else
        OfferSplits(node, *content, settings, rules, stripStyled);
}

// Offers a candidate for each split that the content's turn rules and the required direction allow
// and for which a region can be made. It is a template so that the same steps serve both the part
// node and the general node.
template <typename Content>
void CFreeRectangle::OfferSplits(OptLayout* node, const Content& contentNode,
                                 const CandidateSettings& settings, const CuttingRules& rules,
                                 bool stripStyled)
{
    OwnCandidates& own = node->GetOwnFreeRects();
    const CutState& state = node->GetCutState();
    const Content* content = &contentNode;
    // Zero leaves both directions open; 1 or 2 drops the other half of each pair.
    const int required = state.RequiredDirection();
    const bool forbidsRotation = content->ForbidsRotation();
    const bool requiresRotation = content->RequiresRotation();
    const bool contentIsPart = content->IsContainer() == 0;
    assert(contentIsPart == content->IsPartNode());
    // What the content answers for each assumed turn, asked once: the alignment answer costs
    // lookups in the sheet.
    int breaksGridChoice[2] = {-1, -1};
    // Minus one means not asked yet. The index is the assumed turn, so the answers are shared by
    // the splits of that turn.
    int breaksAlignment[2] = {-1, -1};
    int alignedNeighbour = -1;
    // The regions follow the content's extents in the turn each split assumes (ComputeRegion).
    const int contentRotation = content->GetRotation();
    const int contentWidth = static_cast<int>(Counts(content->GetWidth()));
    const int contentLength = static_cast<int>(Counts(content->GetLength()));
    const int kerf = static_cast<int>(Counts(rules.GetKerf()));
    const int padding = static_cast<int>(Counts(rules.GetPartPadding()));
    // Inline: each candidate made passes here.
    const auto offer = [&](int dir, int rot, int kind, const OptDim& width, const OptDim& length)
        __attribute__((always_inline))
    {
        // A node that inherited no direction has nothing to depart from, so none of its splits
        // counts as a change.
        const bool changesDirection = state.inheritedDirection != 0 && dir != state.inheritedDirection;
        auto* rect = new CFreeRectangle(settings, width, length, node, changesDirection);
        own.push_back(rect);
        rect->m_side = dir == 1 ? 1 : 0;
        if (contentIsPart)
        {
            // Evaluate works out swap and re-rotation only for candidates marked here, and takes
            // the content to lie in this assumed turn, which may differ from its present one.
            rect->m_besidePart = 1;
            rect->m_existingRotation = rot;
        }
        rect->m_mode = kind;
        if (breaksGridChoice[rot] < 0)
        {
            breaksGridChoice[rot] = content->RotationBreaksGridChoice(rot);
            // A part's answer is one alignment lookup, and only for the turn it does not lie in.
            if (!contentIsPart)
                breaksAlignment[rot] = content->RotationBreaksAlignment(rot);
            else if (rot == contentRotation)
                breaksAlignment[rot] = 0;
            else
            {
                if (alignedNeighbour < 0)
                    alignedNeighbour = content->HasAlignedNeighbour();
                breaksAlignment[rot] = alignedNeighbour != 0 ? 1 : 0;
            }
        }
        rect->m_rotationBreaksGridChoice = breaksGridChoice[rot];
        rect->m_rotationBreaksAlignment = breaksAlignment[rot];
        if (stripStyled)
        {
            // A cut against the strip direction gets level 2. Along it, level 1 goes to kind 1
            // with direction 2, whose region takes the node's full width, and to kind 2 with
            // direction 1; the remaining splits get 0.
            if (dir != state.stripDirection)
                rect->m_level = 2;
            else
                rect->m_level = (kind == 1 && dir == 2) || (kind == 2 && dir == 1) ? 1 : 0;
        }
    };
    // The splits come in pairs, cut direction 1 then 2 for one turn and region kind: whether the
    // region can be made does not depend on the direction, only the extent along the cut does.
    for (std::size_t s = 0; s < MaxOwnCandidates; s += 2)
    {
        const int rot = RemainderSplits[s][1];
        const int kind = RemainderSplits[s][2];
        if ((rot == 1 && forbidsRotation) || (rot == 0 && requiresRotation))
            continue;
        const bool first = required == 0 || required == 1;
        const bool second = required == 0 || required == 2;
        if (!first && !second)
            continue;
        const bool turned = rot != contentRotation;
        // Content of width 300 and length 500 counts as 500 by 300 when the split assumes the
        // other turn. The content itself is not turned here.
        const int cw = turned ? contentLength : contentWidth;
        const int cl = turned ? contentWidth : contentLength;
        OptDim width;
        OptDim length;
        int x = 0;
        int y = 0;
        // Asked for direction 1 even when only direction 2 is wanted, since the answer whether a
        // region exists holds for both. The offsets x and y are not used afterwards.
        if (!node->ComputeRegionWith(cw, cl, 1, kind, true, kerf, padding, width, length, x, y))
            continue;
        // This has to come before the second offer, which overwrites one of the two extents.
        if (first)
            offer(1, rot, kind, width, length);
        if (second)
        {
            // What ComputeRegionWith gives for direction 2.
            if (kind == 1)
                width = node->GetWidth();
            else
                length = OptDim::FromInternalRep(cl);
            offer(2, rot, kind, width, length);
        }
    }
}

// Inline: Evaluate, its only caller, rates most candidates once and some twice, and the call
// cost more than a share of the rating.
[[gnu::always_inline]] inline CandidateRating CFreeRectangle::Rate(int rotated, const PartProxy* part) const
{
    const PartDescriptor& d = part->descriptor;
    // The x axis runs along the length and y along the width, so an unturned part has its length
    // on x.
    const std::int64_t xo = rotated ? Counts(d.width) : Counts(d.length);
    const std::int64_t yo = rotated ? Counts(d.length) : Counts(d.width);
    const std::int64_t width = Counts(m_width);
    const std::int64_t length = Counts(m_length);
    const bool side = m_side != 0;

    CandidateRating rating;
    // The value is 1 only when the part fills the compared extent within 2 counts: a width of 600
    // gives 1 for 598 and 0 for 597. Side candidates of mode 2 and others of mode 1 stay at 0
    // whatever the part.
    if ((side && m_mode == 2) || (!side && m_mode == 1))
        rating.value = 0;
    else
        rating.value = (side ? Abs(yo - width) : Abs(xo - length)) <= 2 ? 1 : 0;

    const bool primaryIsX = m_mode == 1;
    const std::int64_t partP = primaryIsX ? xo : yo;
    const std::int64_t partS = primaryIsX ? yo : xo;
    const std::int64_t remP = (primaryIsX ? length : width) - partP;
    const std::int64_t remS = (primaryIsX ? width : length) - partS;
    // A leftover counts as big only when it exceeds the part itself by more than 2: for a part of
    // 300, a leftover of 302 becomes 0 and one of 303 stays.
    const std::int64_t bigP = partP + 2 < remP ? remP : 0;
    const std::int64_t bigS = partS + 2 < remS ? remS : 0;

    int aligned = 0;
    if (const OptTopLevelLayout* root = m_owner ? m_owner->GetTopLevel() : nullptr)
    {
        const std::int64_t left = m_owner->GetX();
        const std::int64_t top = m_owner->GetY();
        // The sums are made in 64 bits and clamped, so a far corner saturates instead of wrapping
        // round.
        const auto clampInt = [](std::int64_t v) {
            return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max()));
        };
        aligned = root->AlignmentCount(
            CRect(clampInt(left), clampInt(top), clampInt(left + xo), clampInt(top + yo)));
    }

    const GeometryStyle style = m_localOpt.GetGeometryStyle();
    const bool favourAlignment =
        IsStripStyle(style) || m_localOpt.GetReserved() != 0 || m_localOpt.GetMode() == 0;

    // The weights are powers of two, so a stronger rule outweighs all weaker ones together: 128 +
    // 64 + 32 + 16 + 8 + 1 is 249, below 256. Alignment tops the order when favoured (512 or
    // 1024), otherwise its 4 or 2 only separates candidates equal in the rules above it. A new
    // rule must keep these gaps.
    unsigned score = (m_rotationBreaksGridChoice != 0 && m_localOpt.GetSpare() != 0) ? 0u : 1u;
    if (aligned == 2)
        score += favourAlignment ? 1024u : 4u;
    else if (aligned == 1)
        score += favourAlignment ? 512u : 2u;
    if (Abs(remP) <= 2)
        score += 256u;
    if (Abs(remS) <= 2)
        score += 128u;
    if (bigP > 2)
        score += 64u;
    if (bigS > 2)
        score += 32u;
    // A small leftover is rewarded too: with an extent of 1600 the limit is 1600 / 16 + 2, or 102
    // counts.
    if (remP <= (side ? length : width) / 16 + 2)
        score += 16u;
    if (remS <= (side ? width : length) / 16 + 2)
        score += 8u;
    rating.score = score;
    return rating;
}

// Chooses the part's turn and stores it with the rating, the swap and the re-rotation. For a null
// part or one that fits in neither turn it returns false before touching any member, so results of
// an earlier evaluation remain.
bool CFreeRectangle::Evaluate(const PartProxy* part)
{
    if (!part)
        return false;
    const PartDescriptor& d = part->descriptor;
    const std::int64_t W = Counts(d.width);
    const std::int64_t L = Counts(d.length);
    const std::int64_t width = Counts(m_width);
    const std::int64_t length = Counts(m_length);
    const bool fitsUnrotated = FitsAsItLies(d, width, length);
    const bool fitsRotated = FitsTurned(d, width, length);
    if (!fitsUnrotated && !fitsRotated)
        return false;

    m_gridPreferred = 0;
    int rotated = fitsUnrotated ? 0 : 1;
    CandidateRating rating;
    if (fitsUnrotated && fitsRotated)
    {
        // When both turns fit, the number of copies the grid holds decides first. The scores are
        // consulted only if the grid has no preference, and equal scores leave the part unturned.
        int byGrid = 0;
        if (PreferredByGrid(part, byGrid))
        {
            m_gridPreferred = 1;
            rotated = byGrid;
            rating = Rate(rotated, part);
        }
        else
        {
            const CandidateRating plain = Rate(0, part);
            const CandidateRating turned = Rate(1, part);
            rotated = turned.score > plain.score ? 1 : 0;
            rating = rotated ? turned : plain;
        }
    }
    else
    {
        rating = Rate(rotated, part);
    }

    // Cleared first, so a candidate that is not beside a part carries nothing over from an earlier
    // evaluation.
    m_swap = 0;
    m_reRotate = 0;
    const OptLayout* content = m_owner ? m_owner->GetContent() : nullptr;
    if (m_besidePart && content)
    {
        // The existing part's extents in the orientation this candidate assumes for it.
        const bool asIs = m_existingRotation == content->GetRotation();
        const std::int64_t ex = Counts(asIs ? content->GetLength() : content->GetWidth());
        const std::int64_t ey = Counts(asIs ? content->GetWidth() : content->GetLength());
        const std::int64_t xo = rotated ? W : L;
        const std::int64_t yo = rotated ? L : W;
        const bool side = m_side != 0;
        // The swap is asked for when the new part is longer than the existing one by more than 2
        // counts: against 300, a part of 303 swaps and one of 302 does not.
        if ((side && m_mode == 2 && ex + 2 < xo) || (!side && m_mode == 1 && ey + 2 < yo))
            m_swap = 1;
        m_reRotate = content->GetRotation() != m_existingRotation ? 1 : 0;
    }

    m_chosenRotation = rotated;
    m_ratingValue = rating.value;
    m_ratingScore = rating.score;
    m_exactFit = m_ratingValue;
    return true;
}

bool CFreeRectangle::PreferredByGrid(const PartProxy* part, int& rotated) const
{
    const PartDescriptor& d = part->descriptor;
    const std::int64_t W = Counts(d.width);
    const std::int64_t L = Counts(d.length);
    const std::int64_t kerf = Counts(GetKerf());
    // Parts of no extent without a kerf would fit without end: no grid decides for them.
    if (W + kerf <= 0 || L + kerf <= 0)
        return false;
    const std::int64_t width = Counts(m_width);
    const std::int64_t length = Counts(m_length);
    const std::int64_t unrotatedCount = GridCount(length, width, L, W, kerf);
    const std::int64_t rotatedCount = GridCount(length, width, W, L, kerf);
    // If even the worse turn holds all copies, the grid has no say. Counts of 6 and 4 decide
    // nothing for 4 copies, but for 5 copies the turn holding 6 wins. The output is written only
    // when true is returned.
    if (unrotatedCount == rotatedCount ||
        std::min(unrotatedCount, rotatedCount) >= static_cast<std::int64_t>(d.copies))
        return false;
    rotated = rotatedCount > unrotatedCount ? 1 : 0;
    return true;
}

// Gives the better count of the two turns, zero when neither fits or the part is null. The number
// of copies wanted does not limit it.
unsigned CFreeRectangle::GridFitCount(const PartProxy* part) const
{
    if (!part)
        return 0;
    const PartDescriptor& d = part->descriptor;
    const std::int64_t W = Counts(d.width);
    const std::int64_t L = Counts(d.length);
    const std::int64_t width = Counts(m_width);
    const std::int64_t length = Counts(m_length);
    const std::int64_t kerf = Counts(GetKerf());
    std::int64_t best = 0;
    if (FitsAsItLies(d, width, length))
        best = std::max(best, GridCount(length, width, L, W, kerf));
    if (FitsTurned(d, width, length))
        best = std::max(best, GridCount(length, width, W, L, kerf));
    return static_cast<unsigned>(std::clamp<std::int64_t>(best, 0, std::numeric_limits<unsigned>::max()));
}

int CFreeRectangle::PreferredGroupAxis() const
{
    // Two evaluations of one candidate share its level, rating, area and flags, and EvaluateGroup
    // clears the swap: in a strip style the first rule of IsBetterThan that tells them apart is
    // the groups' axis, outside them the only one is the copies.
    switch (m_localOpt.GetGeometryStyle())
    {
    case PreferRip:
        return 0;
    case PreferCross:
        return 1;
    default:
        return AnyGroupAxis;
    }
}

bool CFreeRectangle::IsBetterThan(const CFreeRectangle& other) const
{
    // BestGroupRating repeats the group rules in StripPrefers, in the same order, so a change to
    // the comparison has to be carried over there or the two will choose differently.
    return PrefersCandidate(EvaluatedCandidate{*this}, EvaluatedCandidate{other});
}

bool CFreeRectangle::EvaluateGroup(const IsoDimGroup& group, int groupMode)
{
    // The sheet is told of the group even when the evaluation then fails.
    if (OptTopLevelLayout* root = m_owner ? m_owner->GetTopLevel() : nullptr)
        root->NoteGroupInformation();
    ResetGroupInfo();
    m_groupCandidate = 1;
    m_groupMode = groupMode;
    m_swap = 0;
    // After this return the candidate still counts as a group candidate, but with an empty group.
    // The test also guards the access to the first member below.
    if (group.IsEmpty() || groupMode != 1)
        return false;
    // The candidate keeps its own copy, so the caller may reuse its group's storage for the next
    // rating.
    m_group = group;
    m_group.GetLength(GetKerf());
    m_chosenRotation = m_group.GetMembers().front().rotation;
    // No rating is worked out for a group; the exact fit follows the rating value the candidate
    // already holds.
    m_exactFit = m_ratingValue;
    m_reRotate = ReRotateForGroup(*this);
    return true;
}

void CFreeRectangle::ResetGroupInfo()
{
    m_groupCandidate = 0;
    m_group.Reset();
}

IsoDimGroup CFreeRectangle::TakeGroup()
{
    // The reset after the move leaves the group in a known empty state and clears the group mark,
    // so the candidate no longer passes for one that holds a group.
    IsoDimGroup group = std::move(m_group);
    ResetGroupInfo();
    return group;
}

} // namespace optimization
