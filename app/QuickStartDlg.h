#pragma once

#include "platform/ui/CDialog.h"
#include "platform/ui/CGdiObject.h"

// The prompt to read the Quick Start guide: OK reads it now, "Read Later" closes.
class QuickStartDlg : public CDialog
{
public:
    static constexpr UINT TemplateId = 32099;
    static constexpr int IDC_PICTURE = 32098;
    static constexpr int IDC_MESSAGE = 32331;
    static constexpr int MessagePointSize = 110; // tenths of a point
    static constexpr const wchar_t* MessageFace = L"Georgia";

    explicit QuickStartDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;

private:
    CFont m_messageFont;
};
