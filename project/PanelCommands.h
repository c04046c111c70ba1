#pragma once

#include <functional>
#include <memory>

class CComponent;
class CmdHistory;
class CommandBase;
class CMilledPart;
class GluedUpPanelSpec;
class PanelGlueupPart;

// The panel settings a part is converted from: the remembered trims and maximum piece width, the
// part's width and length as the finished size and its copies as the panel quantity.
GluedUpPanelSpec MakeConvertToPanelSpec(const CMilledPart& part);

// The document's part commands the conversion runs: the delete of one part, and the insert of a
// new part at a row (the command takes the part).
using MakePartDeleteCommand = std::function<std::shared_ptr<CommandBase>(CMilledPart& part)>;
using MakePanelInsertCommand =
    std::function<std::shared_ptr<CommandBase>(std::unique_ptr<PanelGlueupPart> panel, int row)>;

// The add-panel command: a new panel numbered for the row, of the component, on the default
// dimensioned lumber, in the document's insert command.
std::shared_ptr<CommandBase> MakeAddPanelCommand(int insertionRow, const GluedUpPanelSpec& spec,
                                                 const std::shared_ptr<CComponent>& component,
                                                 const MakePanelInsertCommand& makeInsert);
// The insert of the panel the existing part becomes.
std::shared_ptr<CommandBase> MakeConvertToPanelCommand(int insertionRow, const GluedUpPanelSpec& spec,
                                                       const CMilledPart& existing,
                                                       const MakePanelInsertCommand& makeInsert);

// Converts the part at the row into a glued-up panel as one undo step ("Convert to Glued-Up
// Panel"): only that part is deleted, whatever else the list has selected, and the panel is
// inserted at its row.
void ConvertToPanel(CmdHistory& history, CMilledPart& part, int row, const GluedUpPanelSpec& spec,
                    const MakePartDeleteCommand& makeDelete, const MakePanelInsertCommand& makeInsert);
