#pragma once

#include "reports/PieceBOMLineItem.h"

#include <memory>

class CSheetGoodPS;
class ISGSC;

// SG: sheet good. The row of one sheet size: the stacks of layouts cut from it, whole sheets
// priced at the cost of a sheet, or the share of each sheet the parts use at the row's unit cost.
struct SGBOMLineItemKind
{
    using StockRow = ISGSC;
    using Scheme = CSheetGoodPS;
    static std::shared_ptr<ISGSC> CreateDefaultRow();
    // The thickness in the default display style.
    static CString SizeText(const ISGSC& row);
    static CString PieceUnitText();
};

class SGBOMLineItem;
extern template class PieceBOMLineItem<SGBOMLineItem, SGBOMLineItemKind>;

class SGBOMLineItem : public PieceBOMLineItem<SGBOMLineItem, SGBOMLineItemKind>
{
public:
    using PieceBOMLineItem::PieceBOMLineItem;
};
