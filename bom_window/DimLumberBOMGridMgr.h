#pragma once

#include "bom_window/PieceBOMGridMgr.h"

class DLBOMLineItem;
class DimLumberBOM;
class IDLSC;

struct DimLumberBOMKind
{
    using Bill = DimLumberBOM;
    using LineItem = DLBOMLineItem;
    using StockRow = IDLSC;
    static constexpr bool NominalSizes = true;
    static constexpr int Headings[] = {4650, 4652, 4642, 4653, 4649, 4659, 4660,
                                       4655, 4644, 4651, 4658, 4456, 4453};
};

extern template class PieceBOMGridMgr<DimLumberBOMKind>;

// The dimensioned-lumber bill's grid: one row per board size of every lumber.
class DimLumberBOMGridMgr : public PieceBOMGridMgr<DimLumberBOMKind>
{
public:
    using PieceBOMGridMgr::PieceBOMGridMgr;

    // The columns the first-run set-up orders.
    static constexpr int ActualWidthColumn = WidthColumn;
    static int GetActualWidthColumn() { return ActualWidthColumn; }
    static int GetNominalWidthColumn() { return NominalWidthColumn; }
    static int GetLengthColumn() { return LengthColumn; }
};
