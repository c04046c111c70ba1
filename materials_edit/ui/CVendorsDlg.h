#pragma once

#include "grids/ui/CUGRowMode.h"
#include "materials_edit/MayEditMaterials.h"
#include "materials_edit/ui/CVendorGDM.h"
#include "platform/ui/CDialog.h"

#include <memory>
#include <vector>

class CFont;

// The Vendors dialog: the database's vendors in a one-column grid, edited on copies; OK runs
// every change as one undo step "Edit Vendors List", Cancel drops them.
class CVendorsDlg : public CDialog
{
public:
    static constexpr UINT TemplateId = 630;
    static constexpr int GridId = 609;
    static constexpr int DeleteId = 610;
    // The side heading that shows the row markers, in pixels.
    static constexpr int RowHeadingWidth = 30;

    explicit CVendorsDlg(MayEditMaterials mayEdit = {}, CFont* gridFont = nullptr, CWnd* parent = nullptr);
    ~CVendorsDlg() override;

    CVendorGDM& GetList() { return m_list; }
    CUGRowMode& GetGrid() { return m_grid; }
    const CVendorGDM::Queue& GetQueue() const { return m_queue; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void EnableDelete();

    MayEditMaterials m_mayEdit;
    CFont* m_gridFont;
    CVendorGDM::Queue m_queue;
    CVendorGDM m_list;
    CUGRowMode m_grid;
};

// The main view's Vendors command: the dialog, modal; true when OK ran the changes.
bool EditVendors(const MayEditMaterials& mayEdit, CFont* gridFont = nullptr, CWnd* parent = nullptr);
