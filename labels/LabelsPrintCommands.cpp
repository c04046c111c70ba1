#include "labels/LabelsPrintCommands.h"

#include "shell/CommandIds.h"
#include "shell/CommandSet.h"
#include "shell/IView.h"

void AddLabelsPrintCommands(CommandSet& commands, const CommandContext& context)
{
    IView& view = context.view;
    // The view commits the open edits itself before it prints.
    commands.Add(CmdId::PrintLabels, [&view] { view.PrintLabels(false); });
    commands.Add(CmdId::PreviewLabels, [&view] { view.PrintLabels(true); });
}
