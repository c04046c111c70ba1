#pragma once

#include "shell/CommandSet.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class IDoc;
class IMainPanel;
class IViewMgr;

// The makers of the panels of the main tabs whose windows live in their own folders (layouts,
// B.O.M., Reports, raw materials, pricing), and the command sets of the windows that bring
// commands to the main view's command table. The composition root registers both; the view
// manager makes one panel per registered tab and one command set per registered maker when the
// main view starts. A panel adds its own commands through IMainPanel::AddCommands.
class MainPanelFactories
{
public:
    using Maker = std::function<std::unique_ptr<IMainPanel>(IViewMgr* viewMgr, IDoc* doc)>;

    // Replaces an earlier maker of the tab; a number that is no tab is ignored.
    void Register(int viewType, Maker maker);
    bool Has(int viewType) const;
    // Null when no maker is registered for the tab.
    std::unique_ptr<IMainPanel> Make(int viewType, IViewMgr* viewMgr, IDoc* doc) const;

    // Fills a window's command set; the handlers may keep the context's references.
    using CommandsMaker = std::function<void(CommandSet& commands, const CommandContext& context)>;
    // A window's commands. tab: the set answers only while that main tab (a ViewType) is
    // selected; CommandSet::AllTabs, whichever tab is selected. Sets are asked in the order
    // registered, a tab's sets before the ones of all tabs.
    void RegisterCommands(CommandsMaker maker, int tab = CommandSet::AllTabs);
    // One set per registered maker, in the order registered.
    std::vector<CommandSet> MakeCommandSets(const CommandContext& context) const;

private:
    struct CommandsEntry
    {
        CommandsMaker maker;
        int tab;
    };

    std::array<Maker, 8> m_makers;
    std::vector<CommandsEntry> m_commands;
};
