/*
 * Runs the dialog that adds, removes, replaces and rereads the component projects combined with
 * the current one. It works on clones of the document's components, shown as rows of m_list, and
 * keeps three sets beside them: m_edited pairs each clone with its original, m_added holds
 * components read from files here, and m_removed holds originals whose clones were taken out. The
 * list and these sets must change together. OK passes the sets to one undoable command; until then
 * the document's set of components stays as it was. The mode decides between setup controls and
 * update controls.
 */
#include "grids/ui/CCombineProjectsDlg.h"

#include "commands/CmdHistory.h"
#include "document/CDocumentData.h"
#include "document/CPKRDoc.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "foundation/ui/FHAlert.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/DialogTemplate.h"

#include <algorithm>

namespace
{
namespace Text
{
constexpr int SetupTitle = 4150;
constexpr int UpdateTitle = 4152;
constexpr int SetupIntro = 4151;
constexpr int Add = 4133;
constexpr int Remove = 4148;
constexpr int FilesToUpdate = 4142;
constexpr int All = 4134;
constexpr int SelectedOnly = 4149;
constexpr int UpdateNow = 4153;
constexpr int Ok = 4549;
constexpr int Cancel = 4539;
constexpr int Help = 4543;
constexpr int DefaultId = 4139;
constexpr int Locked = 4144;
constexpr int Pinned = 234;
constexpr int PinnedChange = 236;
constexpr int PinnedRemove = 237;
constexpr int PinnedReload = 238;
constexpr int ProjectFiles = 4007;
} // namespace Text

constexpr int SeparatorId = -1;
constexpr const wchar_t* ProjectExtension = L"pkd";
// The grid kit's current-cell look that highlights without a focus rectangle.
constexpr int HighlightCurrentCell = 2;

// The reminders are the program's, not a dialog's: a ticked box holds until the program ends.
bool g_remindLocked = true;
bool g_warnPinned = true;

bool AnyPinned(const ComponentList& components)
{
    // An empty list has nothing pinned, so callers go on with an empty selection and their loops
    // simply do nothing.
    return std::any_of(components.begin(), components.end(),
                       [](const std::shared_ptr<CComponent>& c) { return c->HasPinnedParts(); });
}
} // namespace

CDialogTemplate CCombineProjectsDlg::MakeTemplate()
{
    // The controls of both modes are laid out over each other, for instance Add inside the area of
    // the group box. OnInitDialog shows one set, hides the other and replaces most of the texts
    // with resource strings.
    CDialogTemplate t;
    t.caption = L"Component Projects Setup";
    t.cx = 422;
    t.cy = 217;
    t.fontName = L"MS Sans Serif";
    t.pointSize = 8;
    t.items = {
        dlg::LText(L"Combine the following projects with the current one (listed in parentheses):", IntroId,
                   7, 7, 336, 8),
        dlg::LText(L"Combine Grid", GridId, 7, 23, 407, 124),
        dlg::GroupBox(L"Component Files to Update", GroupId, 7, 155, 163, 31),
        dlg::PushButton(L"Add...", AddId, 7, 165, 50, 14, WS_TABSTOP),
        dlg::AutoRadioButton(L"All", AllId, 21, 168, 42, 10, WS_GROUP | WS_TABSTOP),
        dlg::PushButton(L"Remove", RemoveId, 70, 165, 50, 14, WS_TABSTOP),
        dlg::AutoRadioButton(L"Selected Files Only", SelectedOnlyId, 72, 168, 92, 10),
        dlg::PushButton(L"Update Now", UpdateNowId, 185, 165, 69, 14, WS_TABSTOP),
        dlg::Control(L"", SeparatorId, WC_STATIC, SS_SUNKEN, 7, 189, 404, 1),
        dlg::PushButton(L"Help", HelpId, 7, 197, 50, 14, WS_TABSTOP),
        dlg::DefPushButton(L"OK", IDOK, 307, 197, 50, 14, WS_TABSTOP),
        dlg::PushButton(L"Cancel", IDCANCEL, 365, 197, 50, 14, WS_TABSTOP),
    };
    return t;
}

void CCombineProjectsDlg::ResetReminders()
{
    g_remindLocked = true;
    g_warnPinned = true;
}

