#pragma once

#include "platform/ui/CDialog.h"

// The skipped-parts warning after an optimization run that could not place every part, with the
// choice not to be warned again.
class CTooBigDlg : public CDialog
{
public:
    static constexpr UINT TemplateId = 32;
    static constexpr int IDC_MESSAGE = 336;
    static constexpr int IDC_DONT_SHOW = 337;

    CTooBigDlg();

    static CDialogTemplate MakeTemplate();

    BOOL m_dontShowAgain = FALSE;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
