/*
 * Collects the command sets of the panels and the registered windows, and offers each command to
 * them in turn. CreateCommandSets fills the list and gathers the sets' update flags; RouteCommand
 * and GetCommandKeys only read the list, so before that call they find no handler and no keys.
 */
#include "app/ViewMgr.h"
#include "shell/IMainPanel.h"
#include "shell/IView.h"
#include "shell/MainPanelFactories.h"

void ViewMgr::CreateCommandSets()
{
    // A filled list means the work is done, so a second call adds no duplicates.
    if (!m_commandSets.empty() || m_view == nullptr)
        return;
    const CommandContext context{*m_view, *this};
    for (const auto& panel : m_panels)
    {
        if (!panel)
            continue;
        CommandSet commands;
        panel->AddCommands(commands, context);
        if (!commands.IsEmpty())
            m_commandSets.push_back(std::move(commands));
    }
    if (m_services.panels != nullptr)
        for (CommandSet& commands : m_services.panels->MakeCommandSets(context))
            m_commandSets.push_back(std::move(commands));
    for (const CommandSet& commands : m_commandSets)
        m_commandUpdateFlags |= commands.GetRouteUpdateFlags();
}

bool ViewMgr::RouteCommand(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo, CCmdTarget* owner)
{
    const int tab = m_view != nullptr ? m_view->GetMainTab() : CommandSet::AllTabs;
    // The first pass takes sets bound to a tab, the second those for all tabs, so the selected
    // tab's own handler wins when both know the command.
    for (const bool tabOnly : {true, false})
        for (const CommandSet& commands : m_commandSets)
        {
            if ((commands.GetTab() != CommandSet::AllTabs) != tabOnly || !commands.AnswersOnTab(tab))
                continue;
            if (commands.OnCmdMsg(id, code, extra, handlerInfo, owner))
                return true;
        }
    return false;
}

std::vector<ACCEL> ViewMgr::GetCommandKeys() const
{
    std::vector<ACCEL> keys;
    for (const CommandSet& commands : m_commandSets)
    {
        const std::vector<ACCEL> own = commands.GetKeys();
        keys.insert(keys.end(), own.begin(), own.end());
    }
    return keys;
}