CCombineProjectsDlg::CCombineProjectsDlg(int mode, CPKRDoc& doc, const CString& documentPath, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_doc(doc), m_documentPath(documentPath), m_list(mode, [&doc] {
          // The pinned state is brought up to date before the root is cloned for the list, so the
          // order of these two calls matters.
          const auto& parts = doc.GetMilledParts().GetParts();
          doc.GetRootComponent()->UpdatePinnedParts(parts);
          return doc.GetRootComponent()->Clone();
      }())
{
    m_nIDTemplate = TemplateId;
    // The dialog's own copy of the root, in setup mode also the grid's first row.
    m_currentProject = m_list.IsSetup() ? m_list.GetRow(0) : doc.GetRootComponent()->Clone();
    for (const auto& component : doc.GetComponents())
    {
        // Refreshed before cloning, because the later checks for pinned parts are made on the
        // copies and not on the document's components.
        component->UpdatePinnedParts(doc.GetMilledParts().GetParts());
        auto copy = component->Clone();
        // The pair lets RemoveFromWorkingSet find the document's component for a row, and lets the
        // command carry the copy's values back to it.
        m_edited.emplace_back(copy, component);
        m_list.AddComponentRow(copy);
    }
    m_list.SetBrowseHandler([this](long row) { ChangeComponentFile(row); });
    m_list.SetSelectionListener([this] { EnableRemove(); });
    m_list.SetEditorTextSetter([](CWnd* editor, const CString& text) { editor->SetWindowText(text); });
    ON_BN_CLICKED(AddId, [this] { OnAdd(); });
    ON_BN_CLICKED(RemoveId, [this] { OnRemove(); });
    ON_BN_CLICKED(UpdateNowId, [this] { OnUpdateNow(); });
}

CCombineProjectsDlg::~CCombineProjectsDlg()
{
    // The grid refers to m_list as its data source, so it has to let go before the members are
    // destroyed. A dialog that was never shown has no grid window and nothing to detach.
    if (m_grid.m_hWnd)
        m_grid.DetachDataSource();
    // Parts read for components that never reached the document go with them; their parts point
    // back at them, so they are let go of here.
    if (!m_committed)
        for (const auto& component : m_added)
            if (component->HoldsParts())
                component->Reset();
}

BOOL CCombineProjectsDlg::CreateForPrinting(CWnd* parent)
{
    // Makes the window without a modal loop, so the caller owns its lifetime and has to destroy
    // it.
    return CreateIndirect(GetTemplate(), parent);
}

BOOL CCombineProjectsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    RECT place{};
    // The static control in the template only marks the grid's area. Its rectangle is converted to
    // client coordinates, as a child window needs, and it is destroyed so that the grid can take
    // over its ID.
    if (CWnd* placeholder = GetDlgItem(GridId))
    {
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
        placeholder->DestroyWindow();
    }
    m_grid.CreateGrid(WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, this, GridId);
    m_grid.SetExtraNewRow(false);
    if (!m_list.IsSetup())
        m_grid.SetCurrentCellMode(HighlightCurrentCell);
    // The list is told the number the grid gave the ellipsis cell type before it is attached, so
    // its cells can use that type from the first drawing on.
    m_list.SetEllipsisCellType(m_grid.AddCellType(&m_ellipsis));
    m_grid.AttachDataSource(m_grid.AddDataSource(&m_list));
    m_list.SortByFirstColumn();

    const bool setup = m_list.IsSetup();
    SetWindowText(GetResourceText(setup ? Text::SetupTitle : Text::UpdateTitle));
    const struct
    {
        int id;
        int text;
        bool setupOnly;
    } controls[] = {
        {IntroId, Text::SetupIntro, true},
        {AddId, Text::Add, true},
        {RemoveId, Text::Remove, true},
        {GroupId, Text::FilesToUpdate, false},
        {AllId, Text::All, false},
        {SelectedOnlyId, Text::SelectedOnly, false},
        {UpdateNowId, Text::UpdateNow, false},
    };
    for (const auto& control : controls)
        if (CWnd* window = GetDlgItem(control.id))
        {
            window->SetWindowText(GetResourceText(control.text));
            // A control is visible when its flag equals the mode: in update mode, false equals
            // false shows Update Now, while Add, marked true, is hidden.
            window->ShowWindow(control.setupOnly == setup ? SW_SHOW : SW_HIDE);
        }
    if (!setup)
        CheckRadioButton(AllId, SelectedOnlyId, AllId);
    SetDlgItemText(IDOK, GetResourceText(Text::Ok));
    SetDlgItemText(IDCANCEL, GetResourceText(Text::Cancel));
    SetDlgItemText(HelpId, GetResourceText(Text::Help));
    m_grid.ApplyColumnSizing();
    Redraw();
    EnableRemove();
    if (CWnd* ok = GetDlgItem(IDOK))
        GotoDlgCtrl(ok);
    // FALSE tells the dialog manager that the focus is already set, here to OK; TRUE would let it
    // choose the control itself.
    return FALSE;
}

void CCombineProjectsDlg::Redraw()
{
    // The row count comes first, so that the redraw covers rows just added and none that are gone.
    m_list.RefreshRowCount();
    m_grid.RedrawAll();
}

