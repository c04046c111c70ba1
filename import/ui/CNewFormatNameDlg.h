#pragma once

#include "platform/ui/CDialog.h"

// Asks for the name a format is saved under; the storage refuses names that are no file name.
class CNewFormatNameDlg : public CDialog
{
public:
    static constexpr UINT TemplateId = 59;
    static constexpr int PromptId = 490;
    static constexpr int NameId = 45;

    explicit CNewFormatNameDlg(CWnd* parent = nullptr);

    const CString& GetName() const { return m_name; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_name;
};
