/*
 * Carries out the layouts panel's commands and sets the state of their menu and toolbar items.
 * OnCommand maps an id to an action and OnUpdateCommand reads the same preferences and selection
 * to enable and check the item, so a change to one usually needs the matching change in the other.
 * Display options are written to the preferences and followed by a redraw or a notice. Pinning,
 * preparing a hand layout and removing an empty diagram become command objects that pass through
 * Execute into the command history. Methods that change layouts call DropDrag first.
 */
#include "layouts/LayoutsViewMgr.h"

#include "commands/CmdHistory.h"
#include "commands/UpdateHint.h"
#include "diagrams/Diagram.h"
#include "diagrams/DiagramNamingRegistry.h"
#include "diagrams/DisplayDiagram.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "diagrams/ManualEditCommands.h"
#include "diagrams/MilledPartFacts.h"
#include "diagrams/PinAllDiagramsCmd.h"
#include "diagrams/PinDiagramCmd.h"
#include "diagrams/PrepareForManualEditingCmd.h"
#include "document/CPKRDoc.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "layouts/LayoutPrefs.h"
#include "layouts/LayoutsCommandIds.h"
#include "layouts/LayoutsContent.h"
#include "layouts/LayoutsFrame.h"
#include "layouts/LayoutsFrameFactory.h"
#include "layouts/LayoutsTakeOffListMgr.h"
#include "layouts/LayoutsTreeMgr.h"
#include "layouts/MainDiagramViewMgr.h"
#include "layouts/ManualEditMgr.h"
#include "layouts/TakeOffCtrl.h"
#include "layouts/TakeOffMode.h"
#include "layouts/ThumbnailsZone.h"
#include "layouts/ThumbnailsZoneMgr.h"
#include "optimize/ITargetCriteria.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMenu.h"
#include "project/CMilledPart.h"
#include "shell/IViewMgr.h"
#include <algorithm>
#include <iterator>
#include <set>

namespace
{
// A bit of the second notice word, for NotifyExtra. NoticeDupes has the same value but belongs to
// the first word, so the two must not be swapped.
constexpr uint64_t WordBPart = 0x4;

// This and the notices below are separate bits of the word that Notify takes.
constexpr uint64_t NoticeDupes = 0x4;

constexpr uint64_t NoticeBanding = 0x20;

constexpr uint64_t NoticeTakeOff = 0x800;

constexpr uint64_t NoticeGrain = 0x2000;

constexpr uint64_t NoticeStyle = 0x4000;

constexpr int SettingsPage = 3;

constexpr int KindSheetGood = 3;

// The item arrays run parallel to ItemStyles: an id found at index 2 yields ItemStyles[2]. A
// result of -1 means that the id is in neither place, so callers test for style >= 0.
int StyleOfItem(UINT id, const UINT (&items)[6])
{
    for (size_t i = 0; i < std::size(items); ++i)
        if (items[i] == id)
            return LayoutsCmd::ItemStyles[i];
    return -1;
}
} // namespace

// ---- commands

void LayoutsViewMgr::Execute(const std::shared_ptr<CommandBase>& command)
{
    // Edits still open are committed before the command runs, so they come ahead of it. Without a
    // view manager the command still runs, but nothing is committed or marked as modified here.
    if (m_viewMgr)
        m_viewMgr->CommitEdits();
    GetCmdHistory().Execute(command);
    if (m_viewMgr)
        m_viewMgr->SetDocumentModified();
}

