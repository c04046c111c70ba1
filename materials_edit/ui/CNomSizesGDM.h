#pragma once

#include "commands/GDMStorage.h"
#include "grids/CGridDisplayManager.h"
#include "materials/CNominalSize.h"
#include "materials_edit/MayEditMaterials.h"

#include <map>
#include <memory>
#include <vector>

class CommandBase;
class CPKRDoc;

// GDM: grid display manager. The Nominal Sizes dialog's grid over copies of the database's nominal
// sizes (actual thickness, nominal size, how it shows); every change becomes a nominal-size command
// in the dialog's queue, run only on OK.
class CNomSizesGDM : public CGridDisplayManager<CNominalSize, GDMStorageSP<CNominalSize>>
{
public:
    using Base = CGridDisplayManager<CNominalSize, GDMStorageSP<CNominalSize>>;
    using Queue = std::vector<std::shared_ptr<CommandBase>>;

    enum ColumnIndex
    {
        ActualCol,
        NominalCol,
        DisplayCol,
        ColumnCount
    };
    static constexpr int DeleteItem = 2000;

    // The document, when there is one, tells whether the project is locked and which sizes its
    // pinned diagrams use.
    CNomSizesGDM(Queue& queue, CPKRDoc* doc, MayEditMaterials mayEdit);

    // Takes the copies again from the database, as it is now.
    void LoadWorkingRows();
    void DeleteCurrentRow();
    bool HasCurrentRow() const;
    const std::vector<std::shared_ptr<CNominalSize>>& GetWorkingRows() const { return m_rows; }

    Row GetRow(long index) const override { return m_rows[static_cast<size_t>(index)]; }
    long FindRow(const Row& row) const override;
    long GetRowCount() const override { return static_cast<long>(m_rows.size()); }
    bool CanEditCell(int column, long row) override;
    bool CanAddRow() override;
    bool CommitRowEdit() override;
    void SortRows(const Comparers& comparers, bool ascending) override;
    void AddNewRow(long index) override;
    void DeleteSelectedRows() override { DeleteCurrentRow(); }
    CString GetClipboardFormatName() const override { return CString(); }
    uint64_t GetUpdateFlags() const override;
    bool OnContextMenuStart(int column, long row, int section) override;
    void OnContextMenuCommand(int column, long row, int section, int item) override;

    // The texts of a size built from its nominal thickness: the mixed fraction, the millimetres
    // (with that many decimals) and the quarters when it is a whole number of them.
    static void BuildTexts(CNominalSize& size, int metricDecimals);

private:
    bool IsLocked() const;
    bool IsPinned(const std::shared_ptr<CNominalSize>& row) const;
    std::shared_ptr<CNominalSize> DatabaseEntry(const std::shared_ptr<CNominalSize>& row) const;

    std::vector<std::unique_ptr<Column>> m_columnsOwned;
    Queue& m_queue;
    CPKRDoc* m_doc;
    MayEditMaterials m_mayEdit;
    std::vector<std::shared_ptr<CNominalSize>> m_rows;
    bool m_refusing = false;
    std::map<const CNominalSize*, std::shared_ptr<CNominalSize>> m_database;
};
