#pragma once

// CUGCtrl ("Ultimate Grid control"): a grid window over data sources. Cells are asked of the
// default data source as they are painted, laid over the grid's, the headings' and the column's
// default cells, so the grid never copies rows. Every On... member is a hook a grid overrides.
// Column numbers the program passes are screen columns; GetColTranslation maps them to the data
// source's columns. Header free of Qt.

#include "platform/grid/CUGCell.h"
#include "platform/grid/CUGDataSource.h"
#include "platform/grid/ui/CUGCellType.h"
#include "platform/ui/CWnd.h"

#include <memory>

class CMenu;
class CUGCtrlPrivate;

class CUGCtrl : public CWnd
{
public:
    CUGCtrl();
    ~CUGCtrl() override;

    BOOL CreateGrid(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Set-up hooks, called once the window exists.
    virtual void OnSetup() {}
    virtual void OnSheetSetup(int /*sheetNumber*/) {}

    // Fonts and cell types; both answer the index to put in a cell. A height is in pixels.
    int AddFont(LPCTSTR face, int height, int weight, BOOL italic = FALSE);
    int SetDefFont(int index);
    int AddCellType(CUGCellType* type);

    // Default cells.
    int GetGridDefault(CUGCell* cell) const;
    int SetGridDefault(const CUGCell* cell);
    int GetHeadingDefault(CUGCell* cell) const;
    int SetHeadingDefault(const CUGCell* cell);
    int GetColDefault(int col, CUGCell* cell) const;
    int SetColDefault(int col, const CUGCell* cell);

    // Layout.
    int SetSH_Width(int width);
    int GetSH_Width() const;
    int SetTH_Height(int height);
    int SetHighlightRow(BOOL highlight);
    // The lines between the cells; shown unless switched off.
    int SetGridLines(BOOL show);
    BOOL GetGridLines() const;
    // How the current cell is marked (UG_CURCELL_* bits); UG_ERROR for other values.
    int SetCurrentCellMode(int mode);
    // UG_MULTISELECT_*; any mode with the row bit selects whole rows.
    int SetMultiSelectMode(int mode);
    int GetMultiSelectMode() const;
    // Keeps the first numCols columns in place when the grid scrolls sideways; 0 locks none.
    int LockColumns(int numCols);

    // Data sources; AddDataSource answers the source's index.
    int AddDataSource(CUGDataSource* source);
    int SetDefDataSource(int index);
    int GetDefDataSource() const;
    CUGDataSource* GetDataSource(int index) const;

    int SetNumberCols(int cols, BOOL redraw = TRUE);
    int GetNumberCols() const;
    int SetNumberRows(long rows, BOOL redraw = TRUE);
    long GetNumberRows() const;

    // The cell as painted: defaults under the data source's answer.
    int GetCell(int col, long row, CUGCell* cell);
    // Stores through the data source; UG_NA when it refuses.
    int SetCell(int col, long row, CUGCell* cell);
    CString QuickGetText(int col, long row);

    // Selection and the current cell.
    int ClearSelections();
    int Select(int col, long row);
    int SelectRange(int startCol, long startRow, int endCol, long endRow);
    BOOL IsSelected(int col, long row) const;
    int GotoCell(int col, long row);
    int SetCurrentCell(int col, long row) { return GotoCell(col, row); }
    int GetCurrentCol() const;
    long GetCurrentRow() const;
    long GetTopRow() const;
    int SetTopRow(long row);

    // Columns.
    int GetColTranslation(int col) const;
    int SetColTranslation(int col, int transCol);
    int GetColWidth(int col) const;
    int GetColWidth(int col, int* width) const;
    int SetColWidth(int col, int width);
    // Widens the columns to their widest text in the first calcRange rows (flag: UG_BESTFIT_*).
    virtual int BestFit(int startCol, int endCol, int calcRange, int flag);
    // Shares the window's width out among the columns in proportion to their widths.
    virtual int FitToWindow(int startCol, int endCol);

    int SortBy(int col, int flag = UG_SORT_ASCENDING);
    int SortBy(int* cols, int num, int flag);

    // Painting.
    int SetPaintMode(BOOL paint);
    BOOL GetPaintMode() const;
    int EnableUpdate(BOOL enable) { return SetPaintMode(enable); }
    int RedrawAll();
    int RedrawRow(long row);
    int RedrawCol(int col);
    int RedrawCell(int col, long row);
    void AdjustComponentSizes();

    // The in-place editor.
    int StartEdit();
    int StartEdit(int key);
    int StartEdit(int col, long row, int key);
    int CancelEdit();
    BOOL IsEditing() const;
    // Opens a drop-list cell's editor with its list unfolded (Alt+Down and F4 do it on the
    // current cell).
    int OpenDropList(int col, long row);

    // Column swapping by dragging a heading.
    int EnableColSwapping(BOOL enable);

    // The pop-up menu of a right click: OnMenuStart may fill or refuse it, a choice comes back
    // through OnMenuCommand. An item with id -1 or an empty text is a separator.
    int EnableMenu(BOOL enable);
    int EmptyMenu();
    int AddMenuItem(int ID, LPCTSTR string);
    int RemoveMenuItem(int ID);
    CMenu* GetPopupMenu();
    // Opens the menu over a cell (section UG_GRID) or a heading, at a point of the grid's window.
    int StartMenu(int col, long row, POINT* point, int section);

    // Hooks. Answers: TRUE allows, FALSE refuses.
    using CWnd::OnKeyDown;
    using CWnd::OnKeyUp;
    using CWnd::OnKillFocus;
    using CWnd::OnSetFocus;
    // The grid's visible width changed (its window was resized or maximized).
    virtual void OnGridResized() {}
    virtual void OnSetFocus(int /*section*/) {}
    virtual void OnKillFocus(int /*section*/) {}
    virtual int OnCanMove(int /*oldCol*/, long /*oldRow*/, int /*newCol*/, long /*newRow*/) { return TRUE; }
    virtual void OnColChange(int /*oldCol*/, int /*newCol*/) {}
    virtual void OnRowChange(long /*oldRow*/, long /*newRow*/) {}
    virtual void OnCellChange(int /*oldCol*/, int /*newCol*/, long /*oldRow*/, long /*newRow*/) {}
    // The bounds of the whole selection after any change, by the user or the program; -1 when empty.
    virtual void OnSelectionChanged(int /*startCol*/, long /*startRow*/, int /*endCol*/, long /*endRow*/,
                                    int /*blockNum*/)
    {
    }
    // updn: TRUE pressed, FALSE released; processed: the cell type has handled it.
    virtual void OnLClicked(int /*col*/, long /*row*/, int /*updn*/, RECT* /*rect*/, POINT* /*point*/,
                            int /*processed*/)
    {
    }
    virtual void OnDClicked(int /*col*/, long /*row*/, RECT* /*rect*/, POINT* /*point*/, BOOL /*processed*/)
    {
    }
    virtual void OnTH_LClicked(int /*col*/, long /*row*/, int /*updn*/, RECT* /*rect*/, POINT* /*point*/,
                               BOOL /*processed*/)
    {
    }
    virtual void OnSH_LClicked(int /*col*/, long /*row*/, int /*updn*/, RECT* /*rect*/, POINT* /*point*/,
                               BOOL /*processed*/)
    {
    }
    virtual void OnCharDown(UINT* /*vcKey*/, BOOL /*processed*/) {}
    virtual void OnKeyDown(UINT* /*vcKey*/, BOOL /*processed*/) {}
    virtual void OnKeyUp(UINT* /*vcKey*/, BOOL /*processed*/) {}
    // Cell types tell of events (UGCT_DROPLISTSTART, UGCT_ELLIPSISBUTTONCLICK); FALSE stops it.
    virtual int OnCellTypeNotify(long /*ID*/, int /*col*/, long /*row*/, long /*msg*/, long /*param*/)
    {
        return TRUE;
    }
    virtual int OnEditStart(int /*col*/, long /*row*/, CWnd** /*edit*/) { return TRUE; }
    // 0 keeps the editor open and the text untaken.
    virtual int OnEditFinish(int /*col*/, long /*row*/, CWnd* /*edit*/, LPCTSTR /*string*/,
                             BOOL /*cancelFlag*/)
    {
        return TRUE;
    }
    virtual int OnEditContinue(int /*oldCol*/, long /*oldRow*/, int* /*newCol*/, long* /*newRow*/)
    {
        return TRUE;
    }
    // An in-place editor has closed and none is open: the columns may now be refitted without
    // moving a cell under the user's typing.
    virtual void OnEditorClosed() {}
    virtual int OnCanSizeRow(long /*row*/) { return FALSE; }
    virtual int OnCanSizeTopHdg() { return FALSE; }
    virtual COLORREF OnGetDefBackColor(int section);
    // Orders two cells for the memory data source's sort.
    virtual int OnSortEvaluate(CUGCell* cell1, CUGCell* cell2, int flags);
    // FALSE shows no menu.
    virtual int OnMenuStart(int /*col*/, long /*row*/, int /*section*/) { return TRUE; }
    virtual void OnMenuCommand(int /*col*/, long /*row*/, int /*section*/, int /*item*/) {}
    virtual BOOL OnCanColSwap(int /*fromCol*/, int /*toCol*/) { return TRUE; }
    virtual void OnColSwapped(int /*fromCol*/, int /*toCol*/) {}

    // How the current cell was last moved and the mouse keys then (the row display reads these).
    int m_moveType = 0;   // 3 mouse drag, 0 no button, 1 Ctrl+click
    UINT m_moveFlags = 0; // 4 Shift, 8 Ctrl

private:
    friend class CUGCtrlPrivate;
    std::unique_ptr<CUGCtrlPrivate> p;
};

constexpr int UG_BESTFIT_TOPHEADINGS = 1;
constexpr int UG_BESTFIT_AVERAGE = 2;