// There are three outcomes. A hand layout that does not exist yet is made by a command, and the
// result is false. A layout that already has geometry is switched to directly, and the result is
// true. A null copy, the current style or a style without geometry changes no layout and also
// gives true, so true does not mean that the style changed.
bool LayoutsViewMgr::SetLayoutStyle(const std::shared_ptr<DisplayDiagram>& copy, int style)
{
    if (!copy || copy->GetCurrentGeoStyle() == style)
        return true;
    DropDrag();
    bool commandRan = false;
    // Only the manual style can be created on demand; any other style must already have geometry.
    if (style == Diagram::Manual && !copy->GetStack()->GetDiagram()->HasGeometry(Diagram::Manual))
    {
        Execute(std::make_shared<PrepareForManualEditingCmd>(copy->GetStack(), copy->GetCopyIndex()));
        commandRan = true;
    }
    else if (copy->GetStack()->GetDiagram()->HasGeometry(style))
        copy->GetStack()->SetCurrentGeoStyle(style);
    else
        return true;
    // A direct switch has no command behind it, so the notice is sent from here.
    if (!commandRan)
        Notify(NoticeStyle);
    if (m_viewMgr)
        m_viewMgr->ReportDataChanged();
    return !commandRan;
}

bool LayoutsViewMgr::PrepareForManualEdit(const DrawnPart&)
{
    const auto& copy = m_selection.diagram;
    // Every refusal comes before the first change, so a locked document or a missing copy leaves
    // the style and the pin untouched.
    if (!copy || (m_doc && m_doc->IsLocked()) || !CanStartManualEdit())
        return false;
    if (copy->GetCurrentGeoStyle() != Diagram::Manual)
    {
        // Switching to a hand layout kept from before is no command: the drag still starts, on it.
        SetLayoutStyle(copy, Diagram::Manual);
        // The name copy is a reference to m_selection.diagram, so this reads the selection as it
        // stands after the switch. SetLayoutStyle's result cannot serve here, since it says
        // whether a command ran and not whether the style took.
        if (copy->GetCurrentGeoStyle() != Diagram::Manual)
            return false;
    }
    // Pinning waits until the hand layout is confirmed, so a failed switch does not leave a new
    // pin. A stack already pinned needs no second command.
    if (!copy->IsStackPinned())
        Execute(std::make_shared<PinDiagramCmd>(copy->GetStack(), copy->GetCopyIndex()));
    // Set last, so IsPartGrabbed turns true only when the preparation has succeeded; OnCaptureLost
    // clears it.
    m_selection.grabbed = true;
    return true;
}

void LayoutsViewMgr::TogglePin()
{
    const auto& copy = m_selection.diagram;
    if (!copy || (m_doc && m_doc->IsLocked()))
        return;
    DropDrag();
    // The pin belongs to the whole stack, so toggling it on one copy affects its identical copies
    // too.
    if (copy->IsStackPinned())
        Execute(std::make_shared<UnpinDiagramCmd>(copy->GetStack(), copy->GetCopyIndex()));
    else
        Execute(std::make_shared<PinDiagramCmd>(copy->GetStack(), copy->GetCopyIndex()));
}

// The selected node decides the scope: a root covers its whole kind, a material covers itself, and
// a thickness covers the stacks under it. Each scope uses a different constructor of the same two
// commands.
void LayoutsViewMgr::PinAllInNode(bool pin)
{
    if (m_doc && m_doc->IsLocked())
        return;
    std::shared_ptr<CommandBase> command;
    switch (m_selection.nodeKind)
    {
    case LayoutsSelection::SheetGoodsRoot:
    case LayoutsSelection::DimLumberRoot:
    {
        // The tree is asked which root is selected; 0 stands for sheet goods and 1 for dimensioned
        // lumber.
        const int kind = m_treeMgr->IsSheetGoodsRootSelected() ? 0 : 1;
        if (pin)
            command = std::make_shared<PinAllDiagramsCmd>(kind);
        else
            command = std::make_shared<UnpinAllDiagramsCmd>(kind);
        break;
    }
    case LayoutsSelection::SheetGoodMaterial:
    case LayoutsSelection::DimLumberMaterial:
        if (!m_selection.material)
            return;
        if (pin)
            command = std::make_shared<PinAllDiagramsCmd>(m_selection.material);
        else
            command = std::make_shared<UnpinAllDiagramsCmd>(m_selection.material);
        break;
    case LayoutsSelection::SheetGoodThickness:
    case LayoutsSelection::DimLumberThickness:
    {
        const Stacks stacks = GetNodeStacks();
        if (stacks.empty())
            return;
        if (pin)
            command = std::make_shared<PinAllDiagramsCmd>(stacks);
        else
            command = std::make_shared<UnpinAllDiagramsCmd>(stacks);
        break;
    }
    // Any other node kind leaves here, so command is set whenever Execute is reached.
    default:
        return;
    }
    // Placed after the early returns, so a request with nothing to pin does not interrupt a drag.
    DropDrag();
    Execute(command);
}

