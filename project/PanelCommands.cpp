/*
 * Builds the commands that put glued-up panels into the parts list and runs the conversion of a
 * milled part into a panel. The caller's factories wrap the parts in delete and insert commands,
 * and ConvertToPanel executes both through the history as children of one entry.
 */
#include "project/PanelCommands.h"

#include "commands/CmdHistory.h"
#include "commands/CommandExecutionScope.h"
#include "foundation/ResourceText.h"
#include "project/CMilledPart.h"
#include "project/PanelGlueupPart.h"

namespace
{
constexpr int ConvertToPanelText = 134;
}

GluedUpPanelSpec MakeConvertToPanelSpec(const CMilledPart& part)
{
    GluedUpPanelSpec spec;
    // Loaded first, so that the part's own size and copies replace whatever the preferences set
    // for them.
    LoadPanelPrefs(spec);
    spec.SetFinishedWidth(part.GetWidth());
    spec.SetFinishedLength(part.GetLength());
    spec.SetQuantity(part.GetCopies());
    return spec;
}

std::shared_ptr<CommandBase> MakeAddPanelCommand(int insertionRow, const GluedUpPanelSpec& spec,
                                                 const std::shared_ptr<CComponent>& component,
                                                 const MakePanelInsertCommand& makeInsert)
{
    return makeInsert(MakeAddPanelPart(insertionRow, spec, component), insertionRow);
}

std::shared_ptr<CommandBase> MakeConvertToPanelCommand(int insertionRow, const GluedUpPanelSpec& spec,
                                                       const CMilledPart& existing,
                                                       const MakePanelInsertCommand& makeInsert)
{
    return makeInsert(MakeConvertToPanelPart(spec, existing), insertionRow);
}

void ConvertToPanel(CmdHistory& history, CMilledPart& part, int row, const GluedUpPanelSpec& spec,
                    const MakePartDeleteCommand& makeDelete, const MakePanelInsertCommand& makeInsert)
{
    // The panel copies the part before the delete takes it out of the list.
    auto insert = MakeConvertToPanelCommand(row, spec, part, makeInsert);
    // While this scope is held the history does not open an entry for each executed command, so
    // both land in the entry opened here. The delete goes first, so the row is free when the panel
    // is inserted at it.
    auto scope = history.BeginUndoableScope(GetResourceText(ConvertToPanelText));
    if (auto remove = makeDelete(part))
        history.Execute(remove);
    if (insert)
        history.Execute(insert);
}
