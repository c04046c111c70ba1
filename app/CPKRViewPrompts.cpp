#include "app/CPKRView.h"

#include "app/QuickStartDlg.h"
#include "app/ViewMgr.h"
#include "document/CPKRDoc.h"
#include "document/ui/CProjectDoc.h"
#include "foundation/FileUtilities.h"
#include "foundation/PrefValue.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "grids/ui/CCombineProjectsDlg.h"
#include "grids/ui/CNotesEditDlg.h"
#include "help/HelpWindow.h"
#include "materials/ui/PinnedEditAlert.h"
#include "platform/core/Prompt.h"
#include "project/CComponent.h"
#include "shell/ViewType.h"

#include <QDesktopServices>
#include <QUrl>

#include <filesystem>

namespace
{
constexpr int LockedTextId = 4235;
constexpr int NoImportLogTextId = 4335;
constexpr int NoQuickStartTextId = 5162;
constexpr int NoManualTextId = 4239;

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
    if (mode == CombineMode::Update && project.GetComponents().empty())
    {
        AfxMessageBox(GetResourceText(NoComponentsTextId), MB_OK | MB_ICONINFORMATION);
        m_viewMgr->RefreshCommandState();
        return;
    }
    CCombineProjectsDlg dialog(mode, project, document->GetPathName(), this);
    dialog.DoModal();
    if (mode == CombineMode::Setup)
        UpdateComponentColumns();
    m_viewMgr->RefreshCommandState();
}

void CPKRView::OnOpenGuide(bool quickStart)
{
    namespace fs = std::filesystem;
    // The guides lie in the program's data folder, as installed and as built.
    const fs::path folder = fs::path(GetProgramDataFolder().GetString()) / "Manual";
    std::vector<fs::path> candidates;
    if (quickStart)
        candidates = {folder / "QS.pdf"};
    else
        candidates = {folder / "manual.pdf", folder / "index.htm"};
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

void CPKRView::ShowQuickStart()
{
    QuickStartDlg prompt(this);
    const INT_PTR answer = prompt.DoModal();
    if (m_viewMgr)
        m_viewMgr->RefreshCommandState();
    if (answer == IDOK)
        OnOpenGuide(true);
}

QString CPKRView::HelpPageOfTab(int tab)
{
    switch (tab)
    {
    case ViewType::Parts:
    case ViewType::OtherItems:
    case ViewType::Labor:
        return QStringLiteral("parts");
    case ViewType::Layouts:
        return QStringLiteral("layouts");
    case ViewType::BOM:
    case ViewType::Reports:
    case ViewType::Pricing:
        return QStringLiteral("bom");
    case ViewType::RawMaterials:
        return QStringLiteral("materials");
    default:
        return QStringLiteral("overview");
    }
}

void CPKRView::OnHelp(HelpRequest request)
{
    HelpWindow* help = HelpWindow::Instance();
    if (help == nullptr)
    {
        AfxMessageBox(GetResourceText(NoManualTextId), MB_OK);
        if (m_viewMgr)
            m_viewMgr->RefreshCommandState();
        return;
    }
    switch (request)
    {
    case HelpRequest::Contents:
        help->ShowContents();
        break;
    case HelpRequest::Index:
        help->ShowIndex();
        break;
    case HelpRequest::Page:
        help->ShowPage(HelpPageOfTab(GetMainTab()));
        break;
    }
}

void CPKRView::OnViewImportLog(bool parts)
{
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
