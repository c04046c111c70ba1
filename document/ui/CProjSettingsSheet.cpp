/*
 * Assembles the settings pages into one modal sheet and turns its outcome into undo history. The
 * constructor copies the project's settings, and the pages edit that copy. On OK the copy is
 * executed as a command, inside a scope that a page may already have opened through
 * BeginEditScope. On Cancel, or for a locked project, the scope is closed and whatever it recorded
 * is undone.
 */
#include "document/ui/CProjSettingsSheet.h"

#include "commands/CmdHistory.h"
#include "commands/CommandExecutionScope.h"
#include "document/CPKRDoc.h"
#include "document/ProjSettingsEditCmd.h"
#include "document/ui/CProjNotesPg.h"
#include "document/ui/CProjSettingsGenPg.h"
#include "foundation/ResourceText.h"
#include "platform/core/Prompt.h"

namespace
{
// In the order of PageIndex, which is used as the subscript: NotesPage is 2 and so takes 4857.
constexpr std::array<int, CProjSettingsSheet::PageCount> PageTitleIds = {4851, 4870, 4857, 4858, 41, 5203};
constexpr int CancelTextId = 4539;
constexpr int OkTextId = 4549;
constexpr int HelpTextId = 4543;

// A static inside a function is created at the first call, so a page can be registered during
// static initialisation in another source file without depending on the order.
std::array<CProjSettingsSheet::PageFactory, CProjSettingsSheet::PageCount>& PageFactories()
{
    static std::array<CProjSettingsSheet::PageFactory, CProjSettingsSheet::PageCount> factories;
    return factories;
}

CProjSettingsSheet::OptionsCommandFactory& OptionsFactory()
{
    static CProjSettingsSheet::OptionsCommandFactory factory;
    return factory;
}
} // namespace

namespace
{
// In dialog units.
constexpr short PageWidth = 283;
constexpr short PageHeight = 223;
constexpr int PageFontPoints = 8;
} // namespace

CDialogTemplate CProjSettingsSheet::PageTemplate(const wchar_t* caption)
{
    CDialogTemplate t = dlg::PropertyPage(PageWidth, PageHeight, caption);
    t.fontName = L"MS Sans Serif";
    t.pointSize = PageFontPoints;
    return t;
}

// A second registration replaces the first, and sheets that are already built do not change. An
// index outside the array makes at() throw. Factories for the General and Notes places go unused,
// since the constructor fills those two itself.
void CProjSettingsSheet::RegisterPage(PageIndex index, PageFactory factory)
{
    PageFactories().at(static_cast<size_t>(index)) = std::move(factory);
}

void CProjSettingsSheet::SetOptionsCommandFactory(OptionsCommandFactory factory)
{
    OptionsFactory() = std::move(factory);
}

CProjSettingsSheet::CProjSettingsSheet(CPKRDoc& doc, UINT firstPage, CWnd* pParentWnd)
    : CPropertySheet(L"", pParentWnd, firstPage), m_doc(doc), m_componentId(doc.GetProjectComponentId())
{
    // Must come before the pages are made, as the Notes page reads GetSettings() in its
    // constructor.
    m_settings = doc.GetProjSettings();
    m_pages[GeneralPage] = std::make_unique<CProjSettingsGenPg>(doc, *this);
    m_pages[NotesPage] = std::make_unique<CProjNotesPg>(doc, *this);
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (!m_pages[i] && PageFactories()[i])
            m_pages[i] = PageFactories()[i](doc, *this);
    // The first page is named by its place; places without a page take no tab.
    m_psh.nStartPage = 0;
    // GetPageCount() gives the number of tabs added so far, which is the tab index of the page
    // about to be added. If only SubAssembliesPage is missing and firstPage is NotesPage (2), one
    // tab exists by then and the sheet starts at tab 1. A firstPage without a page leaves the
    // start at 0.
    for (size_t i = 0; i < m_pages.size(); ++i)
    {
        if (!m_pages[i])
            continue;
        if (i == firstPage)
            m_psh.nStartPage = static_cast<UINT>(GetPageCount());
        // The page header stores only a pointer to its title, so the string is kept in m_titles
        // and not in a local.
        m_titles[i] = GetResourceText(PageTitleIds[i]);
        m_pages[i]->m_psp.dwFlags |= PSP_USETITLE;
        m_pages[i]->m_psp.pszTitle = m_titles[i];
        AddPage(m_pages[i].get());
    }
    if (doc.IsLocked())
    {
        m_readOnly = true;
        AfxMessageBox(GetResourceText(LockedWarningTextId), MB_OK | MB_ICONINFORMATION);
    }
}

