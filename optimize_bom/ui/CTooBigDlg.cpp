/*
 * Shows the skipped-parts warning and remembers the user's wish not to see it again. The template
 * supplies layout and fallback texts, which OnInitDialog replaces with resource texts. The check
 * box reaches m_dontShowAgain through DoDataExchange, and OnOK then writes the preference from
 * that member.
 */
#include "optimize_bom/ui/CTooBigDlg.h"

#include "document/ui/DialogTexts.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "platform/ui/CDataExchange.h"

#include <mutex>

namespace
{
constexpr int CaptionTextId = 5016;
constexpr int DontShowTextId = 5017;
constexpr int OkTextId = 4549;
constexpr int MessageTextId = 5018;

void RegisterTemplateOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { RegisterDialogTemplate(CTooBigDlg::TemplateId, CTooBigDlg::MakeTemplate()); });
}
} // namespace

CDialogTemplate CTooBigDlg::MakeTemplate()
{
    CDialogTemplate t;
    t.caption = L"Warning: Skipped Parts";
    t.cx = 210;
    t.cy = 122;
    t.fontName = L"MS Sans Serif";
    t.pointSize = 8;
    t.items = {
        dlg::DefPushButton(L"OK", IDOK, 153, 101, 50, 14),
        dlg::LText(L"", IDC_MESSAGE, 10, 17, 188, 49),
        dlg::Control(L"", IDC_STATIC, WC_STATIC, SS_ETCHEDHORZ, 7, 83, 196, 1),
        dlg::AutoCheckBox(L"Don't show this warning again", IDC_DONT_SHOW, 7, 89, 196, 10, WS_TABSTOP),
    };
    return t;
}

CTooBigDlg::CTooBigDlg() : CDialog((RegisterTemplateOnce(), TemplateId)) {}

BOOL CTooBigDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CString caption = GetResourceText(CaptionTextId);
    // An empty resource text leaves the template's own caption in place.
    if (!caption.IsEmpty())
        SetWindowText(caption);
    SetDlgItemTextFromResource(*this, IDC_DONT_SHOW, DontShowTextId);
    SetDlgItemTextFromResource(*this, IDOK, OkTextId);
    SetDlgItemTextFromResource(*this, IDC_MESSAGE, MessageTextId);
    return TRUE;
}

void CTooBigDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // DDX_Check works on an int, so the BOOL member passes through a local in both directions: it
    // sets the box on opening and is read back on OK.
    int dontShow = m_dontShowAgain ? 1 : 0;
    DDX_Check(pDX, IDC_DONT_SHOW, dontShow);
    m_dontShowAgain = dontShow != 0 ? TRUE : FALSE;
}

void CTooBigDlg::OnOK()
{
    // Must come first: the base OnOK runs the data exchange that brings m_dontShowAgain up to
    // date.
    CDialog::OnOK();
    if (m_dontShowAgain)
        if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
            prefs->SetBool(PrefId::AlertSkippedParts, false);
}
