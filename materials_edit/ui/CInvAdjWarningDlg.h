#pragma once

#include "materials_edit/InvAdjWarning.h"
#include "platform/ui/CDialog.h"

// InvAdj: inventory adjustment. Shows the one stock item an adjustment is about to add to the
// database (OK or Cancel), or that lacks inventory (OK only).
class CInvAdjWarningDlg : public CDialog
{
public:
    static constexpr UINT TemplateId = 49;
    static constexpr int MessageId = 32109;
    static constexpr int ClosingId = 32125;
    // The value controls, in the order of the warning's fields.
    static constexpr int MaterialTypeId = 364;
    static constexpr int MaterialNameId = 365;
    static constexpr int ThicknessId = 366;
    static constexpr int WidthId = 367;
    static constexpr int LengthId = 368;
    static constexpr int TBTrimId = 370;
    static constexpr int LRTrimId = 371;
    static constexpr int UnitsId = 153;
    static constexpr int NominalThicknessId = 372;
    static constexpr int NominalWidthId = 373;
    static constexpr int BinId = 374;
    static constexpr int VendorId = 375;
    static constexpr int MarkupId = 376;
    static constexpr int Tax1Id = 377;
    static constexpr int Tax2Id = 378;
    static constexpr int NominalThicknessLabelId = 32118;
    static constexpr int NominalWidthLabelId = 32119;
    static constexpr int TBTrimLabelId = 32115;
    static constexpr int LRTrimLabelId = 32116;

    explicit CInvAdjWarningDlg(InvAdjWarning warning, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;

private:
    void Hide(int id);

    InvAdjWarning m_warning;
};

// The warning as a modal dialog; false when the person pressed Cancel.
bool ShowInvAdjWarning(const InvAdjWarning& warning, CWnd* parent = nullptr);
