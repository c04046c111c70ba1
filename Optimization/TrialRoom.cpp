#include "Optimization/TrialRoom.h"

#include "Optimization/CFreeRectangle.h"
#include "Optimization/OptLayout.h"
#include "Optimization/OptPartLayout.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/PartFit.h"
#include "Optimization/PartProxy.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace optimization
{

namespace
{

constexpr int Eps = OptDim::INTERNAL_EPSILON;

std::int64_t Counts(const OptDim& d)
{
    return d.ToEncodedInt();
}

// The sheet as the trial's copy holds it after its first placement, seen through the original:
// the tried node holds the first part alone, with its cut reversed.
class RefilledView
{
public:
    RefilledView(const OptLayout& node, const PartProxy* first, const PartProxy* second,
                 bool skipDirectionChanges)
        : m_node(&node), m_first(first), m_second(second), m_kerf(static_cast<int>(Counts(node.GetKerf()))),
          m_padding(static_cast<int>(Counts(node.GetPartPadding()))),
          m_skipDirectionChanges(skipDirectionChanges)
    {
        // Only the tried node and the nodes that hold it use other extents in the copy.
        for (const OptLayout* holder = &node; holder != nullptr; holder = holder->GetParent())
            m_holders.push_back(holder);
        const PartDescriptor& d = first->descriptor;
        // The turn the first part takes depends on the ratings; the smaller extent of the turns
        // it may take bounds what the node uses.
        const auto least = [&d, first](bool alongLength) {
            int best = -1;
            for (int rot = 0; rot <= 1; ++rot)
            {
                if ((rot == 1 && d.rotation == RotationNever) || (rot == 0 && d.rotation == RotationAlways))
                    continue;
                const OptDim extent = alongLength ? OptPartLayout::PartLengthFor(first, rot)
                                                  : OptPartLayout::PartWidthFor(first, rot);
                const int counts = static_cast<int>(Counts(extent));
                best = best < 0 ? counts : std::min(best, counts);
            }
            return std::max(best, 0);
        };
        m_firstUsed[0] = least(false);
        m_firstUsed[1] = least(true);
    }

    bool AnyCandidateFits(const OptLayout* node) const
    {
        if (node == m_node)
            return TriedNodeOffers();
        if (node->IsContainer() == 0)
            return false;
        if (OwnCandidatesFit(*node))
            return true;
        for (const OptLayout* child : {node->GetSideRegion(), node->GetLowerRegion(), node->GetContent()})
        {
            if (child != nullptr && AnyCandidateFits(child))
                return true;
        }
        return false;
    }

private:
    // A split of a node in this state cut in direction dir is a candidate the search passes by.
    bool PassedBy(const CutState& state, int dir) const
    {
        return m_skipDirectionChanges && state.inheritedDirection != 0 && dir != state.inheritedDirection;
    }

    // What the node uses along one axis, no more than the copy's node would use.
    int Used(const OptLayout* node, bool alongLength) const
    {
        if (node == m_node)
            return m_firstUsed[alongLength ? 1 : 0];
        const OptLayout* content = node->GetContent();
        if (content == nullptr)
            return 0;
        int remembered = 0;
        if (std::find(m_holders.begin(), m_holders.end(), node) == m_holders.end() &&
            node->RemembersUsedCounts(alongLength, m_kerf, remembered))
            return remembered;
        const OptLayout* beyond = alongLength ? node->GetSideRegion() : node->GetLowerRegion();
        const OptLayout* across = alongLength ? node->GetLowerRegion() : node->GetSideRegion();
        const int beyondUsed = beyond != nullptr ? Used(beyond, alongLength) : 0;
        const int contentExtent =
            static_cast<int>(Counts(alongLength ? content->GetLength() : content->GetWidth()));
        const int alongContent = contentExtent + beyondUsed + (beyondUsed > Eps ? m_kerf : 0);
        return std::max(alongContent, across != nullptr ? Used(across, alongLength) : 0);
    }

    bool OwnCandidatesFit(const OptLayout& node) const
    {
        const CutState& state = node.GetCutState();
        const OptLayout* content = node.GetContent();
        if (node.GetSideRegion() != nullptr || node.GetLowerRegion() != nullptr)
        {
            // The extension by a new column or row beyond what is used, which always changes the
            // direction.
            if (m_skipDirectionChanges)
                return false;
            if (state.forcedDirection != 0 || state.flipped || state.IsDirectionLocked())
                return false;
            const int dir = state.direction;
            if (dir != 1 && dir != 2)
                return false;
            const std::int64_t padding = m_padding;
            const std::int64_t extent = Counts(dir == 1 ? node.GetLength() : node.GetWidth());
            const std::int64_t room = extent - Used(&node, dir == 1) - m_kerf;
            if (room <= 2)
                return false;
            const OptDim across =
                room + 2 < 2 * padding ? OptDim::Zero : OptDim::FromInternalRep(static_cast<int>(room));
            return dir == 1 ? FitsEitherWay(m_second, node.GetWidth(), across)
                            : FitsEitherWay(m_second, across, node.GetLength());
        }
        if (content == nullptr)
            return FitsEitherWay(m_second, node.GetWidth(), node.GetLength());
        // No region of a split is more than the tolerance larger than the node: a part the node
        // cannot hold so enlarged fits none of them.
        const PartDescriptor& second = m_second->descriptor;
        const std::int64_t widest = Counts(node.GetWidth()) + Eps;
        const std::int64_t longest = Counts(node.GetLength()) + Eps;
        if (!FitsAsItLies(second, widest, longest) && !FitsTurned(second, widest, longest))
            return false;
        const int required = state.RequiredDirection();
        const bool forbidsRotation = content->ForbidsRotation();
        const bool requiresRotation = content->RequiresRotation();
        const int contentRotation = content->GetRotation();
        const int contentWidth = static_cast<int>(Counts(content->GetWidth()));
        const int contentLength = static_cast<int>(Counts(content->GetLength()));
        for (const auto& split : CFreeRectangle::RemainderSplits)
        {
            const int dir = split[0];
            const int rot = split[1];
            if (required != 0 && dir != required)
                continue;
            if (PassedBy(state, dir))
                continue;
            if ((rot == 1 && forbidsRotation) || (rot == 0 && requiresRotation))
                continue;
            OptDim width;
            OptDim length;
            int x = 0;
            int y = 0;
            const bool turned = rot != contentRotation;
            if (node.ComputeRegionWith(turned ? contentLength : contentWidth,
                                       turned ? contentWidth : contentLength, dir, split[2], true, m_kerf,
                                       m_padding, width, length, x, y) &&
                FitsEitherWay(m_second, width, length))
                return true;
        }
        return false;
    }

    // The splits of the tried node around the first part, the cut reversed.
    bool TriedNodeOffers() const
    {
        CutState state = m_node->GetCutState();
        state.flipped = true;
        state.direction = state.direction == 1 ? 2 : 1;
        const int required = state.RequiredDirection();
        const PartDescriptor& d = m_first->descriptor;
        for (const auto& split : CFreeRectangle::RemainderSplits)
        {
            const int dir = split[0];
            const int rot = split[1];
            if (required != 0 && dir != required)
                continue;
            if (PassedBy(state, dir))
                continue;
            if ((rot == 1 && d.rotation == RotationNever) || (rot == 0 && d.rotation == RotationAlways))
                continue;
            const int cw = static_cast<int>(Counts(OptPartLayout::PartWidthFor(m_first, rot)));
            const int cl = static_cast<int>(Counts(OptPartLayout::PartLengthFor(m_first, rot)));
            OptDim width;
            OptDim length;
            int x = 0;
            int y = 0;
            if (m_node->ComputeRegionFor(cw, cl, dir, split[2], true, width, length, x, y) &&
                FitsEitherWay(m_second, width, length))
                return true;
        }
        return false;
    }

    const OptLayout* m_node;
    const PartProxy* m_first;
    const PartProxy* m_second;
    int m_kerf;
    int m_padding;
    bool m_skipDirectionChanges;
    int m_firstUsed[2] = {0, 0};
    // The tried node and its ancestors; trees seldom run deeper than this without a heap block.
    static constexpr std::size_t UsualDepth = 24;
    boost::container::small_vector<const OptLayout*, UsualDepth> m_holders;
};

} // namespace

bool SecondPartCouldFit(const OptLayout& node, const PartProxy* first, const PartProxy* second,
                        bool skipDirectionChanges)
{
    const OptTopLevelLayout* sheet = node.GetTopLevel();
    if (sheet == nullptr || first == nullptr || second == nullptr || &node == sheet)
        return true;
    return RefilledView(node, first, second, skipDirectionChanges).AnyCandidateFits(sheet);
}

} // namespace optimization
