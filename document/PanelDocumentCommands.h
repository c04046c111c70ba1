#pragma once

#include <functional>

class CMilledPart;
class CPKRDoc;
class GluedUpPanelSpec;

// The main view's glued-up panel commands as they act on the document; the view enables them and
// runs the panel dialog. Each answers whether the project changed.
namespace PanelDocumentCommands
{
inline constexpr unsigned AddPanelCommandId = 32903;
inline constexpr unsigned EditPanelCommandId = 32904;
inline constexpr unsigned ConvertToPanelCommandId = 32908;

// The glued-up panel dialog over the settings; true when the user accepted them.
using PanelDialog = std::function<bool(GluedUpPanelSpec& spec)>;
// The check of a part on pinned layout diagrams: true when it has none, or when the user agreed to
// have them unpinned (with that prompt text).
using UnpinCheck = std::function<bool(int promptTextId)>;

// Add Glued-Up Panel: a panel from the remembered trims and widest piece, inserted at the row, of
// the project's own component.
bool AddGluedUpPanel(CPKRDoc& doc, int insertionRow, const PanelDialog& dialog);
// Convert to Glued-Up Panel: the part becomes a panel of its size and copies at its row, in one undo
// step; a panel is not converted again.
bool ConvertToGluedUpPanel(CPKRDoc& doc, CMilledPart& part, const PanelDialog& dialog,
                           const UnpinCheck& unpinIfPinned);
// Edit Glued-Up Panel: the panel takes the settings accepted in the dialog, as one part edit.
bool EditGluedUpPanel(CPKRDoc& doc, CMilledPart& part, const PanelDialog& dialog);
} // namespace PanelDocumentCommands
