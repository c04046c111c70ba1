/*
 * Declares the labor grid as a thin layer over MaterialRowGDM, which calls back into these
 * overrides for the row list, new rows, unique names and commands.
 */
#pragma once

// The grid of the labor rates: every labor material of the database.

#include "materials/CLaborMaterial.h"
#include "materials_window/MaterialRowGDM.h"

class CLaborCostGDM : public MaterialRowGDM<CLaborMaterial>
{
public:
    // The sort and note-mark columns below are given as these values, so the order must match the
    // columns MakeLaborCostColumns builds. ColumnCount stays last and comes to 6.
    enum ColumnIndex
    {
        LaborTypeCol,
        RateCol,
        MarkupCol,
        Tax1Col,
        Tax2Col,
        NotesCol,
        ColumnCount
    };

    // The host may be null: CloneForPrinting creates its copy that way.
    explicit CLaborCostGDM(IRawMaterialsHost* host);
    std::unique_ptr<CLaborCostGDM> CloneForPrinting() const;

    Rows* GetSequence() const override;
    void AddNewRow(long index) override;
    // The tag is ignored, as this grid has one kind of row.
    Row MakeRowForRecord(int tag) override;
    CString GetClipboardFormatName() const override { return CString(L"PKX_LABORCOST"); }
    int GetDefaultSortColumn() const override { return LaborTypeCol; }
    int GetNoteMarkColumn() const override { return LaborTypeCol; }

    CString UniqueName(const CString& text, const CLaborMaterial* self) const override;
    std::shared_ptr<CommandBase> MakeNewCommand(const std::shared_ptr<CLaborMaterial>& m) const override;
    std::shared_ptr<CommandBase> MakeEditCommand(const std::shared_ptr<CLaborMaterial>& m,
                                                 const std::shared_ptr<CLaborMaterial>& copy) const override;
    std::shared_ptr<CommandBase> MakeDeleteCommand(const std::shared_ptr<CLaborMaterial>& m) const override;
};
