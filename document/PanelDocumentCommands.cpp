/*
 * Three panel operations follow one pattern: check that the document allows the change, let the
 * dialog edit a settings object, then run the change through the command history so that it can be
 * undone. A refusal or a cancelled dialog returns false before a command is made. New panels enter
 * the list through the shared part insert command.
 */
#include "document/PanelDocumentCommands.h"

#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "document/PartKinds.h"
#include "document/PartListCommands.h"
#include "foundation/ResourceText.h"
#include "platform/core/Prompt.h"
#include "project/CPartEdit.h"
#include "project/GluedUpPanelSpec.h"
#include "project/PanelCommands.h"
#include "project/PanelGlueupPart.h"
#include "project/PartTexts.h"

#include <algorithm>

namespace PanelDocumentCommands
{
namespace
{
// A locked project takes no new or changed parts: the user is told why.
bool RefusedWhileLocked(const CPKRDoc& doc)
{
    if (!doc.IsLocked())
        return false;
    AfxMessageBox(GetResourceText(PartText::LockedProject).GetString(), MB_OK);
    return true;
}

std::shared_ptr<CommandBase> MakeInsert(std::unique_ptr<PanelGlueupPart> panel, int row)
{
    // The insert command owns the released panel until it has run. A negative row becomes 0 before
    // the cast, since -1 as a size_t would be a huge position.
    return std::make_shared<CPartInsert<CMilledPart>>(panel.release(), static_cast<size_t>(std::max(row, 0)));
}

// The part's place in the list; the end when the document does not hold it.
int RowOf(const CPKRDoc& doc, const CMilledPart& part)
{
    const auto& parts = doc.GetMilledParts().GetParts();
    return static_cast<int>(std::find(parts.begin(), parts.end(), &part) - parts.begin());
}
} // namespace

bool AddGluedUpPanel(CPKRDoc& doc, int insertionRow, const PanelDialog& dialog)
{
    if (RefusedWhileLocked(doc))
        return false;
    GluedUpPanelSpec spec;
    LoadPanelPrefs(spec);
    if (!dialog(spec))
        return false;
    // A row past the end appends: the list may have changed since the row was chosen.
    const int rows = static_cast<int>(doc.GetMilledParts().GetParts().size());
    // With 3 parts, row 7 becomes 3 and row -1 becomes 0.
    const int row = std::clamp(insertionRow, 0, rows);
    GetCmdHistory().Execute(MakeAddPanelCommand(row, spec, doc.GetRootComponent(), MakeInsert));
    return true;
}

bool ConvertToGluedUpPanel(CPKRDoc& doc, CMilledPart& part, const PanelDialog& dialog,
                           const UnpinCheck& unpinIfPinned)
{
    const int row = RowOf(doc, part);
    // RowOf gives the list size for a part it cannot find, so this comparison turns away parts the
    // document does not hold.
    if (part.IsGluedUpPanel() || row >= static_cast<int>(doc.GetMilledParts().GetParts().size()))
        return false;
    // The lock comes first, so a locked project never asks about unpinning. An empty check
    // function counts as agreement.
    if (RefusedWhileLocked(doc) || (unpinIfPinned && !unpinIfPinned(PartText::PinnedPartEditPrompt)))
        return false;
    GluedUpPanelSpec spec = MakeConvertToPanelSpec(part);
    if (!dialog(spec))
        return false;
    // The row is captured by value and stored with the part, which lets undo put the part back
    // where it was.
    const auto makeDelete = [row](CMilledPart& removed) -> std::shared_ptr<CommandBase> {
        return std::make_shared<CPartDelete<CMilledPart>>(
            std::vector<CPartDelete<CMilledPart>::Placed>{{&removed, static_cast<size_t>(row)}});
    };
    ConvertToPanel(GetCmdHistory(), part, row, spec, makeDelete, MakeInsert);
    return true;
}

bool EditGluedUpPanel(CPKRDoc& doc, CMilledPart& part, const PanelDialog& dialog)
{
    auto* panel = dynamic_cast<PanelGlueupPart*>(&part);
    if (!panel || RowOf(doc, part) >= static_cast<int>(doc.GetMilledParts().GetParts().size()))
        return false;
    if (RefusedWhileLocked(doc))
        return false;
    // The dialog works on a copy, so cancelling leaves the panel as it was.
    GluedUpPanelSpec spec = panel->GetSpec();
    if (!dialog(spec))
        return false;
    // The new settings go to a clone, leaving the panel itself untouched until the edit command
    // runs. The unique_ptr deletes the clone on the early return; otherwise the command receives
    // it.
    std::unique_ptr<CPartEx> clone(panel->Clone());
    auto* edited = dynamic_cast<PanelGlueupPart*>(clone.get());
    if (!edited)
        return false;
    edited->ApplySpec(spec);
    GetCmdHistory().Execute(std::make_shared<CPartEdit>(panel, clone.release()));
    return true;
}
} // namespace PanelDocumentCommands
