/*
 * Asks the user questions and runs dialogs for the view manager: settings, file names, messages,
 * notes and the unpinning of diagrams. Methods that open a settings sheet commit pending edits
 * first, and several refresh the command state once their dialog has closed, because the answer
 * may have changed what is allowed. Refusing or cancelling is returned as false or as an empty
 * string, and the caller has to stop there.
 */
#include "app/MaterialsFolderHost.h"
#include "app/ViewMgr.h"
#include "shell/IView.h"

#include "commands/CmdHistory.h"
#include "commands/IDoc.h"
#include "diagrams/UnpinDiagramsWithPartCmd.h"
#include "document/CPKRDoc.h"
#include "document/ui/CProjSettingsSheet.h"
#include "export/DelimitedText.h"
#include "export/ui/DeviceExportCmd.h"
#include "foundation/PrefValue.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "grids/CPartrixGDM.h"
#include "import/ui/ImportConfirmDlg.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWinApp.h"
#include "preferences/ui/CUserPrefsPropSheet.h"

#include <algorithm>

namespace
{
constexpr int CloseProjectTextId = 326;
constexpr int OwnFileTextId = 4137;
constexpr int OpenTitleId = 4256;
constexpr int SaveTitleId = 4257;
constexpr int CsvFilterId = 4006;
constexpr int TextFilterId = 4008;
constexpr int AllFilterId = 4005;
constexpr int DeviceFilterId = 502;

CPKRDoc* AsProject(IDoc* doc)
{
    return dynamic_cast<CPKRDoc*>(doc);
}
} // namespace

std::shared_ptr<CommandBase> ViewMgr::MakeUnpinCommand(const std::vector<CMilledPart*>& parts)
{
    return std::make_shared<UnpinDiagramsWithPartCmd>(parts);
}

// The materials synchronisation's host.
void ViewMgr::ExportForMobile()
{
    DeviceExportCmd(this).Execute();
}

void ViewMgr::NewProject()
{
    if (CWinApp* app = AfxGetApp())
        app->OnFileNew();
}

void ViewMgr::EditProjectSettings(int firstPage)
{
    // A value still being typed in a grid is committed before the sheet gets the project.
    CommitEdits();
    CPKRDoc* project = AsProject(m_doc);
    if (project == nullptr)
        return;
    CProjSettingsSheet sheet(*project, static_cast<UINT>(firstPage), m_view->GetViewWnd());
    sheet.DoModal();
    RefreshCommandState();
}

bool ViewMgr::CheckEditable()
{
    if (!IsProjectLocked())
        return true;
    m_view->ShowLockedMessage();
    return false;
}

CString ViewMgr::AskImportFileName()
{
    CString path;
    if (!AskFileName(false, 0, PrefId::FolderImport, path))
        return CString();
    return path;
}

bool ViewMgr::HasProjectContent()
{
    CPKRDoc* project = AsProject(m_doc);
    // A project with a path counts as content even when unchanged, and one without a path counts
    // once it is modified. Only an untouched, unnamed project is empty.
    return !GetProjectPath().IsEmpty() || (project != nullptr && project->IsModified());
}

