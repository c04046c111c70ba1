// The main view's run of the setup wizard, and the width and length columns of the grids the
// wizard reorders.
#include "app/CPKRView.h"
#include "app/ViewMgr.h"
#include "bom_window/BOMViewMgr.h"
#include "bom_window/DimLumberBOMGridMgr.h"
#include "bom_window/SheetGoodBOMGridMgr.h"
#include "grids/CPartrixGDM.h"
#include "layouts/CTakeOffGDM.h"
#include "materials_window/CDLSCGDM.h"
#include "materials_window/CSGSCGDM.h"
#include "platform/ui/CWinApp.h"
#include "preferences/ui/SetupWizard.h"
#include "shell/CommandIds.h"

#include <vector>

namespace
{
using Moves = std::vector<ColumnShowAndMoveArgs>;

// One move: the column goes right after the anchor.
void Add(Moves& moves, IGridColumnManageable* grid, int column, int anchor)
{
    // A window that does not exist gives a null grid, and its moves are simply left out.
    if (grid)
        moves.push_back({grid, column, anchor, -1, -1});
}

// Width then length, or length then width.
void AddPair(Moves& moves, IGridColumnManageable* grid, int width, int length, bool widthFirst)
{
    // The column that comes second is the one that moves: width first places length after width
    // and leaves width where it is.
    if (widthFirst)
        Add(moves, grid, length, width);
    else
        Add(moves, grid, width, length);
}

// Lists the moves that put width and length in the chosen order in the parts, take-off, bill and
// stock grids. Nothing is moved here; the list goes back to the caller.
Moves WidthLengthMoves(ViewMgr& views, bool widthFirst)
{
    Moves moves;
    AddPair(moves, views.GetPartsGDM(), CPartrixGDM::GetWidthColumnIndex(),
            CPartrixGDM::GetLengthColumnIndex(), widthFirst);
    CTakeOffGDM* takeOff = views.GetTakeOffGDM();
    AddPair(moves, takeOff, CTakeOffGDM::FinalWidthColumn, CTakeOffGDM::FinalLengthColumn, widthFirst);
    AddPair(moves, takeOff, CTakeOffGDM::RoughWidthColumn, CTakeOffGDM::RoughLengthColumn, widthFirst);
    if (BOMViewMgr* bills = views.GetBOMViewMgr())
    {
        AddPair(moves, bills->GetSheetGoodGridMgr().get(), SheetGoodBOMGridMgr::WidthColumn,
                SheetGoodBOMGridMgr::LengthColumn, widthFirst);
        IGridColumnManageable* lumber = bills->GetDimLumberGridMgr().get();
        constexpr int actual = DimLumberBOMGridMgr::ActualWidthColumn;
        constexpr int nominal = DimLumberBOMGridMgr::NominalWidthColumn;
        constexpr int length = DimLumberBOMGridMgr::LengthColumn;
        // Three columns need two moves, and the second is anchored on the column the first has
        // placed, so their order matters. Width first gives actual, nominal, length; length first
        // gives length, actual, nominal.
        if (widthFirst)
        {
            Add(moves, lumber, nominal, actual);
            Add(moves, lumber, length, nominal);
        }
        else
        {
            Add(moves, lumber, actual, length);
            Add(moves, lumber, nominal, actual);
        }
    }
    AddPair(moves, views.GetSheetGoodGDM(), CSGSCGDM::GetWidthColumn(), CSGSCGDM::GetLengthColumn(),
            widthFirst);
    IGridColumnManageable* stock = views.GetDimLumberGDM();
    // The same chain as for the lumber bill, with the stock grid's own column numbers.
    if (widthFirst)
    {
        Add(moves, stock, CDLSCGDM::GetNomWidthColumn(), CDLSCGDM::GetActWidthColumn());
        Add(moves, stock, CDLSCGDM::GetLengthColumn(), CDLSCGDM::GetNomWidthColumn());
    }
    else
    {
        Add(moves, stock, CDLSCGDM::GetActWidthColumn(), CDLSCGDM::GetLengthColumn());
        Add(moves, stock, CDLSCGDM::GetNomWidthColumn(), CDLSCGDM::GetActWidthColumn());
    }
    return moves;
}
} // namespace

void CPKRView::RunSetupWizard()
{
    if (!m_viewMgr)
        return;
    // Edits are committed before the wizard can reorder the columns under an open cell.
    m_viewMgr->CommitEdits();
    ViewMgr& views = *m_viewMgr;
    // The moves are worked out when the wizard calls back with the chosen order, not now.
    // Capturing views by reference holds because the wizard is a local that ends with this method.
    SetupWizard wizard([&views](bool widthFirst) { return WidthLengthMoves(views, widthFirst); },
                       AfxGetMainWnd());
    wizard.DoModal();
    views.RefreshCommandState();
    // Sent only after the wizard has closed, as the same command a menu or button would send, and
    // handled before this method returns.
    if (wizard.ShowsQuickStart())
        SendMessage(WM_COMMAND, MAKEWPARAM(CmdId::QuickStart, BN_CLICKED), 0);
}
