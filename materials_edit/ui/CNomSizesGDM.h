#pragma once

#include "materials/CNominalSize.h"
#include "materials_edit/MayEditMaterials.h"
#include "materials_edit/ui/WorkingCopiesGDM.h"

#include <map>
#include <memory>
#include <vector>

class CommandBase;
class CPKRDoc;

// GDM: grid display manager. The Nominal Sizes dialog's grid over copies of the database's nominal
// sizes (actual thickness, nominal size, how it shows); every change becomes a nominal-size command
// in the dialog's queue, run only on OK.
class CNomSizesGDM : public WorkingCopiesGDM<CNominalSize>
{
public:
    enum ColumnIndex
    {
        ActualCol,
        NominalCol,
        DisplayCol,
        ColumnCount
    };

    // The document, when there is one, tells whether the project is locked and which sizes its
    // pinned diagrams use.
    CNomSizesGDM(Queue& queue, CPKRDoc* doc, MayEditMaterials mayEdit);

    // Takes the copies again from the database, as it is now.
    void LoadWorkingRows();

    void DeleteCurrentRow() override;
    bool CanEditCell(int column, long row) override;
    bool CommitRowEdit() override;
    void AddNewRow(long index) override;
    uint64_t GetUpdateFlags() const override;

    // The texts of a size built from its nominal thickness: the mixed fraction, the millimetres
    // (with that many decimals) and the quarters when it is a whole number of them.
    static void BuildTexts(CNominalSize& size, int metricDecimals);

private:
    bool IsLocked() const;
    bool IsPinned(const std::shared_ptr<CNominalSize>& row) const;
    std::shared_ptr<CNominalSize> DatabaseEntry(const std::shared_ptr<CNominalSize>& row) const;

    CPKRDoc* m_doc;
    bool m_refusing = false;
};
