#pragma once

#include "platform/ui/CDialog.h"
#include "platform/ui/CGdiObject.h"

class CPKRView;

// Help, About Plankora: the program's version and where to get support. The small picture at the
// bottom left is the support staff's way into the support tools.
class CAboutDlg : public CDialog
{
public:
    static constexpr UINT TemplateId = 5;
    static constexpr int IDC_PICTURE = 32078;
    static constexpr int IDC_VERSION = 276;
    static constexpr int IDC_NOTICE = 441;
    static constexpr int IDC_SUPPORT = 521;
    static constexpr int IDC_SUPPORT_TOOLS = 519;

    // The support tools act on the main view; without one the picture does nothing.
    explicit CAboutDlg(CPKRView* view, CWnd* parent = nullptr);

    // The support line: empty when the build names neither a support page nor an address.
    static CString SupportText(const CString& page, const CString& address);

protected:
    BOOL OnInitDialog() override;

private:
    CPKRView* m_view;
    CFont m_noticeFont;
};
