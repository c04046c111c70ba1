/*
 * Supplies the board-specific answers of the piece-row template: a default stock row, the unit
 * text, and a size text that is empty without a nominal size.
 */
#include "reports/DLBOMLineItem.h"

#include "materials/CNominalSize.h"
#include "materials/IDLSC.h"
#include "materials/MaterialTexts.h"
#include "materials/SizeCostFactories.h"

std::shared_ptr<IDLSC> DLBOMLineItemKind::CreateDefaultRow()
{
    return CreateDefaultDLSC();
}

CString DLBOMLineItemKind::SizeText(const IDLSC& row)
{
    const auto& size = row.GetNominalSize();
    return size ? size->GetName() : CString();
}

CString DLBOMLineItemKind::PieceUnitText()
{
    return MaterialText(TextId::UnitBoards);
}