void CCombineProjectsDlg::EnableRemove()
{
    if (!m_list.IsSetup())
        return;
    const auto selected = m_list.GetSelectedComponents();
    // The current project's row cannot be removed, so a selection of that row alone leaves the
    // button disabled. With other rows selected beside it the button works, and OnRemove passes
    // over the project's row.
    const bool any =
        std::any_of(selected.begin(), selected.end(), [this](const std::shared_ptr<CComponent>& c) {
            return !m_list.IsCurrentProjectRow(c.get());
        });
    if (CWnd* remove = GetDlgItem(RemoveId))
        remove->EnableWindow(any ? TRUE : FALSE);
}

// True means that the user ticked the box against further reminders; the caller then clears its
// own flag, so the two kinds are silenced separately.
bool CCombineProjectsDlg::ShowReminder(const CString& message)
{
    FHAlert alert(message, this);
    alert.DoModal();
    return alert.GetDontRemind();
}

void CCombineProjectsDlg::ShowReminders(const CComponent& component)
{
    RemindLocked(component);
    WarnPinned(component);
}

void CCombineProjectsDlg::RemindLocked(const CComponent& component)
{
    // A lock state of 0 gives no reminder.
    if (component.GetSourceLockState() == 0 || !g_remindLocked)
        return;
    CString message;
    message.FormatMessage(GetResourceText(Text::Locked), static_cast<LPCTSTR>(component.GetFileName()));
    if (ShowReminder(message))
        g_remindLocked = false;
}

void CCombineProjectsDlg::WarnPinned(const CComponent& component)
{
    if (!component.SourceHasPinnedDiagrams() || !g_warnPinned)
        return;
    CString message;
    message.FormatMessage(GetResourceText(Text::Pinned), static_cast<LPCTSTR>(component.GetFileName()));
    if (ShowReminder(message))
        g_warnPinned = false;
}

bool CCombineProjectsDlg::BrowseForProject(CString& path, CString& fileName)
{
    const CString filter = GetResourceText(Text::ProjectFiles) + L"|*." + ProjectExtension + L"||";
    CFileDialog dialog(TRUE, ProjectExtension, fileName,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST, filter, this);
    if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
        dialog.m_ofn.lpstrInitialDir = path.IsEmpty() ? prefs->GetString(PrefId::FolderComponents) : path;
    if (dialog.DoModal() != IDOK)
        return false;
    const CString chosen = dialog.GetPathName();
    if (RefuseOwnFile(chosen, m_documentPath))
        return false;
    // The caller's path and name are written only after a file is chosen and accepted, so
    // cancelling or choosing the document's own file leaves both untouched.
    path = chosen;
    fileName = dialog.GetFileName();
    return true;
}

bool CCombineProjectsDlg::ReadComponent(const std::shared_ptr<CComponent>& component)
{
    // Loads the project file at the component's path into the component, using the document's
    // services. After false the callers drop the component without adding it.
    CDocumentData data(component, m_doc.GetServices());
    return component->LoadFromProject(data);
}

void CCombineProjectsDlg::AssignComponentId(CComponent& component)
{
    if (component.GetComponentId().IsEmpty())
    {
        CString id;
        // The number is the component's place counted with the current project, which has a row
        // only in setup mode. With two other components listed, setup has 3 rows and gives 3, and
        // update has 2 rows and gives 2 + 1 = 3. The count is right only while the component is
        // not yet in the list.
        id.Format(L"%s%d", static_cast<LPCTSTR>(GetResourceText(Text::DefaultId)),
                  static_cast<int>(m_list.GetRowCount()) + (m_list.IsSetup() ? 0 : 1));
        component.SetComponentId(id);
    }
    // IDs read from a file pass through here too, since two projects may bring the same one.
    component.SetComponentId(m_list.MakeUniqueComponentId(&component, component.GetComponentId()));
}

void CCombineProjectsDlg::AddToWorkingSet(const std::shared_ptr<CComponent>& component)
{
    m_added.push_back(component);
    m_list.AddComponentRow(component);
}

void CCombineProjectsDlg::RemoveFromWorkingSet(const std::shared_ptr<CComponent>& component)
{
    if (m_list.IsCurrentProjectRow(component.get()))
        return;
    const auto added = std::find(m_added.begin(), m_added.end(), component);
    // A component added in this dialog is unknown to the document, so it is simply forgotten,
    // after its parts are released because they point back at it.
    if (added != m_added.end())
    {
        if (component->HoldsParts())
            component->Reset();
        m_added.erase(added);
        return;
    }
    const auto edited = std::find_if(m_edited.begin(), m_edited.end(),
                                     [&](const auto& entry) { return entry.first == component; });
    if (edited != m_edited.end())
    {
        // The clone is dropped, but the document's original is remembered so that the command can
        // take it out on OK.
        m_removed.push_back(edited->second);
        m_edited.erase(edited);
    }
}

