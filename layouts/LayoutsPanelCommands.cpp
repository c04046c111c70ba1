/*
 * Registers the layouts commands as pairs of lambdas, one that runs the command and one that sets
 * the state of its menu item or button. The lambdas look at m_controller when they are called, not
 * when they are added, so the commands can be registered before the panel's window is made. They
 * keep this panel, and some also the view and the view manager, by pointer or reference, so those
 * must outlive the use of the command set.
 */
#include "commands/IDoc.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "layouts/LayoutsFrame.h"
#include "layouts/LayoutsPanel.h"
#include "layouts/LayoutsTakeOffListMgr.h"
#include "layouts/LayoutsViewMgr.h"
#include "platform/ui/CCmdUI.h"
#include "shell/CommandIds.h"
#include "shell/CommandSet.h"
#include "shell/IView.h"
#include "shell/IViewMgr.h"
#include "shell/ViewType.h"

// The Layouts menu's diagram commands, the take-off list options and the labels of the layouts
// window's tool bar: the layouts window carries them out, whichever tab is selected.
void LayoutsPanel::AddCommands(CommandSet& commands, const CommandContext& context)
{
    IView& view = context.view;
    IViewMgr& viewMgr = context.viewMgr;
    const auto onLayoutsTab = [&view] { return view.GetMainTab() == ViewType::Layouts; };

    using Toggle = void (LayoutsTakeOffListMgr::*)();
    using Shown = bool (LayoutsTakeOffListMgr::*)() const;
    // One row ties a command to the list's toggle and to the query for its check mark. The lambdas
    // below copy the two member pointers, so nothing refers to this local table after the method
    // returns.
    const struct
    {
        UINT id;
        Toggle toggle;
        Shown shown;
    } takeOffOptions[] = {
        {CmdId::TakeOffFinalCut, &LayoutsTakeOffListMgr::ToggleFinalDims,
         &LayoutsTakeOffListMgr::IsFinalDims},
        {CmdId::TakeOffRough, &LayoutsTakeOffListMgr::ToggleRoughDims, &LayoutsTakeOffListMgr::IsRoughDims},
        {CmdId::TakeOffInfo, &LayoutsTakeOffListMgr::ToggleInfoColumn, &LayoutsTakeOffListMgr::IsInfoColumn},
    };
    for (const auto& option : takeOffOptions)
        commands.Add(
            option.id,
            [this, toggle = option.toggle] {
                if (m_controller)
                    (m_controller->GetTakeOffMgr().*toggle)();
            },
            [this, shown = option.shown](CCmdUI* ui) {
                ui->Enable(m_controller ? TRUE : FALSE);
                if (m_controller)
                    ui->SetCheck((m_controller->GetTakeOffMgr().*shown)() ? 1 : 0);
            });

    // The diagram commands work on what the Layouts tab shows; a key pressed elsewhere does nothing.
    for (const UINT id : {CmdId::PinDiagram, CmdId::PinAll, CmdId::UnpinAll, CmdId::RemoveEmptyDiagram})
        commands.Add(
            id,
            [this, id, onLayoutsTab, &viewMgr] {
                if (!m_controller || !onLayoutsTab())
                    return;
                m_controller->OnCommand(id);
                // Pinning or removing a diagram can change which commands apply, so their state is
                // asked for again.
                viewMgr.RefreshCommandState();
            },
            [this, id, onLayoutsTab, &viewMgr](CCmdUI* ui) {
                if (!m_controller || !onLayoutsTab())
                {
                    ui->Enable(FALSE);
                    // The check mark is cleared as well, so that the state of a diagram out of
                    // view does not stay on the button.
                    if (m_controller)
                        ui->SetCheck(0);
                    return;
                }
                // The window itself refuses to pin or unpin all on a locked project.
                if (id == CmdId::PinAll || id == CmdId::UnpinAll)
                {
                    const IDoc* doc = viewMgr.GetDoc();
                    // Having no document counts as locked here.
                    ui->Enable(doc == nullptr || doc->IsLocked() != 0 ? FALSE : TRUE);
                    return;
                }
                // A false result means that the controller set no state for this command, so it is
                // greyed.
                if (!m_controller->OnUpdateCommand(id, ui))
                    ui->Enable(FALSE);
            });

    commands.Add(
        CmdId::LayoutLabels,
        [this] {
            // The preference is flipped and then read back, so the frame gets the stored value.
            // This also works before the window exists; without preferences the labels are hidden.
            UserPrefsBase* prefs = UserPrefsBase::GetInstance();
            if (prefs != nullptr)
                prefs->Toggle(PrefId::LayoutsToolbarLabels);
            const bool shown = prefs != nullptr && prefs->GetBool(PrefId::LayoutsToolbarLabels);
            if (m_controller)
                if (LayoutsFrame* frame = m_controller->GetFrame())
                    frame->ShowToolbarLabels(shown);
        },
        [](CCmdUI* ui) {
            UserPrefsBase* prefs = UserPrefsBase::GetInstance();
            ui->Enable(prefs != nullptr);
            ui->SetCheck(prefs != nullptr && prefs->GetBool(PrefId::LayoutsToolbarLabels) ? 1 : 0);
        });
}
