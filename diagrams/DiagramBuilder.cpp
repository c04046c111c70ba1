/*
 * Copies an engine layout into a diagram of the program's own, wrapped in a stack with its number
 * of copies. Build passes over null layouts and identical copies. MakeStack finds the stock row,
 * then asks the layout for its alternative in each engine style and records that alternative's
 * parts and cut statistics under the same style number. Both maps are filled in the same pass, so
 * they hold the same styles, as loading a stored diagram demands.
 */
#include "diagrams/DiagramBuilder.h"

#include "Optimization/ITopLevelLayout.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PlacedPart.h"
#include "Optimization/StockProxy.h"
#include "materials/CMaterialEx.h"
#include "materials/IMaterialData.h"
#include "materials/IOptimizableMaterial.h"
#include "optimize/OptTargetBase.h"

namespace
{
constexpr int FirstEngineStyle = Diagram::StdLayout;
constexpr int LastEngineStyle = Diagram::MaxBottomOffCut;
}

void DiagramBuilder::Build(const Layouts& layouts, Stacks& stacks) const
{
    for (const optimization::ITopLevelLayout* layout : layouts)
        if (layout && !layout->IsIdenticalCopy())
            stacks.push_back(MakeStack(*layout));
}

std::shared_ptr<IdenticalDiagramStack>
DiagramBuilder::MakeStack(const optimization::ITopLevelLayout& layout) const
{
    const auto material = m_target ? m_target->GetOptimizableMaterial() : nullptr;
    const optimization::StockProxy* proxy = layout.GetStock();
    // Without a material or a stock proxy the row stays null, and the stock is built all the same.
    auto row = material && proxy ? material->FindStockRow(proxy->size) : nullptr;
    const bool isDimLumber = material && material->GetTypeCode() == MaterialType::DimLumber;
    const StockSpec stock(material, row, isDimLumber);
    const int lengthTrim = stock.GetLRTrim().GetFixedValue();
    const int widthTrim = stock.GetTBTrim().GetFixedValue();

    auto geometries = std::make_shared<Diagram::Geometries>();
    Diagram::GeoStatsMap geoStats;
    for (int style = FirstEngineStyle; style <= LastEngineStyle; ++style)
    {
        const auto engineStyle = static_cast<optimization::GeometryStyle>(style);
        if (!layout.HasLayoutForStyle(engineStyle))
            continue;
        // The unique_ptr owns the alternative and deletes it at the end of this pass, so whatever
        // the diagram needs must be copied out before then.
        const std::unique_ptr<optimization::ITopLevelLayout> alternative(
            layout.GetLayoutForStyle(engineStyle));
        if (!alternative)
            continue;
        DrawnPart::Vector parts;
        for (const optimization::PlacedPart* placed : alternative->GetPlacedParts())
        {
            if (!placed)
                continue;
            // The trims are added to the engine's rectangle: with a length trim of 8, a part at x
            // 0 is drawn at x 8.
            CRect rect = placed->GetRect();
            ::OffsetRect(&rect, lengthTrim, widthTrim);
            const optimization::PartProxy* partProxy = placed->GetPartProxy();
            // The engine hands the document's own part back; the diagram refers to it as such.
            auto* part = partProxy ? const_cast<CMilledPart*>(partProxy->part) : nullptr;
            parts.push_back(std::make_shared<DrawnPart>(part, rect, placed->IsRotated()));
        }
        (*geometries)[style] = std::move(parts);
        geoStats[style] =
            GeometryBasedStats(alternative->GetCutCount(true), alternative->GetCutLength(true),
                               alternative->GetCutCount(false), alternative->GetCutLength(false));
    }

    auto diagram = std::make_shared<Diagram>(stock, geometries, geoStats);
    PresentationState state;
    state.IsFancyAnnotationStyle = material && material->GetMaterialData().UsesFancyPartAnnotation();
    // The engine's count leaves out the layout itself: two identical copies make a stack of three.
    const int count = static_cast<int>(layout.GetIdenticalCopiesCount()) + 1;
    return std::make_shared<IdenticalDiagramStack>(diagram, count, state, layout.GetGeometryStyle());
}
