/*
 * Shows a prepared summary and asks for consent; the import itself is not touched here.
 * ConfirmPendingMaterialsImport runs the dialog and turns its result into a bool, while View
 * Details hands the log file to m_open, by default the desktop's own program for it.
 */
#include "import/ui/ImportConfirmDlg.h"

#include "foundation/ResourceText.h"
#include "platform/core/Prompt.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WinTypes.h"

#include <QDesktopServices>
#include <QUrl>

#include <filesystem>

namespace
{
constexpr int NoLogText = 4335;

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.caption = L"Pending Raw Materials Import";
    t.cx = 300;
    t.cy = 150;
    t.items = {
        dlg::LText(L"", ImportConfirmDlg::SummaryId, 7, 7, 286, 92),
        dlg::LText(L"This action cannot be undone. Click OK to confirm.", ImportConfirmDlg::WarningId, 7, 106,
                   286, 10),
        dlg::PushButton(L"View Details...", ImportConfirmDlg::DetailsId, 7, 129, 70, 14),
        dlg::PushButton(L"OK", IDOK, 187, 129, 50, 14),
        dlg::DefPushButton(L"Cancel", IDCANCEL, 243, 129, 50, 14),
    };
    return t;
}

bool OpenWithDesktop(const CString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromWCharArray(path.GetString())));
}
} // namespace

ImportConfirmDlg::ImportConfirmDlg(const CString& summary, const CString& logPath, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_summary(summary), m_logPath(logPath), m_open(OpenWithDesktop)
{
    m_nIDTemplate = TemplateId;
    MapControl(BN_CLICKED, DetailsId, [this] { OnViewDetails(); });
}

BOOL ImportConfirmDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(SummaryId, m_summary);
    // Focus goes to Cancel so that Space, too, lands on the harmless choice. Returning FALSE below
    // tells the dialog that the focus is already set; TRUE would move it to the first tab stop.
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->SetFocus();
    return FALSE;
}

void ImportConfirmDlg::OnViewDetails()
{
    std::error_code error;
    const std::filesystem::path path(std::wstring(m_logPath.GetString()));
    // The error_code overload reports a path that cannot be examined as no regular file instead of
    // throwing, so an empty, missing or unreadable path ends in the same message.
    if (m_logPath.IsEmpty() || !std::filesystem::is_regular_file(path, error))
    {
        AfxMessageBox(GetResourceText(NoLogText), MB_OK);
        return;
    }
    m_open(m_logPath);
}

bool ConfirmPendingMaterialsImport(const CString& summary, const CString& logPath, CWnd* parent)
{
    ImportConfirmDlg dialog(summary, logPath, parent);
    // Any result other than IDOK counts as a refusal.
    return dialog.DoModal() == IDOK;
}