void LayoutsViewMgr::PinAllThumbnails(bool pin)
{
    const Stacks stacks = GetNodeStacks();
    if (stacks.empty() || (m_doc && m_doc->IsLocked()))
        return;
    DropDrag();
    if (pin)
        Execute(std::make_shared<PinAllDiagramsCmd>(stacks));
    else
        Execute(std::make_shared<UnpinAllDiagramsCmd>(stacks));
}

void LayoutsViewMgr::RemoveEmptyDiagram()
{
    const auto& copy = m_selection.diagram;
    // The command is also given the results, so a copy without them cannot be removed, even when
    // it is empty.
    if (!copy || !copy->IsEmpty() || !m_selection.results)
        return;
    DropDrag();
    Execute(
        std::make_shared<RemoveEmptyDiagramCmd>(copy->GetStack(), copy->GetCopyIndex(), m_selection.results));
}

void LayoutsViewMgr::TrackLayoutMenu(const POINT& screenPoint)
{
    if (!m_frame)
        return;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    // Runs parallel to LayoutsCmd::MenuItems: the first item gets text 4429 and the last gets 213.
    // Reordering one array without the other would put the wrong name on a style.
    static constexpr int Texts[] = {4429, 4428, 4427, 4426, 4430, 213};
    for (size_t i = 0; i < std::size(LayoutsCmd::MenuItems); ++i)
        menu.AppendMenu(MF_STRING, LayoutsCmd::MenuItems[i], GetResourceText(Texts[i]));
    m_frame->TrackMenu(menu, screenPoint);
}

void LayoutsViewMgr::OnDiagramRightClick(const POINT& screenPoint)
{
    if (!m_selection.diagram)
        return;
    // Set before the menu opens, because its items are enabled, checked and carried out on
    // m_contextDiagram.
    m_contextDiagram = m_selection.diagram;
    TrackLayoutMenu(screenPoint);
}

void LayoutsViewMgr::OnThumbnailRightClick(const std::shared_ptr<DisplayDiagram>& copy,
                                           const POINT& screenPoint)
{
    if (!copy)
        return;
    // The selection is left alone, so the menu can restyle a thumbnail other than the selected
    // diagram.
    m_contextDiagram = copy;
    TrackLayoutMenu(screenPoint);
}

// With allOfKind the opposite of the selected copy's style is set for all its material kind: if
// this copy is fancy, the whole kind becomes plain, whatever each of the others had. Otherwise
// only this copy flips.
void LayoutsViewMgr::ToggleLabelStyle(bool allOfKind)
{
    const auto& copy = m_selection.diagram;
    if (!copy)
        return;
    if (allOfKind)
    {
        CPKRDoc* project = GetProject();
        const auto manager = project ? GetBOMOptMgr(project->GetOptMgr()) : nullptr;
        // Missing results or a missing target count as sheet goods, which also keeps the last test
        // from reading a null target.
        const bool sheetGoods = !m_selection.results || !m_selection.results->GetTarget() ||
                                m_selection.results->GetTarget()->GetMaterialKind() == KindSheetGood;
        if (manager)
            manager->SetFancyAnnotationStyle(sheetGoods, !copy->IsFancyAnnotationStyle());
    }
    else
        copy->ToggleFancyAnnotationStyle();
    // This change does not pass through Execute, so the document is marked as modified here,
    // directly when there is no view manager.
    if (m_viewMgr)
        m_viewMgr->SetDocumentModified();
    else if (m_doc)
        m_doc->SetModified();
    RefreshMainDiagram();
}

