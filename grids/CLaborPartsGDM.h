/*
 * Fits the shared part list to labor entries: the base class does the work and asks these
 * overrides for the container, the columns and the identifiers that belong to labor.
 */
#pragma once

#include "grids/ILaborPartsListMgr.h"
#include "grids/PartListGDM.h"
#include "project/CLaborPart.h"

// The Labor tab's list of the project's labor entries.
class CLaborPartsGDM : public PartListGDM<CLaborPart, ILaborPartsListMgr>
{
public:
    using Base = PartListGDM<CLaborPart, ILaborPartsListMgr>;

    // The values are positions in the list of columns the constructor builds, so both must change
    // together. ColumnCount stays last and comes to 10.
    enum ColumnIndex
    {
        ItemIdCol,
        ComponentCol,
        ComponentQtyCol,
        SubAssemblyCol,
        LaborTypeCol,
        DescriptionCol,
        HoursCol,
        TotalHoursCol,
        InfoCol,
        NotesCol,
        ColumnCount
    };

    CLaborPartsGDM(CPKRDoc& doc, IPartsListHost* host);

    // The document's own container, by reference, so changes made through it reach the project.
    LaborPartContainerWrapper& Parts() const override { return m_doc.GetLaborParts(); }
    int GetInfoColumn() const override { return InfoCol; }
    int GetNotesColumn() const override { return NotesCol; }
    static constexpr int InsertLaborItemText = 4404;
    int GetInsertRowTextId() const override { return InsertLaborItemText; }
    CLaborPart* MakeNewPart(long index) override;
    CString GetClipboardFormatName() const override { return CString(L"PKX_LABOR_PART"); }
    uint64_t GetUpdateFlags() const override { return HintFlags::Labor; }
    int GetTotalColumn() const override { return TotalHoursCol; }
};

// The base class has its own constants for the first three columns, and a mismatch stops the
// build. The later columns have no such check here.
static_assert(CLaborPartsGDM::ItemIdCol == CLaborPartsGDM::IdColumn &&
              CLaborPartsGDM::ComponentCol == CLaborPartsGDM::ComponentColumn &&
              CLaborPartsGDM::ComponentQtyCol == CLaborPartsGDM::ComponentQtyColumn);