bool ViewMgr::CloseProjectFirst()
{
    if (AfxMessageBox(GetResourceText(CloseProjectTextId), MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
    {
        RefreshCommandState();
        return false;
    }
    NewProject();
    // NewProject returns nothing, so success is judged by its effect: if the project still has
    // content, it was not closed.
    return !HasProjectContent();
}

void ViewMgr::ShowMessage(const CString& text, const CString& caption, UINT style)
{
    PromptRequest request;
    request.text = text;
    request.caption = caption;
    request.type = style;
    // Without a provider the message is dropped silently, but the command state is still
    // refreshed.
    if (IPromptProvider* provider = GetPromptProvider())
        provider->MessageBox(request);
    RefreshCommandState();
}

int ViewMgr::ShowResourceMessage(int textId, UINT style)
{
    const int answer = AfxMessageBox(GetResourceText(textId), style);
    RefreshCommandState();
    return answer;
}

bool ViewMgr::AskFileName(bool save, int type, int folderPrefId, CString& path)
{
    CString filter;
    CString extension;
    // Filters are pairs of label and pattern, each closed by a bar. This pair ends in one bar and
    // the branches below add another, which gives the double bar that ends the list.
    const CString all = GetResourceText(AllFilterId) + L"|*.*|";
    if (type == 2)
    {
        filter = GetResourceText(DeviceFilterId) + L"|*.ipkd|" + all + L"|";
        extension = L"ipkd";
    }
    else
    {
        filter = GetResourceText(CsvFilterId) + L"|*.csv|" + GetResourceText(TextFilterId) + L"|*.txt|" +
                 all + L"|";
        // Type 1 prefers text files. Its extension here must agree with the filter index 2 set
        // below, which counts from one and points at the second pair of this list.
        extension = type == 1 ? L"txt" : L"csv";
    }
    const DWORD flags = save ? (OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT)
                             : (OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    CFileDialog dialog(save ? FALSE : TRUE, extension, path, flags, filter, m_view->GetViewWnd());
    const CString title = GetResourceText(save ? SaveTitleId : OpenTitleId);
    // The dialog structure keeps bare pointers to the title and the folder, so both strings must
    // live until DoModal has returned.
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.nFilterIndex = type == 1 ? 2 : 1;
    const CString folder = PrefValue::Text(folderPrefId);
    if (!folder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
    {
        RefreshCommandState();
        return false;
    }
    const CString chosen = dialog.GetPathName();
    // The open project's own file is refused for reading and for writing, and the caller's path
    // keeps its old value.
    if (IsOpenProjectFile(chosen, GetProjectPath()))
    {
        AfxMessageBox(GetResourceText(OwnFileTextId), MB_OK);
        return false;
    }
    path = chosen;
    RefreshCommandState();
    return true;
}

bool ViewMgr::ConfirmImport(const CString& summary)
{
    return ConfirmPendingMaterialsImport(
        summary, PrefValue::Text(PrefId::FolderAppDataPath) + L"MATIMPLOG.TXT", m_view->GetViewWnd());
}

bool ViewMgr::EditNotes(CString& note, const CString& heading)
{
    return m_view->EditNotes(note, heading);
}

bool ViewMgr::ConfirmUnpinPartDiagrams(int textId, const std::vector<CMilledPart*>& parts)
{
    if (!m_view->ConfirmPinnedEdit(textId))
        return false;
    // The unpinning runs as a command through the history, and only after the user has agreed.
    GetCmdHistory().Execute(MakeUnpinCommand(parts));
    return true;
}

bool ViewMgr::PromptUnpinPart(int messageId, CMilledPart& part)
{
    return ConfirmUnpinPartDiagrams(messageId, {&part});
}

bool ViewMgr::EditNote(CString& text, const CString& heading)
{
    const bool edited = EditNotes(text, heading);
    RefreshCommandState();
    return edited;
}

bool ViewMgr::ConfirmPinnedEdit(int textId)
{
    return m_view->ConfirmPinnedEdit(textId);
}

bool ViewMgr::CheckPinnedEdit(int textId)
{
    // The parts being edited are the parts list's selection.
    std::vector<CPartEx*> selected;
    // The selection holds CMilledPart pointers, while the manager takes CPartEx pointers, so they
    // are converted one by one. Without a parts list the selection is empty.
    if (CPartrixGDM* parts = GetPartsGDM())
        for (CMilledPart* part : parts->GetSelectedRows())
            selected.push_back(part);
    return UnpinIfPinned(textId, selected);
}

bool ViewMgr::UnpinIfPinned(int textId, const std::vector<CPartEx*>& parts)
{
    // While the edit flag is set, the manager is asked about the parts it already holds, and the
    // list passed in is not used or stored.
    if (m_partEditMgr.IsEditFlagSet())
        return m_partEditMgr.UnpinIfPinned(textId);
    // The manager lets go of the parts after the question: the command that follows may delete them.
    m_partEditMgr.SetParts(parts);
    const bool agreed = m_partEditMgr.UnpinIfPinned(textId);
    m_partEditMgr.SetParts({});
    return agreed;
}

bool ViewMgr::RunIfEditable(const std::function<bool()>& action)
{
    if (!CheckEditable())
        return false;
    // Calling an empty std::function would throw, so a missing action counts as not done.
    return action ? action() : false;
}

bool ViewMgr::EditPreferences(int firstPage)
{
    CommitEdits();
    MaterialsFolderHost host(dynamic_cast<CPKRDoc*>(m_doc));
    // A negative page becomes 0 before the cast; -1 would otherwise turn into a huge unsigned page
    // number. The sheet keeps a pointer to the host, which is declared first and so outlives it.
    CUserPrefsPropSheet sheet(static_cast<UINT>(std::max(firstPage, 0)), AfxGetMainWnd(), &host);
    return sheet.DoModal() == IDOK;
}
