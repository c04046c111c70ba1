#pragma once

#include "materials/CVendor.h"
#include "materials_edit/MayEditMaterials.h"
#include "materials_edit/ui/WorkingCopiesGDM.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CommandBase;

// GDM: grid display manager. The Vendors dialog's one-column grid over copies of the database's
// vendors; every change becomes a vendor command in the dialog's queue, run only on OK.
class CVendorGDM : public WorkingCopiesGDM<CVendor>
{
public:
    static constexpr int NameField = 5;

    CVendorGDM(Queue& queue, MayEditMaterials mayEdit);

    // Told when the current row may have changed (the dialog enables its Delete button).
    void SetCurrentRowListener(std::function<void()> listener) { m_listener = std::move(listener); }

    // The name, or the name with " (n)" after it, that no other row shows (ignoring case).
    CString MakeUniqueVendorName(const CString& name, const CVendor* row) const;
    // The row markers in the grid's side heading.
    void ShowRowMarkers() { SetRowHeadings(true); }

    void DeleteCurrentRow() override;
    bool CanEditCell(int column, long row) override;
    bool CommitRowEdit() override;
    void AddNewRow(long index) override;
    uint64_t GetUpdateFlags() const override;
    void OnSelectionChanged(long first, long last) override;

private:
    std::function<void()> m_listener;
};
