/*
 * Builds the About box from a template made in memory and fills in its texts when it opens. The
 * labels start empty in MakeTemplate, and OnInitDialog sets them from the text resources and the
 * build's settings. The button at the bottom left opens the support tools for the view given to
 * the constructor.
 */
#include "app/CAboutDlg.h"

#include "app/CSupportTools.h"
#include "foundation/ResourceText.h"
#include "platform/ui/DialogTemplate.h"

namespace
{
constexpr int TitleTextId = 4971;
constexpr int VersionWordTextId = 4996;
constexpr int SupportToolsTextId = 5033;
constexpr int SupportTextId = 3017;
constexpr int NoticeHeight = 12;

// The program's version, a setting of the build.
constexpr const wchar_t* ProgramVersion = PK_PROGRAM_VERSION;
// Where to get support, settings of the build.
constexpr const wchar_t* SupportPage = PK_SUPPORT_PAGE;
constexpr const wchar_t* SupportAddress = PK_SUPPORT_ADDRESS;

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 322;
    t.cy = 201;
    t.fontName = L"MS Sans Serif";
    t.items = {
        dlg::CText(L"Plankora", CAboutDlg::IDC_PICTURE, 7, 7, 100, 60),
        dlg::LText(L"", CAboutDlg::IDC_VERSION, 117, 12, 198, 10),
        dlg::LText(L"", CAboutDlg::IDC_SUPPORT, 117, 32, 198, 40),
        dlg::Control(L"", IDC_STATIC, WC_STATIC, SS_ETCHEDHORZ, 7, 160, 308, 2),
        dlg::PushButton(L"", CAboutDlg::IDC_SUPPORT_TOOLS, 7, 176, 70, 14),
        dlg::LText(L"", CAboutDlg::IDC_NOTICE, 117, 170, 140, 24),
        dlg::DefPushButton(L"OK", IDOK, 265, 180, 50, 14, WS_GROUP),
    };
    return t;
}
} // namespace

CAboutDlg::CAboutDlg(CPKRView* view, CWnd* parent) : CDialog(MakeTemplate(), parent), m_view(view)
{
    m_nIDTemplate = TemplateId;
    ON_BN_CLICKED(IDC_SUPPORT_TOOLS, [this] {
        if (m_view == nullptr)
            return;
        // The tools run as a modal dialog on top of this one, so the About box is still there when
        // they close.
        CSupportTools tools(m_view, this);
        tools.DoModal();
    });
}

CString CAboutDlg::SupportText(const CString& page, const CString& address)
{
    if (page.IsEmpty() && address.IsEmpty())
        return CString();
    // One setting is enough to show the line; the placeholder of an empty one is replaced by
    // nothing.
    CString text = GetResourceText(SupportTextId);
    text.Replace(L"%1", page);
    text.Replace(L"%2", address);
    return text;
}

BOOL CAboutDlg::OnInitDialog()
{
    // The base class goes first, so that its own set-up is done before the texts are filled in.
    CDialog::OnInitDialog();
    SetWindowText(GetResourceText(TitleTextId));
    SetDlgItemText(IDC_VERSION, GetResourceText(VersionWordTextId) + L" " + ProgramVersion);
    SetDlgItemText(IDC_SUPPORT_TOOLS, GetResourceText(SupportToolsTextId));
    SetDlgItemText(IDC_SUPPORT, SupportText(SupportPage, SupportAddress));
    // If the font cannot be made, the notice keeps the dialog's own font.
    if (m_noticeFont.CreateFont(NoticeHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                L"Arial"))
        if (CWnd* notice = GetDlgItem(IDC_NOTICE))
            notice->SetFont(&m_noticeFont);
    return TRUE;
}
