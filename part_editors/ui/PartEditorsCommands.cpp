#include "part_editors/ui/PartEditorsCommands.h"

#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "platform/ui/CCmdUI.h"
#include "shell/CommandIds.h"
#include "shell/CommandSet.h"
#include "shell/IView.h"

void AddGroupEditCommands(CommandSet& commands, const CommandContext& context)
{
    // The view holds the selection and opens the dialog over it.
    IView& view = context.view;
    commands.Add(
        CmdId::GroupEdit, [&view] { view.GroupEdit(); }, [&view](CCmdUI* ui) { view.UpdateGroupEditUI(ui); });
}

void AddPartDetailsCommands(CommandSet& commands, const CommandContext& context)
{
    IView& view = context.view;
    commands.Add(
        CmdId::PartDetails,
        [&view] {
            UserPrefsBase* prefs = UserPrefsBase::GetInstance();
            if (!prefs)
                return;
            prefs->Toggle(PrefId::PartsListShowBandingPanel);
            // The grid makes room for the panel, or takes the room back, and the panel follows.
            view.ArrangeListGrids();
        },
        [](CCmdUI* ui) {
            UserPrefsBase* prefs = UserPrefsBase::GetInstance();
            ui->Enable(prefs ? TRUE : FALSE);
            ui->SetCheck(prefs && prefs->GetBool(PrefId::PartsListShowBandingPanel) ? 1 : 0);
        });
}
