/*
 * Builds the materials, stock rows, parts and diagram stacks that a test of the conflict scan
 * needs. The free functions make single objects from a few numbers, and Project gathers parts:
 * each Add method stores the part in a list, then gives its address to the shared
 * ConflictScanSource. MakeStack returns its stack to the caller and enters it nowhere. The source
 * and MakeStack both take parts as raw pointers, so the owner of the parts must outlive whatever
 * was built from them.
 */
#pragma once

#include "diagrams/Diagram.h"
#include "diagrams/DrawnPart.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "diagrams/StockSpec.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CMaterials.h"
#include "materials/CNominalSize.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/CVendor.h"
#include "materials/DimLumberSizeCost.h"
#include "materials/NMCategory.h"
#include "materials/PinnedItemsRegistry.h"
#include "materials/RoughLumberSizeCost.h"
#include "materials/SheetGoodSizeCost.h"
#include "materials/SimpleBanding.h"
#include "materials_sync/ConflictScanSource.h"
#include "project/CLaborPart.h"
#include "project/CMilledPart.h"
#include "project/CNonMilledPart.h"
#include "project/DefaultMaterials.h"

#include <list>
#include <memory>

inline CDimension Inches(double value)
{
    return CDimension::FromInches(value);
}

inline std::shared_ptr<CSheetGoodEx> Sheet(const wchar_t* name, double kerf = 0.125)
{
    auto sheet = std::make_shared<CSheetGoodEx>(CString(name));
    CSawSetupEx saw;
    saw.SetKerf(Inches(kerf));
    sheet->SetSawSetup(saw);
    return sheet;
}

inline std::shared_ptr<SheetGoodSizeCost> SheetRow(const std::shared_ptr<CSheetGoodEx>& sheet,
                                                   const std::shared_ptr<CVendor>& vendor)
{
    auto row = std::make_shared<SheetGoodSizeCost>(Inches(0.75));
    row->SetVendor(vendor);
    // The pushed entry and the returned pointer share one row, so a test can go on editing the row
    // after it has joined the sheet.
    sheet->GetStockRows().push_back(row);
    return row;
}

inline std::shared_ptr<CNominalSize> Nominal(double nominal, double actual)
{
    auto size = std::make_shared<CNominalSize>();
    size->SetNominalThickness(Inches(nominal));
    size->SetActualThickness(Inches(actual));
    return size;
}

inline std::shared_ptr<SimpleBanding> Banding(const wchar_t* name, double decrement,
                                              const std::shared_ptr<CVendor>& vendor = nullptr)
{
    auto banding = std::make_shared<SimpleBanding>(CString(name));
    // info is a copy, so the new decrement reaches the banding only through SetBandingInfo. The
    // stock data below goes through the same read, change and write back.
    BandingInfo info = banding->GetBandingInfo();
    info.SetThicknessDecrement(Inches(decrement));
    banding->SetBandingInfo(info);
    // Without a vendor the stock data stays as the constructor left it.
    if (vendor)
    {
        BandingStockData stock = banding->GetStockData();
        stock.SetVendor(vendor);
        banding->SetStockData(stock);
    }
    return banding;
}

// A project: parts kept alive here, and the source the scanner reads.
struct Project
{
    CMilledPart& AddMilled(const std::shared_ptr<CMilledMaterial>& material)
    {
        // The size is read before the part is added, so IDs count from 1: an empty list gives 1, a
        // list of two gives 3.
        milled.emplace_back(CPartID(static_cast<int>(milled.size()) + 1));
        CMilledPart& part = milled.back();
        part.SetOwnMaterial(material);
        source->milledParts.push_back(&part);
        return part;
    }
    void AddOtherItem(const std::shared_ptr<CNonMilledMaterial>& material)
    {
        otherItems.emplace_back();
        otherItems.back().SetMaterial(material);
        source->otherItems.push_back(&otherItems.back());
    }
    void AddLabor(const std::shared_ptr<CLaborMaterial>& material)
    {
        labor.emplace_back();
        labor.back().SetMaterial(material);
        source->laborParts.push_back(&labor.back());
    }

    // std::list keeps its elements in place while more are added. The addresses in source and the
    // reference returned by AddMilled depend on that.
    std::list<CMilledPart> milled;
    std::list<CNonMilledPart> otherItems;
    std::list<CLaborPart> labor;
    PinnedItemsRegistry registry;
    std::shared_ptr<ConflictScanSource> source = std::make_shared<ConflictScanSource>();
};

inline void BandEdge(CMilledPart& part, int side, const std::shared_ptr<IBandingMaterial>& banding)
{
    EdgeBandingChoice edge;
    edge.SetOwnMaterial(banding);
    part.GetOwnBanding().SetEdge(side, edge);
}

// An unpinned stack of one diagram of the parts on a piece of the row.
inline std::shared_ptr<IdenticalDiagramStack> MakeStack(const std::shared_ptr<IOptimizableMaterial>& material,
                                                        const std::shared_ptr<IOptimizableSize>& row,
                                                        const std::vector<CMilledPart*>& parts = {})
{
    auto geometries = std::make_shared<Diagram::Geometries>();
    Diagram::GeoStatsMap stats;
    DrawnPart::Vector drawn;
    // Parts all get the same 100 by 100 rectangle, so several of them lie on top of one another.
    // With no parts the layout is present but empty.
    for (CMilledPart* part : parts)
        drawn.push_back(std::make_shared<DrawnPart>(part, CRect(0, 0, 100, 100), false));
    (*geometries)[Diagram::StdLayout] = drawn;
    stats[Diagram::StdLayout] = GeometryBasedStats(1, 1.0, 1, 1.0);
    // Whatever is not sheet stock is described as lumber. The material is dereferenced here, so it
    // must not be null.
    const bool lumber = !material->IsSheetStock();
    auto diagram = std::make_shared<Diagram>(StockSpec(material, row, lumber), geometries, stats);
    return std::make_shared<IdenticalDiagramStack>(diagram, 1, PresentationState(), Diagram::StdLayout);
}
