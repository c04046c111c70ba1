/*
 * Passes the main window's edit commands on to the raw-materials window, which works on whichever
 * grid it shows. The Has and Can functions answer whether a command applies, and the others carry
 * it out, checking again for themselves that the window is there. Nothing is stored between calls:
 * the window and the kind of grid are looked up each time, so the answers follow the tab and the
 * grid in view.
 */
#include "app/MaterialsTabCommands.h"

#include "app/ViewMgr.h"
#include "grids/ContextMenuItemBase.h"
#include "grids/SimpleGDMsp.h"
#include "materials_window/RawMaterialsPanel.h"
#include "platform/ui/CClipboard.h"
#include "shell/IView.h"
#include "shell/ViewType.h"

namespace MaterialsTabCommands
{
namespace
{
// Null unless the Raw Materials tab is in front, even if its window exists, so that an edit
// command given on another tab cannot change materials out of sight.
RawMaterialsPanel* Window(ViewMgr& viewMgr)
{
    if (viewMgr.GetView() == nullptr || viewMgr.GetView()->GetMainTab() != ViewType::RawMaterials)
        return nullptr;
    return dynamic_cast<RawMaterialsPanel*>(viewMgr.GetPanel(ViewType::RawMaterials));
}

// The private clipboard format of the shown grid; 0 for a grid that takes no pasted rows here.
UINT PasteFormat(RawMaterialsPanel& window)
{
    using Kind = RawMaterialsPanel::GridKind;
    switch (window.GetCurrentKind())
    {
    case Kind::RoughLumber:
        return window.GetRoughLumberGDM().GetClipboardFormat();
    case Kind::DimLumber:
        return window.GetDimLumberGDM().GetClipboardFormat();
    case Kind::SheetGoods:
        return window.GetSheetGoodGDM().GetClipboardFormat();
    case Kind::OtherItems:
        // Rows go into the category shown; without one there is nowhere to put them.
        return window.GetOtherMaterialsGDM().GetShownCategory()
                   ? window.GetOtherMaterialsGDM().GetClipboardFormat()
                   : 0;
    case Kind::Labor:
        return window.GetLaborCostGDM().GetClipboardFormat();
    // The banding grid ends up here, and its 0 makes CanPaste false.
    default:
        return 0;
    }
}
} // namespace

bool HasSelection(ViewMgr& viewMgr)
{
    const RawMaterialsPanel* window = Window(viewMgr);
    return window != nullptr && window->CanCopy();
}

void DeleteSelection(ViewMgr& viewMgr)
{
    RawMaterialsPanel* window = Window(viewMgr);
    if (window == nullptr)
        return;
    // The open cell edit goes first; the window asks whether the database may be changed.
    window->AbandonEdits();
    window->DeleteSelectedStockRows();
}

bool CanPaste(ViewMgr& viewMgr)
{
    RawMaterialsPanel* window = Window(viewMgr);
    const UINT format = window != nullptr ? PasteFormat(*window) : 0;
    // The 0 is ruled out before the clipboard is asked, because it means that no format applies.
    return format != 0 && CClipboard::IsFormatAvailable(format);
}

// CanPaste is true only when Window found the panel, and this is why the pointer is used below
// without another check. Keep that test first if the function is changed.
void Paste(ViewMgr& viewMgr)
{
    if (!CanPaste(viewMgr))
        return;
    // The window pastes into the grid it shows, after asking whether the database may be changed.
    Window(viewMgr)->PasteIntoCurrentKind();
}

bool HasOneSelectedRow(ViewMgr& viewMgr)
{
    RawMaterialsPanel* window = Window(viewMgr);
    return window != nullptr && window->CanCopy() && window->GetGrid().IsSingleRowSelected();
}

bool HasNote(ViewMgr& viewMgr)
{
    if (!HasOneSelectedRow(viewMgr))
        return false;
    // Cannot be null here, since HasOneSelectedRow has just found the same window.
    RawMaterialsPanel* window = Window(viewMgr);
    // Generic because each grid returns its own row type. A missing row counts as having no note.
    const auto noted = [](const auto& row) { return row && !row->GetSpecialNotes().IsEmpty(); };
    using Kind = RawMaterialsPanel::GridKind;
    switch (window->GetCurrentKind())
    {
    case Kind::RoughLumber:
        return noted(window->GetRoughLumberGDM().GetSelectedRow());
    case Kind::DimLumber:
        return noted(window->GetDimLumberGDM().GetSelectedRow());
    case Kind::SheetGoods:
        return noted(window->GetSheetGoodGDM().GetSelectedRow());
    case Kind::OtherItems:
        return noted(window->GetOtherMaterialsGDM().GetSelectedRow());
    case Kind::Labor:
        return noted(window->GetLaborCostGDM().GetSelectedRow());
    // The banding grid is not asked for the note's text: its answer for the DeleteNote row command
    // is used instead, and a missing grid gives false.
    case Kind::Banding:
        return window->GetBandingGDM() &&
               window->GetBandingGDM()->UpdateRowCommand(RowCommandKind::DeleteNote);
    default:
        return false;
    }
}

void EditNote(ViewMgr& viewMgr, bool remove)
{
    // Asks only for a selection, not for a single row; a caller that needs exactly one asks
    // HasOneSelectedRow first.
    if (RawMaterialsPanel* window = Window(viewMgr); window != nullptr && window->CanCopy())
    {
        if (remove)
            window->DeleteRowNote();
        else
            window->EditRowNote();
    }
}

void ApplyGridSettings(ViewMgr& viewMgr, bool gridLines, int sizingMode)
{
    // Fetched directly and not through Window, so that the settings also reach the grid while
    // another tab is in front.
    auto* window = dynamic_cast<RawMaterialsPanel*>(viewMgr.GetPanel(ViewType::RawMaterials));
    if (window == nullptr)
        return;
    window->GetGrid().SetGridLines(gridLines ? TRUE : FALSE);
    window->GetGrid().SetColumnSizingMode(sizingMode, true);
    // Redrawn last, once both the lines and the column sizing are set.
    window->GetGrid().RedrawAll();
}
} // namespace MaterialsTabCommands