void CCombineProjectsDlg::OnAdd()
{
    CString path;
    CString fileName;
    if (!BrowseForProject(path, fileName))
        return;
    auto component = std::make_shared<CComponent>();
    component->SetFilePath(path);
    component->SetFileName(fileName);
    if (!ReadComponent(component))
        return;
    ShowReminders(*component);
    // The ID is settled after reading, as the file may supply one, and before the row is added, as
    // the default number depends on the row count.
    AssignComponentId(*component);
    AddToWorkingSet(component);
    Redraw();
}

void CCombineProjectsDlg::OnRemove()
{
    m_list.DiscardPendingEdit();
    ComponentList selected;
    for (const auto& component : m_list.GetSelectedComponents())
        if (!m_list.IsCurrentProjectRow(component.get()))
            selected.push_back(component);
    // One pinned component among the selected refuses the whole removal, so a selection is never
    // half removed.
    if (AnyPinned(selected))
    {
        AfxMessageBox(GetResourceText(Text::PinnedRemove), MB_OK | MB_ICONINFORMATION);
        return;
    }
    for (const auto& component : selected)
    {
        m_list.RemoveComponent(component);
        RemoveFromWorkingSet(component);
    }
    m_grid.ClearSelections();
    Redraw();
    EnableRemove();
}

void CCombineProjectsDlg::ChangeComponentFile(long row)
{
    if (row < 0 || row >= m_list.GetRowCount())
        return;
    // This is a shared pointer held by value, so the old component outlives its removal from the
    // list below.
    const auto old = m_list.GetRow(row);
    if (m_list.IsCurrentProjectRow(old.get()))
        return;
    if (old->HasPinnedParts())
    {
        AfxMessageBox(GetResourceText(Text::PinnedChange), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The dialog opens with the present file as its starting point.
    CString path = old->GetFilePath();
    CString fileName = old->GetFileName();
    if (!BrowseForProject(path, fileName))
        return;
    auto component = std::make_shared<CComponent>();
    component->SetFilePath(path);
    component->SetFileName(fileName);
    // The new file is read before the old component is touched, so a cancelled choice or a failed
    // read leaves the row in place.
    if (!ReadComponent(component))
        return;
    ShowReminders(*component);
    m_list.DiscardPendingEdit();
    m_list.RemoveComponent(old);
    RemoveFromWorkingSet(old);
    // The old component has left the list by now, so its ID is free for the new one and its row is
    // not counted in a default ID.
    AssignComponentId(*component);
    AddToWorkingSet(component);
    Redraw();
}

void CCombineProjectsDlg::OnUpdateNow()
{
    m_list.DiscardPendingEdit();
    const bool all = IsDlgButtonChecked(SelectedOnlyId) != BST_CHECKED;
    // The components are copied into a list of their own, since the loop below removes rows from
    // the one they come from.
    const ComponentList chosen = all ? m_list.GetListed() : m_list.GetSelectedComponents();
    if (AnyPinned(chosen))
    {
        AfxMessageBox(GetResourceText(Text::PinnedReload), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // All chosen components leave before the first is read again. Otherwise an ID coming back from
    // a file could clash with the one its own old row still holds.
    for (const auto& component : chosen)
    {
        m_list.RemoveComponent(component);
        RemoveFromWorkingSet(component);
    }
    m_grid.ClearSelections();
    for (const auto& component : chosen)
    {
        // The copy keeps the quantity; ID and project name come from the file again.
        auto reread = component->Clone();
        if (!ReadComponent(reread))
            continue;
        ShowReminders(*reread);
        AssignComponentId(*reread);
        AddToWorkingSet(reread);
    }
    Redraw();
    m_list.SortByFirstColumn();
    // An empty list has no cell to go to.
    if (m_list.GetRowCount() > 0)
        m_grid.GotoCell(0, 0);
    m_grid.FocusGrid();
}

void CCombineProjectsDlg::OnOK()
{
    // A cell still being edited is written to its component first, so that the command includes
    // it.
    m_list.CommitPendingEdit();
    CDialog::OnOK();
    EnableWindow(FALSE);
    // From here on the added components belong to the command, and the destructor must not release
    // their parts.
    m_committed = true;
    GetCmdHistory().Execute(
        std::make_shared<CComponentEdit>(m_edited, m_removed, m_added, m_currentProject, m_doc));
}

void CCombineProjectsDlg::OnCancel()
{
    // The open cell edit is dropped with the rest. m_committed stays false, so the destructor
    // releases the parts of the components added here.
    m_list.DiscardPendingEdit();
    CDialog::OnCancel();
}