void LayoutsViewMgr::OnLabelButton()
{
    // GetKeyState sets the high bit while the key is down, and 0x8000 picks out that bit. Ctrl
    // therefore extends the change to the whole kind.
    ToggleLabelStyle((GetKeyState(VK_CONTROL) & 0x8000) != 0);
}

void LayoutsViewMgr::OnCopy()
{
    // A copy by value, put back below, so the part stays selected whatever the copying does to the
    // selection in between.
    const DrawnPart part = m_selection.selectedPart;
    const CString text = m_takeOffMgr->GetClipboardText();
    if (InteractiveDiagramWnd* window = GetDiagramWnd())
        window->CopyAsBitmap(text);
    m_selection.selectedPart = part;
    NotifyExtra(WordBPart, LayoutsSource::Navigation);
}

void LayoutsViewMgr::SetTakeOffMode(int mode)
{
    // Stored before the notice goes out, so whatever answers it can already read the new mode.
    LayoutPrefs::SetInt(PrefId::LayoutsTakeOffMode, mode);
    Notify(NoticeTakeOff);
}

void LayoutsViewMgr::Export(Lines& sink)
{
    m_takeOffMgr->Export(sink);
}

void LayoutsViewMgr::QuickPrint(bool labels)
{
    if (!m_viewMgr)
        return;
    if (labels)
        m_viewMgr->PrintLabelsDirect();
    else
        m_viewMgr->PrintDirect();
}

