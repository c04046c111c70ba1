#pragma once

// CRLSCGDM: grid display manager of the rough lumber size-cost rows (RL rough lumber, SC size and cost): the
// stock rows of the rough lumber the materials tree shows.

#include "materials/CRoughLumber.h"
#include "materials_window/MilledStockRowGDM.h"

class CRLSCGDM : public MilledStockRowGDM<CRoughLumber, IRLSC>
{
public:
    enum ColumnIndex
    {
        NomSizeCol,
        ActThickCol,
        UnitCostCol,
        UnitsCol,
        YieldCol,
        InventoryCol,
        CanBuyMoreCol,
        VendorCol,
        BinCol,
        MarkupCol,
        Tax1Col,
        Tax2Col,
        NotesCol,
        ColumnCount
    };

    CRLSCGDM(IRawMaterialsHost* host);
    // A copy for printing: the layout and sort of this grid, no host, nothing shown yet.
    std::unique_ptr<CRLSCGDM> CloneForPrinting() const;

    CString GetClipboardFormatName() const override { return CString(L"PKX_RLSIZECOST"); }
    int GetDefaultSortColumn() const override { return NomSizeCol; }
    int GetNoteMarkColumn() const override { return ActThickCol; }
    // After a change of the nominal sizes: the shown rows in nominal-size order again, when this grid shows.
    void ResortByNominalSize(bool resort);

protected:
    std::shared_ptr<IRLSC> MakeDefaultRow() const override;
    std::shared_ptr<IRLSC> MakeNewRow() const override;
};
