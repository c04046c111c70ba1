/*
 * Holds one maker slot per main tab and a list of command-set makers, and runs them on request.
 * Make goes through Has, so a number that is no tab or an empty slot gives null instead of a call
 * of an empty std::function.
 */
#include "shell/MainPanelFactories.h"

#include "shell/CommandSet.h"
#include "shell/IMainPanel.h"
#include "shell/ViewType.h"

// The header sizes m_makers with a literal 8; a changed tab count stops the build here.
static_assert(ViewType::Count == 8);

void MainPanelFactories::Register(int viewType, Maker maker)
{
    if (ViewType::IsValid(viewType))
        m_makers[static_cast<size_t>(viewType)] = std::move(maker);
}

bool MainPanelFactories::Has(int viewType) const
{
    return ViewType::IsValid(viewType) && m_makers[static_cast<size_t>(viewType)];
}

std::unique_ptr<IMainPanel> MainPanelFactories::Make(int viewType, IViewMgr* viewMgr, IDoc* doc) const
{
    if (!Has(viewType))
        return nullptr;
    return m_makers[static_cast<size_t>(viewType)](viewMgr, doc);
}

void MainPanelFactories::RegisterCommands(CommandsMaker maker, int tab)
{
    if (maker && (tab == CommandSet::AllTabs || ViewType::IsValid(tab)))
        m_commands.push_back({std::move(maker), tab});
}

std::vector<CommandSet> MainPanelFactories::MakeCommandSets(const CommandContext& context) const
{
    std::vector<CommandSet> sets;
    // With the room reserved, adding a set does not move the ones already filled.
    sets.reserve(m_commands.size());
    for (const CommandsEntry& entry : m_commands)
        entry.maker(sets.emplace_back(entry.tab), context);
    return sets;
}
