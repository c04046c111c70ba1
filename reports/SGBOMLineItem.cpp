/*
 * Supplies what the shared piece-row template needs for sheet goods: a default stock row, the size
 * text and the unit name.
 */
#include "reports/SGBOMLineItem.h"

#include "materials/ISGSC.h"
#include "materials/MaterialTexts.h"
#include "materials/SizeCostFactories.h"

std::shared_ptr<ISGSC> SGBOMLineItemKind::CreateDefaultRow()
{
    return CreateDefaultSGSC();
}

CString SGBOMLineItemKind::SizeText(const ISGSC& row)
{
    return row.GetThickness().Format();
}

CString SGBOMLineItemKind::PieceUnitText()
{
    return MaterialText(TextId::UnitSheets);
}
