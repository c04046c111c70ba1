#pragma once

#include "materials/CNominalSize.h"
#include "materials/CRoughLumber.h"
#include "materials/CRoughLumberPS.h"
#include "materials/RoughLumberSizeCost.h"
#include "project/CMilledPart.h"

#include <deque>
#include <memory>

// A rough-lumber stock row of 1 inch nominal (7/8 actual) at a unit cost and yield. Without an
// inventory the row keeps no count; with one it may not be bought again unless canBuy.
struct RoughRowSpec
{
    double unitCost = 10.0;
    int yield = 50;
    double inventory = -1.0;
    bool canBuy = false;
};

inline constexpr double RoughNominal = 1.0;
inline constexpr double RoughActual = 0.875;

// A stock row whose yield reads 0, which the stored record never holds.
class ZeroYieldRow : public RoughLumberSizeCost
{
public:
    using RoughLumberSizeCost::RoughLumberSizeCost;
    int GetYield() const override { return 0; }
};

template <class Row = RoughLumberSizeCost>
std::shared_ptr<Row> MakeRoughRow(const RoughRowSpec& spec)
{
    auto row = std::make_shared<Row>(CDimension::FromInches(RoughActual));
    auto size = std::make_shared<CNominalSize>();
    size->SetNominalThickness(CDimension::FromInches(RoughNominal));
    size->SetActualThickness(CDimension::FromInches(RoughActual));
    row->SetNominalSize(size);
    row->SetPricingScheme(new CRLPSBoardFoot);
    row->SetUnitCost(CMoney(spec.unitCost));
    row->SetYield(spec.yield);
    if (spec.inventory < 0)
        row->SetUnlimited();
    else
    {
        row->SetInventory(spec.inventory);
        row->SetCanBuyMore(spec.canBuy);
    }
    return row;
}

inline std::shared_ptr<CRoughLumber> MakeRoughLumber(const wchar_t* name = L"Red oak")
{
    return std::make_shared<CRoughLumber>(CString(name));
}

struct RoughPartStore
{
    std::deque<CMilledPart> parts;

    // 6 x 24 inches: one board foot per copy at 1 inch nominal before the yield.
    CMilledPart& Add(const std::shared_ptr<CRoughLumber>& material, int copies, double width = 6.0,
                     double length = 24.0)
    {
        CMilledPart& part = parts.emplace_back(CPartID(static_cast<int>(parts.size()) + 1));
        part.SetOwnMaterial(material);
        part.SetThickness(CDimension::FromInches(RoughActual));
        part.SetWidth(CDimension::FromInches(width));
        part.SetLength(CDimension::FromInches(length));
        part.SetCopies(copies);
        return part;
    }
};
