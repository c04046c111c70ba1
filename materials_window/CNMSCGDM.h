/*
 * Declares a grid whose row numbers are relative to one category while its sequence is the full
 * list. An index into GetSequence is therefore not a row index, and code that needs a shown row
 * must go through GetRow or FindRow.
 */
#pragma once

// CNMSCGDM: grid display manager of the other items (NM non-milled materials, SC their size and
// cost): the database's other-items materials of the category the materials tree shows.

#include "materials/CNonMilledMaterial.h"
#include "materials/NMCategory.h"
#include "materials_window/MaterialRowGDM.h"

class CNMSCGDM : public MaterialRowGDM<CNonMilledMaterial>
{
public:
    // Must keep the order of the columns MakeOtherItemColumns builds; ItemCol also serves as
    // default sort and note-mark column.
    enum ColumnIndex
    {
        ItemCol,
        UnitCostCol,
        UnitsCol,
        VendorCol,
        BinCol,
        MarkupCol,
        Tax1Col,
        Tax2Col,
        NotesCol,
        ColumnCount
    };

    explicit CNMSCGDM(IRawMaterialsHost* host);
    std::unique_ptr<CNMSCGDM> CloneForPrinting() const;

    // Changes only the filter and does not refresh the display. A null category leaves the grid
    // with no rows.
    void ShowCategory(std::shared_ptr<NMCategory> category) { m_category = std::move(category); }
    const std::shared_ptr<NMCategory>& GetShownCategory() const { return m_category; }
    void SetUnitChoices(const CString& choices) { m_unitChoices = choices; }

    // The whole other-items list: sorting one category's grid orders the whole list.
    Rows* GetSequence() const override;
    long GetRowCount() const override;
    Row GetRow(long index) const override;
    long FindRow(const Row& row) const override;
    void AddNewRow(long index) override;
    Row MakeRowForRecord(int tag) override;
    CString GetClipboardFormatName() const override { return CString(L"PKX_NMSIZECOST"); }
    int GetDefaultSortColumn() const override { return ItemCol; }
    int GetNoteMarkColumn() const override { return ItemCol; }

    CString UniqueName(const CString& text, const CNonMilledMaterial* self) const override;
    std::shared_ptr<CommandBase> MakeNewCommand(const std::shared_ptr<CNonMilledMaterial>& m) const override;
    std::shared_ptr<CommandBase>
    MakeEditCommand(const std::shared_ptr<CNonMilledMaterial>& m,
                    const std::shared_ptr<CNonMilledMaterial>& copy) const override;
    std::shared_ptr<CommandBase>
    MakeDeleteCommand(const std::shared_ptr<CNonMilledMaterial>& m) const override;

private:
    // Categories are compared by pointer, so two objects with equal names still count as
    // different. Null rows are rejected before they are read.
    bool InCategory(const Row& row) const { return row && m_category && row->GetCategory() == m_category; }

    std::shared_ptr<NMCategory> m_category;
    // The constructor passes the address of this member to the columns, so each grid, a printing
    // clone included, needs its own.
    CString m_unitChoices;
};
