#pragma once

#include "BOMFixtures.h"
#include "tests/common/DiagramFixtures.h"

#include "materials/CDimLumber.h"
#include "materials/CDimLumberPS.h"
#include "materials/CNominalSize.h"
#include "materials/CSheetGoodPS.h"
#include "materials/DimLumberSizeCost.h"

#include <memory>
#include <vector>

// Stock rows with round numbers, and stacks of layouts cut from them.
namespace stock_rows
{
// A 48 x 96 sheet priced per square foot: 32 square feet a sheet.
inline std::shared_ptr<SheetGoodSizeCost> SquareFootSheet(double costPerFoot)
{
    auto row = std::make_shared<SheetGoodSizeCost>(CDimension::FromInches(0.75));
    row->SetTrimmedSize(
        TrimmedSize(CDimension::FromInches(48), CDimension::FromInches(96), CDimension(), CDimension()));
    row->SetPricingScheme(new CSGPSSquareFoot);
    row->SetUnitCost(CMoney(costPerFoot));
    return row;
}

// A 1 x 6 board 96 inches long priced per board foot: 4 board feet a board.
inline std::shared_ptr<DimLumberSizeCost> BoardFootBoard(double costPerFoot)
{
    auto row = std::make_shared<DimLumberSizeCost>(CDimension::FromInches(0.75));
    auto size = NewNominalSize();
    size->SetPureFractionName(L"1x6");
    size->SetNominalThickness(CDimension::FromInches(1));
    size->SetActualThickness(CDimension::FromInches(0.75));
    row->SetNominalSize(size);
    row->SetNominalWidth(CDimension::FromInches(6));
    row->SetTrimmedSize(
        TrimmedSize(CDimension::FromInches(5.5), CDimension::FromInches(96), CDimension(), CDimension()));
    row->SetPricingScheme(new CDLPSBoardFoot);
    row->SetUnitCost(CMoney(costPerFoot));
    return row;
}

// A stack of copies of one layout that holds the parts, side by side from the left.
inline std::shared_ptr<IdenticalDiagramStack> StackOf(const StockSpec& stock,
                                                      const std::vector<CMilledPart*>& parts, int copies)
{
    std::vector<Placed> placed;
    double left = 0;
    for (CMilledPart* part : parts)
    {
        const double width = part->GetRoughCutWidth().GetInches();
        const double length = part->GetRoughCutLength().GetInches();
        placed.push_back({part, left, 0, left + length, width});
        left += length;
    }
    return MakeStack(MakeDiagram(stock, {{Diagram::StdLayout, placed}}), copies);
}

// The archive error of reading the bytes through a mapper that knows the parts; none (-1) when
// they read.
inline int LoadErrorWithParts(const archive_bytes::Bytes& bytes, const std::vector<CMilledPart*>& parts,
                              const bom_fixtures::Body& body, bool* allUsed = nullptr)
{
    try
    {
        archive_bytes::Load(
            bytes, CurrentProjectSchema,
            [&](ArchiveWrapper& ar) {
                auto mapper =
                    std::make_shared<IdentityMapper>(std::make_shared<IdentityMapper::PartList>(parts), ar);
                body(ar, mapper);
            },
            allUsed);
    }
    catch (const CArchiveException& e)
    {
        return e.m_cause;
    }
    return -1;
}
}
