#pragma once

// CDLSCGDM: grid display manager of the dimensioned lumber size-cost rows (DL dimensioned lumber, SC size and
// cost): the stock rows of the dimensioned lumber the materials tree shows.

#include "materials/CDimLumber.h"
#include "materials_window/MilledStockRowGDM.h"

class CDLSCGDM : public MilledStockRowGDM<CDimLumber, IDLSC>
{
public:
    enum ColumnIndex
    {
        NomSizeCol,
        ActThickCol,
        ActWidthCol,
        NomWidthCol,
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

    CDLSCGDM(IRawMaterialsHost* host);
    // A copy for printing: the layout and sort of this grid, no host, nothing shown yet.
    std::unique_ptr<CDLSCGDM> CloneForPrinting() const;

    CString GetClipboardFormatName() const override { return CString(L"PKX_DLSIZECOST"); }
    int GetDefaultSortColumn() const override { return NomSizeCol; }
    int GetNoteMarkColumn() const override { return ActThickCol; }
    // After a change of the nominal sizes: the shown rows in nominal-size order again, when this grid shows.
    void ResortByNominalSize(bool resort);
    static constexpr int GetActWidthColumn() { return ActWidthCol; }
    static constexpr int GetNomWidthColumn() { return NomWidthCol; }
    static constexpr int GetLengthColumn() { return LengthCol; }

protected:
    std::shared_ptr<IDLSC> MakeDefaultRow() const override;
    std::shared_ptr<IDLSC> MakeNewRow() const override;
};
