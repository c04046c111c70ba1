#pragma once

// Tiny builders for the layout-tree tests: a stock of a few hundred counts, parts numbered in
// making order, and helpers that place a part through one of a node's own candidates.
#include "Optimization/CFreeRectangle.h"
#include "Optimization/OptLayout.h"
#include "Optimization/OptPartLayout.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/PartProxy.h"
#include "Optimization/StockProxy.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

namespace layoutbench
{

using namespace optimization;

inline OptDim C(int counts)
{
    return OptDim::FromInternalRep(counts);
}

inline int N(const OptDim& d)
{
    return d.ToEncodedInt();
}

struct SheetRules
{
    int width = 100;  // y
    int length = 200; // x
    int kerf = 2;
    int padding = 0;
    FirstCutSpecification firstCut = FirstCutAny;
    GeometryStyle preferredStyle = StdLayout;
    int tbTrim = 0; // rough = trimmed + 2 x trim
    int lrTrim = 0;
};

// Owns the stock and the parts a tree borrows.
class Bench
{
public:
    explicit Bench(const SheetRules& setup = SheetRules())
    {
        CanvasDescriptorArgs args;
        args.trimmedWidth = C(setup.width);
        args.trimmedLength = C(setup.length);
        args.roughWidth = C(setup.width + 2 * setup.tbTrim);
        args.roughLength = C(setup.length + 2 * setup.lrTrim);
        args.tbTrim = C(setup.tbTrim);
        args.lrTrim = C(setup.lrTrim);
        args.fullStockCost = 10.0;
        const CuttingRules rules(C(setup.kerf), setup.firstCut, false, C(setup.padding),
                                 setup.preferredStyle);
        stock = std::make_unique<StockProxy>(nullptr, nullptr, CanvasDescriptor(args),
                                             InitialInventory{1, 0, false, false}, rules);
    }

    // Never rotated unless asked, so every test fixes the orientation itself.
    const PartProxy* Part(int width, int length, PartRotation rotation = RotationNever)
    {
        PartDescriptor d;
        d.partNumber = static_cast<std::uint32_t>(parts.size() + 1);
        d.copies = 1;
        d.width = C(width);
        d.length = C(length);
        d.areaCounts = static_cast<std::int64_t>(width) * length;
        d.rotation = rotation;
        d.area = d.width.GetInches() * d.length.GetInches();
        d.finishedWidth = d.width;
        parts.push_back(std::make_unique<PartProxy>(nullptr, d));
        return parts.back().get();
    }

    std::unique_ptr<OptTopLevelLayout> Sheet() const
    {
        return std::make_unique<OptTopLevelLayout>(settings, stock.get(), 1);
    }

    ParLocalOpt settings;
    std::unique_ptr<StockProxy> stock;
    std::deque<std::unique_ptr<PartProxy>> parts;
};

// The node's own candidate of that mode (and cut side / assumed orientation when given).
inline CFreeRectangle* Candidate(OptLayout* node, int mode, int side = -1, int existingRotation = -1)
{
    for (CFreeRectangle* rect : node->GetOwnFreeRects())
    {
        if (rect->GetMode() == mode && (side < 0 || rect->GetSide() == side) &&
            (existingRotation < 0 || rect->GetExistingRotation() == existingRotation))
            return rect;
    }
    return nullptr;
}

// Evaluates the candidate for the part and places it; the node that received the part.
inline OptLayout* PlaceBy(OptLayout* node, const PartProxy* part, int mode, int side = -1)
{
    CFreeRectangle* rect = Candidate(node, mode, side);
    if (rect == nullptr)
    {
        ADD_FAILURE() << "no candidate of mode " << mode << " side " << side;
        return nullptr;
    }
    if (!rect->Evaluate(part))
    {
        ADD_FAILURE() << "the part does not fit the candidate of mode " << mode;
        return nullptr;
    }
    return OptLayout::Place(node, part, *rect);
}

inline void ExpectNode(const OptLayout* node, int x, int y, int width, int length, const std::string& what)
{
    ASSERT_NE(node, nullptr) << what;
    EXPECT_EQ(node->GetX(), x) << what;
    EXPECT_EQ(node->GetY(), y) << what;
    EXPECT_EQ(N(node->GetWidth()), width) << what;
    EXPECT_EQ(N(node->GetLength()), length) << what;
}

// A part node put straight into an empty container, without the candidates.
inline OptPartLayout* Seat(OptLayout* node, const PartProxy* part, int rot = 0)
{
    auto* leaf = new OptPartLayout(part, rot, 0, 0, node->GetX(), node->GetY(), node,
                                   node->GetCutState().DeriveChild(CutState::ContentChild));
    node->SetContent(leaf);
    return leaf;
}

} // namespace layoutbench
