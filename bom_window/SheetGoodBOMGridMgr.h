#pragma once

#include "bom_window/PieceBOMGridMgr.h"

class ISGSC;
class SGBOMLineItem;
class SheetGoodsBOM;

struct SheetGoodBOMKind
{
    using Bill = SheetGoodsBOM;
    using LineItem = SGBOMLineItem;
    using StockRow = ISGSC;
    static constexpr bool NominalSizes = false;
    static constexpr int Headings[] = {4650, 4657, 4661, 4649, 4659, 4660,
                                       4655, 4644, 4651, 4658, 4456, 4453};
};

extern template class PieceBOMGridMgr<SheetGoodBOMKind>;

// The sheet-goods bill's grid: one row per sheet size of every sheet good.
class SheetGoodBOMGridMgr : public PieceBOMGridMgr<SheetGoodBOMKind>
{
public:
    using PieceBOMGridMgr::PieceBOMGridMgr;

    // The columns the first-run set-up orders.
    static int GetWidthColumn() { return WidthColumn; }
    static int GetLengthColumn() { return LengthColumn; }
};
