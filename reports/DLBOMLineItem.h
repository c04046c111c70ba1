#pragma once

#include "reports/PieceBOMLineItem.h"

#include <memory>

class CDimLumberPS;
class IDLSC;

// DL: dimensioned lumber. The row of one board size: the stacks of layouts cut from it, whole
// boards priced at the cost of a board, or the share of each board the parts use at the row's
// unit cost.
struct DLBOMLineItemKind
{
    using StockRow = IDLSC;
    using Scheme = CDimLumberPS;
    static std::shared_ptr<IDLSC> CreateDefaultRow();
    // The name of the board's nominal size in the current display style.
    static CString SizeText(const IDLSC& row);
    static CString PieceUnitText();
};

class DLBOMLineItem;
extern template class PieceBOMLineItem<DLBOMLineItem, DLBOMLineItemKind>;

class DLBOMLineItem : public PieceBOMLineItem<DLBOMLineItem, DLBOMLineItemKind>
{
public:
    using PieceBOMLineItem::PieceBOMLineItem;
};
