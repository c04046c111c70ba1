#pragma once

#include "grids/ui/CUGRowMode.h"
#include "materials_edit/MayEditMaterials.h"
#include "materials_edit/ui/CNomSizesGDM.h"
#include "platform/ui/CDialog.h"

class CFont;
class IBandingPens;
class CPKRDoc;

// The Nominal Sizes dialog: the database's nominal sizes in a grid edited on copies, how nominal
// sizes show everywhere, and the default nominal width increment of dimensioned lumber. OK runs
// every change with the two settings as one undo step; Cancel drops them; Reset All puts the
// built-in sizes back at once.
class CNomSizesDlg : public CDialog
{
public:
    static constexpr UINT TemplateId = 39;
    static constexpr int FormatGroupId = 493;
    static constexpr int PureFractionId = 242;
    static constexpr int MixedFractionId = 243;
    static constexpr int MillimetreId = 24;
    static constexpr int GridId = 76;
    static constexpr int DeleteId = 328;
    static constexpr int ResetAllId = 310;
    static constexpr int IncrementLabelId = 494;
    static constexpr int IncrementId = 167;

    // Without a document no project is locked and no size is pinned. The pens follow the settings
    // the dialog stores.
    explicit CNomSizesDlg(CPKRDoc* doc, MayEditMaterials mayEdit = {}, CFont* gridFont = nullptr,
                          CWnd* parent = nullptr, IBandingPens* pens = nullptr);
    ~CNomSizesDlg() override;

    CNomSizesGDM& GetList() { return m_list; }
    CUGRowMode& GetGrid() { return m_grid; }
    const CNomSizesGDM::Queue& GetQueue() const { return m_queue; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnFormatClicked();
    void OnResetAll();
    void Reload();

    MayEditMaterials m_mayEdit;
    CFont* m_gridFont;
    IBandingPens* m_pens;
    int m_formatAtStart;
    CNomSizesGDM::Queue m_queue;
    CNomSizesGDM m_list;
    CUGRowMode m_grid;
};

// The main view's Nominal Sizes command: the dialog, modal; true when OK ran the changes.
bool EditNominalSizes(CPKRDoc* doc, const MayEditMaterials& mayEdit, CFont* gridFont = nullptr,
                      CWnd* parent = nullptr, IBandingPens* pens = nullptr);