// True means that the id belongs to this window, even if the command had nothing to do, as on a
// locked document. False lets the caller look elsewhere.
bool LayoutsViewMgr::OnCommand(UINT id)
{
    // The fallback stands in for a preference not yet stored, so the first toggle of Stretch, with
    // fallback false, stores true. It has to match the fallback in OnUpdateCommand, or the check
    // mark would disagree with the first toggle.
    const auto toggle = [](int pref, bool fallback) {
        LayoutPrefs::SetBool(pref, !LayoutPrefs::GetBool(pref, fallback));
    };
    switch (id)
    {
    case LayoutsCmd::Stretch:
        toggle(PrefId::LayoutsStretch, false);
        RefreshMainDiagram();
        return true;
    case LayoutsCmd::PartNumbers:
        toggle(PrefId::LayoutsShowPartIDs, true);
        RefreshMainDiagram();
        return true;
    case LayoutsCmd::Descriptions:
        toggle(PrefId::LayoutsShowPartDescriptions, false);
        RefreshMainDiagram();
        return true;
    case LayoutsCmd::SubAssemblies:
        toggle(PrefId::LayoutsShowSubAssemblies, false);
        RefreshMainDiagram();
        return true;
    case LayoutsCmd::Info:
        toggle(PrefId::LayoutsShowUserInfo, false);
        RefreshMainDiagram();
        return true;
    case LayoutsCmd::FinalCut:
    {
        const bool shown = LayoutPrefs::GetBool(PrefId::LayoutsShowDimensions, false);
        const bool actual = LayoutPrefs::GetBool(PrefId::LayoutsActualDimensions, true);
        // Two preferences make one three-way choice: no dimensions, actual ones, or the others.
        // Choosing the kind already displayed turns dimensions off; otherwise both values are set.
        // From shown = true and actual = false, this command keeps them shown and makes actual
        // true.
        if (shown && actual)
            LayoutPrefs::SetBool(PrefId::LayoutsShowDimensions, false);
        else
        {
            LayoutPrefs::SetBool(PrefId::LayoutsActualDimensions, true);
            LayoutPrefs::SetBool(PrefId::LayoutsShowDimensions, true);
        }
        RefreshMainDiagram();
        return true;
    }
    case LayoutsCmd::RoughCut:
    {
        const bool shown = LayoutPrefs::GetBool(PrefId::LayoutsShowDimensions, false);
        const bool actual = LayoutPrefs::GetBool(PrefId::LayoutsActualDimensions, true);
        // The mirror of the case above, so the two items are never checked together. From shown =
        // true and actual = true it only changes actual to false, and a second use hides the
        // dimensions.
        if (shown && !actual)
            LayoutPrefs::SetBool(PrefId::LayoutsShowDimensions, false);
        else
        {
            LayoutPrefs::SetBool(PrefId::LayoutsActualDimensions, false);
            LayoutPrefs::SetBool(PrefId::LayoutsShowDimensions, true);
        }
        RefreshMainDiagram();
        return true;
    }
    case LayoutsCmd::Banding:
        toggle(PrefId::BandingHighlightEdges, true);
        Notify(NoticeBanding);
        return true;
    case LayoutsCmd::ShowGrain:
        toggle(PrefId::LayoutsShowGrain, true);
        Notify(NoticeGrain);
        return true;
    case LayoutsCmd::HideDupes:
        // The copy shown stands for its stack when the duplicates go.
        if (!LayoutPrefs::GetBool(PrefId::LayoutsHideLayoutDupes, true) && m_selection.diagram)
        {
            // Copy index 0 is the stack's first copy. Both selection fields are set to the same
            // object, before the preference changes and the notice goes out.
            m_selection.diagram = std::make_shared<DisplayDiagram>(m_selection.diagram->GetStack(), 0);
            m_selection.editedDiagram = m_selection.diagram;
        }
        toggle(PrefId::LayoutsHideLayoutDupes, true);
        Notify(NoticeDupes);
        return true;
    case LayoutsCmd::Settings:
        if (m_viewMgr)
            m_viewMgr->EditProjectSettings(SettingsPage);
        return true;
    case LayoutsCmd::Pin:
    case LayoutsCmd::PinDiagram:
        TogglePin();
        return true;
    case LayoutsCmd::PinAllInNode:
    case LayoutsCmd::UnpinAllInNode:
        PinAllInNode(id == LayoutsCmd::PinAllInNode);
        return true;
    case LayoutsCmd::PinAllProject:
    case LayoutsCmd::UnpinAllProject:
        if (m_doc && m_doc->IsLocked())
            return true;
        // No scope is passed to these commands, unlike those built in PinAllInNode.
        DropDrag();
        if (id == LayoutsCmd::PinAllProject)
            Execute(std::make_shared<PinAllDiagramsCmd>());
        else
            Execute(std::make_shared<UnpinAllDiagramsCmd>());
        return true;
    case LayoutsCmd::RemoveEmpty:
        RemoveEmptyDiagram();
        return true;
    case LayoutsCmd::Jump:
        JumpToNextDiagram();
        return true;
    case LayoutsCmd::Copy:
        OnCopy();
        return true;
    default:
        break;
    }
    // The same six styles have two sets of ids. This set acts on the selected diagram, the next on
    // the one right-clicked. SetLayoutStyle accepts a null copy, so neither needs a check here.
    if (const int style = StyleOfItem(id, LayoutsCmd::StyleItems); style >= 0)
    {
        SetLayoutStyle(m_selection.diagram, style);
        return true;
    }
    if (const int style = StyleOfItem(id, LayoutsCmd::MenuItems); style >= 0)
    {
        SetLayoutStyle(m_contextDiagram, style);
        return true;
    }
    return false;
}

bool LayoutsViewMgr::UpdateStyleItem(const std::shared_ptr<DisplayDiagram>& copy, int style, CCmdUI* ui) const
{
    // Manual is offered for any copy, because SetLayoutStyle can create a hand layout; the other
    // styles need geometry. The null test comes first and guards the calls after it.
    const bool has = copy && (style == Diagram::Manual || copy->GetStack()->GetDiagram()->HasGeometry(style));
    ui->Enable(has ? TRUE : FALSE);
    ui->SetCheck(copy && copy->GetCurrentGeoStyle() == style ? 1 : 0);
    return true;
}

