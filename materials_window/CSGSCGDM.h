#pragma once

// CSGSCGDM: grid display manager of the sheet good size-cost rows (SG sheet good, SC size and cost): the
// stock rows of the sheet good the materials tree shows.

#include "materials/CSheetGoodEx.h"
#include "materials_window/MilledStockRowGDM.h"

class CSGSCGDM : public MilledStockRowGDM<CSheetGoodEx, ISGSC>
{
public:
    enum ColumnIndex
    {
        ActThickCol,
        WidthCol,
        LengthCol,
        UnitCostCol,
        UnitsCol,
        InventoryCol,
        CanBuyMoreCol,
        OffCutCol,
        LRTrimCol,
        TBTrimCol,
        VendorCol,
        BinCol,
        MarkupCol,
        Tax1Col,
        Tax2Col,
        NotesCol,
        ColumnCount
    };

    CSGSCGDM(IRawMaterialsHost* host);
    // A copy for printing: the layout and sort of this grid, no host, nothing shown yet.
    std::unique_ptr<CSGSCGDM> CloneForPrinting() const;

    CString GetClipboardFormatName() const override { return CString(L"PKX_SGSIZECOST"); }
    int GetDefaultSortColumn() const override { return ActThickCol; }
    int GetNoteMarkColumn() const override { return ActThickCol; }
    static constexpr int GetWidthColumn() { return WidthCol; }
    static constexpr int GetLengthColumn() { return LengthCol; }

protected:
    std::shared_ptr<ISGSC> MakeDefaultRow() const override;
    std::shared_ptr<ISGSC> MakeNewRow() const override;
};
