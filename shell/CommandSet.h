#pragma once

#include "platform/ui/AcceleratorTable.h"
#include "platform/ui/WinTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

class CCmdTarget;
class CCmdUI;
class IView;
class IViewMgr;
struct AFX_CMDHANDLERINFO;

// What a window's command handlers work through: the main view and its manager, which outlive
// every command set the view holds.
struct CommandContext
{
    IView& view;
    IViewMgr& viewMgr;
};

// The commands one window brings to the main view's command table: for each command id, what
// runs it, what decides its state through CCmdUI (enabled, checked, caption), the keys that send
// it and the update-hint flags after which its state may change. The main view asks the sets
// before its own handlers, so a window's commands live with the window, not in the view.
//
//     void AddPrintCommands(CommandSet& commands, const CommandContext& context)
//     {
//         IViewMgr& viewMgr = context.viewMgr;
//         commands.Add(CmdId::Print, [&viewMgr] { viewMgr.PrintDirect(); });
//         commands.AddKey(CmdId::Print, FVIRTKEY | FCONTROL, 'P');
//     }
//     // at start-up, in the session's registration of the windows:
//     factories.RegisterCommands(AddPrintCommands);
class CommandSet
{
public:
    using Run = std::function<void()>;
    using Update = std::function<void(CCmdUI*)>;

    // The set answers whichever main tab is selected.
    static constexpr int AllTabs = -1;

    struct Command
    {
        UINT id = 0;
        Run run;
        // Empty: the item is enabled whenever the command has a handler.
        Update update;
        // Accelerators (ACCEL flags and key); their cmd is the command id.
        std::vector<ACCEL> keys;
        // Update-hint flags after which the command's state may change: when the view manager
        // routes a hint with any of them, the command bars ask the update handlers again.
        uint64_t routeUpdate = 0;
    };

    // tab: a ViewType while the set answers only on that tab, else AllTabs.
    explicit CommandSet(int tab = AllTabs) : m_tab(tab) {}

    int GetTab() const { return m_tab; }
    bool AnswersOnTab(int selectedTab) const { return m_tab == AllTabs || m_tab == selectedTab; }

    // Adds the command; adding an id again replaces its entry. Returns the entry, to give it keys
    // or update-hint flags.
    Command& Add(UINT id, Run run, Update update = {});
    // An update handler alone: the item's state is the set's, its command goes elsewhere (a
    // drop-down's popup entry).
    Command& AddUpdate(UINT id, Update update);
    // One more key that sends the command; flags as in ACCEL (FVIRTKEY, FCONTROL, FSHIFT, FALT).
    void AddKey(UINT id, BYTE flags, WORD key);
    void AddRouteUpdate(UINT id, uint64_t hintFlags);

    const Command* Find(UINT id) const;
    bool IsEmpty() const { return m_commands.empty(); }
    const std::vector<Command>& GetCommands() const { return m_commands; }

    // The command router's question (CCmdTarget::OnCmdMsg): runs the command (CN_COMMAND) or its
    // update handler (CN_UPDATE_COMMAND_UI) when the set has one, and answers whether it did. With
    // handler info nothing runs: the info names owner as the target.
    bool OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo, CCmdTarget* owner) const;

    // Every key of every command, for the frame's accelerator table.
    std::vector<ACCEL> GetKeys() const;
    // The union of the commands' update-hint flags.
    uint64_t GetRouteUpdateFlags() const;

private:
    Command& Entry(UINT id);

    int m_tab;
    std::vector<Command> m_commands;
};