bool LayoutsViewMgr::OnUpdateCommand(UINT id, CCmdUI* ui)
{
    // For plain toggles: the item is always enabled, its check mark follows the preference, and
    // the returned true reports the id as handled.
    const auto check = [ui](bool on) {
        ui->Enable(TRUE);
        ui->SetCheck(on ? 1 : 0);
        return true;
    };
    const auto& copy = m_selection.diagram;
    const bool dims = LayoutPrefs::GetBool(PrefId::LayoutsShowDimensions, false);
    const bool actual = LayoutPrefs::GetBool(PrefId::LayoutsActualDimensions, true);
    switch (id)
    {
    case LayoutsCmd::Stretch:
        return check(LayoutPrefs::GetBool(PrefId::LayoutsStretch, false));
    case LayoutsCmd::PartNumbers:
        return check(LayoutPrefs::GetBool(PrefId::LayoutsShowPartIDs, true));
    case LayoutsCmd::Descriptions:
        return check(LayoutPrefs::GetBool(PrefId::LayoutsShowPartDescriptions, false));
    case LayoutsCmd::SubAssemblies:
        return check(LayoutPrefs::GetBool(PrefId::LayoutsShowSubAssemblies, false));
    case LayoutsCmd::Info:
        return check(LayoutPrefs::GetBool(PrefId::LayoutsShowUserInfo, false));
    case LayoutsCmd::FinalCut:
        // Checked only while dimensions are displayed, so with them off neither this item nor
        // RoughCut is checked, whatever the stored kind.
        return check(dims && actual);
    case LayoutsCmd::RoughCut:
        return check(dims && !actual);
    case LayoutsCmd::Banding:
        return check(LayoutPrefs::GetBool(PrefId::BandingHighlightEdges, true));
    case LayoutsCmd::ShowGrain:
        return check(LayoutPrefs::GetBool(PrefId::LayoutsShowGrain, true));
    case LayoutsCmd::HideDupes:
        return check(LayoutPrefs::GetBool(PrefId::LayoutsHideLayoutDupes, true));
    case LayoutsCmd::Settings:
    case LayoutsCmd::PinAllInNode:
    case LayoutsCmd::UnpinAllInNode:
        ui->Enable(TRUE);
        return true;
    case LayoutsCmd::Style:
        ui->Enable(copy ? TRUE : FALSE);
        return true;
    case LayoutsCmd::Pin:
    case LayoutsCmd::PinDiagram:
        // Uses the same two conditions as TogglePin, so the item is disabled exactly when the
        // command would return early.
        ui->Enable(copy && !(m_doc && m_doc->IsLocked()) ? TRUE : FALSE);
        ui->SetCheck(copy && copy->IsStackPinned() ? 1 : 0);
        return true;
    case LayoutsCmd::RemoveEmpty:
        ui->Enable(copy && copy->IsEmpty() ? TRUE : FALSE);
        return true;
    case LayoutsCmd::Jump:
        // A jump needs both finished layouts and a selected part that is placed in them.
        ui->Enable(IsFullyOptimized() && HasPlacedSelectedPart() ? TRUE : FALSE);
        return true;
    case LayoutsCmd::Copy:
        ui->Enable(copy ? TRUE : FALSE);
        return true;
    default:
        break;
    }
    // The ids are split as in OnCommand: these describe the selected copy and the menu's describe
    // the right-clicked one, so each check mark belongs to the diagram its item would change.
    if (const int style = StyleOfItem(id, LayoutsCmd::StyleItems); style >= 0)
        return UpdateStyleItem(copy, style, ui);
    if (const int style = StyleOfItem(id, LayoutsCmd::MenuItems); style >= 0)
        return UpdateStyleItem(m_contextDiagram, style, ui);
    return false;
}
