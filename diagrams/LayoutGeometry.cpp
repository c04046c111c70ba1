/*
 * Flattens a displayed copy into values a drawing can use, stock data and captions first, then a
 * record for each part. MakeLayoutGeometry hands each drawn part to MakePartGeometry, which maps
 * its rectangle through the copy's translator and, where the part has an outline that matches its
 * final cut size, adds the turn code and allowance from the small helpers.
 */
#include "diagrams/LayoutGeometry.h"

#include "diagrams/DisplayDiagram.h"
#include "diagrams/PartGeometryTranslator.h"
#include "diagrams/StockCaptions.h"
#include "foundation/ResourceText.h"
#include "project/CMilledPart.h"
#include "project/DxfDrawing.h"

namespace
{
constexpr int SheetGoodsCodeText = 5231;
constexpr int DimLumberCodeText = 5232;
constexpr int BothTurned = 1;
constexpr int OneTurned = 0;
constexpr int NeitherTurned = 2;
}

namespace LayoutGeometry
{
std::shared_ptr<LayoutGeometryDTO> MakeLayoutGeometry(const std::shared_ptr<DisplayDiagram>& copy)
{
    auto dto = std::make_shared<LayoutGeometryDTO>();
    // Without a copy the caller still gets an object, holding default values, and not null.
    if (!copy)
        return dto;
    const StockSpec& stock = copy->GetStockSpec();
    dto->KindCode = GetResourceText(stock.IsDimLumber() ? DimLumberCodeText : SheetGoodsCodeText);
    dto->MaterialName = stock.GetMaterialName();
    dto->Thickness = stock.GetThickness();
    dto->Width = copy->GetHorizontalExtent();
    dto->Height = copy->GetVerticalExtent();
    const DiagramStockCaption caption(copy);
    dto->CaptionLines = {
        StockCaptions::FormatMaterialAndSize(stock),   caption.FormatGrain(false),
        StockCaptions::FormatVendor(stock, false),     StockCaptions::FormatBin(stock),
        StockCaptions::FormatStockTrim(stock),         StockCaptions::FormatKerfCaption(stock),
        StockCaptions::FormatPartPaddingCaption(stock)};
    dto->Count = copy->GetStack()->GetCount();
    const auto& parts = copy->GetCurrentDrawnParts();
    dto->PartGeometries.reserve(parts.size());
    // Null entries are skipped, so there can be fewer records than drawn parts.
    for (const auto& part : parts)
        if (part)
            dto->PartGeometries.push_back(MakePartGeometry(*part, *copy));
    dto->QuantityCaption = caption.FormatQuantity();
    return dto;
}

PartGeometryRecord MakePartGeometry(const DrawnPart& drawn, const DisplayDiagram& copy)
{
    PartGeometryRecord record;
    const auto translator = PartGeometryTranslator::Create(copy, true);
    const CRect rect = translator->MapRect(drawn.GetRect());
    record.Left = CDimension::FromFixedValue(rect.left);
    record.Top = CDimension::FromFixedValue(rect.top);
    record.Right = CDimension::FromFixedValue(rect.right);
    record.Bottom = CDimension::FromFixedValue(rect.bottom);
    const CMilledPart* part = drawn.GetPart();
    // This pointer owns nothing, so the milled part must outlive the record's use of it. Without a
    // milled part the record carries just the rectangle.
    record.Part = part;
    if (!part)
        return record;
    record.Label = part->GetPartID().Format(PartIDMode::Current);
    record.UsesOutline = !part->GetDxfOutline().IsEmpty() && part->DxfMatchesFinalCutSize();
    // The default turn of 0 is also the code for one of them turned, so OutlineTurn has meaning
    // only when UsesOutline is set.
    if (record.UsesOutline)
    {
        record.OutlineTurn = OutlineTurnCode(drawn.IsRotated(), copy.IsRotated());
        record.Allowance = HasWidthAllowance(*part) ? DxfAllowance(*part) : CDimension();
    }
    return record;
}

// The integer division drops an odd unit: rough 1005 and final 1000 give 2.
CDimension DxfAllowance(const CMilledPart& part)
{
    return CDimension::FromFixedValue(
        (part.GetRoughCutWidth().GetFixedValue() - part.GetFinalCutWidth().GetFixedValue()) / 2);
}

bool HasWidthAllowance(const CMilledPart& part)
{
    return !part.GetFinalCutWidth().IsEqual(part.GetRoughCutWidth());
}

// Which of the two is turned makes no difference, and the code is not a count of turns.
int OutlineTurnCode(bool partRotated, bool copyRotated)
{
    if (partRotated && copyRotated)
        return BothTurned;
    if (partRotated != copyRotated)
        return OneTurned;
    return NeitherTurned;
}
}
