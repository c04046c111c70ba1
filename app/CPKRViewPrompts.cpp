/*
 * Runs the view's prompts and opens files outside the program: manuals and import logs go to the
 * desktop's default application, while notes, pinned edits and component projects get modal
 * dialogs. Work on component projects first commits open edits and checks that the project may be
 * changed. When a file can't be found, a message from the resource texts takes its place.
 */
#include "app/CPKRView.h"

#include "app/ViewMgr.h"
#include "document/CPKRDoc.h"
#include "document/ui/CProjectDoc.h"
#include "foundation/PrefValue.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "grids/ui/CCombineProjectsDlg.h"
#include "grids/ui/CNotesEditDlg.h"
#include "materials/ui/PinnedEditAlert.h"
#include "platform/core/Prompt.h"
#include "project/CComponent.h"

#include <QDesktopServices>
#include <QUrl>

#include <filesystem>

namespace
{
constexpr int LockedTextId = 4235;
constexpr int NoImportLogTextId = 4335;
constexpr int NoQuickStartTextId = 5162;
constexpr int NoManualTextId = 4239;

// Follows the link to the running executable. Joining an empty name adds a trailing separator, so
// /opt/app/program gives /opt/app/. An unreadable link gives an empty string.
CString ProgramFolder()
{
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? CString() : CString((exe.parent_path() / "").wstring().c_str());
}

bool OpenFile(const CString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromWCharArray(path.GetString())));
}
} // namespace

bool CPKRView::ConfirmPinnedEdit(int textId)
{
    PinnedEditAlert alert(textId, this);
    return alert.DoModal() == IDOK;
}

// The caller's note is replaced only on OK; on Cancel it stays as it was and the result is false.
bool CPKRView::EditNotes(CString& note, const CString& heading)
{
    CNotesEditDlg editor(note, heading, this);
    if (editor.DoModal() != IDOK)
        return false;
    note = editor.GetText();
    return true;
}

void CPKRView::ShowLockedMessage()
{
    AfxMessageBox(GetResourceText(LockedTextId), MB_OK);
}

void CPKRView::OpenComponentProjects(int mode)
{
    constexpr int NoComponentsTextId = 4145;
    CProjectDoc* document = GetProjectDoc();
    if (!document || !m_viewMgr)
        return;
    m_viewMgr->CommitEdits();
    // The components are the project's parts: a locked project keeps them.
    if (!m_viewMgr->CheckEditable())
        return;
    CPKRDoc& project = document->GetProject();
    // Only an update needs existing components; the other modes open the dialog for a project
    // without them.
    if (mode == CombineMode::Update && project.GetComponents().empty())
    {
        AfxMessageBox(GetResourceText(NoComponentsTextId), MB_OK | MB_ICONINFORMATION);
        m_viewMgr->RefreshCommandState();
        return;
    }
    CCombineProjectsDlg dialog(mode, project, document->GetPathName(), this);
    dialog.DoModal();
    // The columns are updated after Setup however the dialog was closed, since its result is not
    // looked at.
    if (mode == CombineMode::Setup)
        UpdateComponentColumns();
    m_viewMgr->RefreshCommandState();
}

void CPKRView::OnOpenGuide(bool quickStart)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(ProgramFolder().GetString()) / "Manual";
    std::vector<fs::path> candidates;
    if (quickStart)
        candidates = {folder / "QS.pdf"};
    else
        candidates = {folder / "manual.pdf", folder / "index.htm"};
    // The first file that exists wins, so manual.pdf is preferred and index.htm opens only when
    // the PDF is absent. The error code overload makes a path that can't be checked count as
    // missing instead of throwing.
    for (const auto& candidate : candidates)
    {
        std::error_code error;
        if (fs::exists(candidate, error))
        {
            OpenFile(CString(candidate.wstring().c_str()));
            return;
        }
    }
    AfxMessageBox(GetResourceText(quickStart ? NoQuickStartTextId : NoManualTextId), MB_OK);
    if (m_viewMgr)
        m_viewMgr->RefreshCommandState();
}

void CPKRView::OnViewImportLog(bool parts)
{
    // The folder and file name are joined without a separator, so the stored folder has to end
    // with one.
    const CString path =
        PrefValue::Text(PrefId::FolderAppDataPath) + (parts ? L"IMPLOG.TXT" : L"MATIMPLOG.TXT");
    std::error_code error;
    if (!path.IsEmpty() && std::filesystem::exists(std::filesystem::path(path.GetString()), error))
    {
        OpenFile(path);
        return;
    }
    AfxMessageBox(GetResourceText(NoImportLogTextId), MB_OK);
    if (m_viewMgr)
        m_viewMgr->RefreshCommandState();
}