CProjSettingsSheet::~CProjSettingsSheet()
{
    // The pages go before the sheet's window is gone for good.
    for (auto& page : m_pages)
        if (page)
            RemovePage(page.get());
}

BOOL CProjSettingsSheet::OnInitDialog()
{
    // The buttons exist only once the base class has created the sheet's controls, so the texts
    // are set afterwards.
    const BOOL result = CPropertySheet::OnInitDialog();
    SetWindowText(GetResourceText(CaptionTextId));
    HideApplyButton();
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->SetWindowText(GetResourceText(CancelTextId));
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->SetWindowText(GetResourceText(OkTextId));
    if (CWnd* help = GetDlgItem(IDHELP))
        help->SetWindowText(GetResourceText(HelpTextId));
    return result;
}

void CProjSettingsSheet::BeginEditScope()
{
    if (m_scope)
        return;
    // Has to be noted before the scope opens, or an entry made by the scope could be mistaken for
    // an earlier one. An empty history gives null.
    const auto& entries = GetCmdHistory().GetEntries();
    m_newestBeforeScope = entries.empty() ? nullptr : entries.back().get();
    m_scope = GetCmdHistory().BeginUndoableScope(GetResourceText(ProjSettingsEditCmd::DescriptionId));
}

INT_PTR CProjSettingsSheet::DoModal()
{
    const INT_PTR result = CPropertySheet::DoModal();
    if (result != IDOK)
    {
        TakeBackPageEdits();
        return result;
    }
    // A locked project is only shown: nothing is recorded for it.
    if (m_readOnly)
    {
        TakeBackPageEdits();
        return result;
    }
    // Does nothing if a page has opened the scope already. Either way, the page edits and the
    // commands below end up in one undo entry.
    BeginEditScope();
    // Copied before the settings command runs, because that command replaces the project's
    // settings and the old options could no longer be read from them.
    const OptimizationOptions before = m_doc.GetProjSettings().GetOptimizationOptions();
    const OptimizationOptions after = m_settings.GetOptimizationOptions();
    GetCmdHistory().Execute(std::make_shared<ProjSettingsEditCmd>(m_doc, m_settings, m_componentId));
    // With no factory set, or when it returns null, only the settings command is executed.
    if (const OptionsCommandFactory& factory = OptionsFactory())
        if (auto command = factory(m_doc, before, after))
            GetCmdHistory().Execute(command);
    // Closes the scope now, so that later commands do not join this entry.
    m_scope.reset();
    return result;
}

void CProjSettingsSheet::TakeBackPageEdits()
{
    if (!m_scope)
        return;
    // What the pages ran while the sheet was open (unpinned diagrams, sub-assembly edits) is
    // one entry; undoing it leaves the project as it was before the sheet. A scope in which
    // nothing ran made no entry, and the user's last action stays done.
    m_scope.reset();
    CmdHistory& history = GetCmdHistory();
    const auto& entries = history.GetEntries();
    // With A and B in the history at opening, a newest entry of B means nothing was recorded and B
    // stays, while a new entry C is undone. The remembered pointer is only compared, never
    // followed.
    if (!entries.empty() && entries.back().get() != m_newestBeforeScope && history.CanUndo())
        history.Undo();
}
