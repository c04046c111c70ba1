#pragma once

// What a grid display manager asks of the grid control it serves. The control (a window) sits above
// this Qt-free layer, so the manager reaches it only through this interface; rows and columns are the
// control's (display positions for columns unless said otherwise).

#include "platform/core/CString.h"

#include <functional>
#include <vector>

class CUGDataSource;

// The system clipboard as the grids use it: Unicode text beside a private format of the program.
class IGridClipboard
{
public:
    virtual ~IGridClipboard() = default;
    virtual bool Put(const CString& text, unsigned privateFormat, const CString& privateText) = 0;
    // The private text when the format is there, else false.
    virtual bool GetPrivate(unsigned privateFormat, CString& privateText) = 0;
    virtual bool GetText(CString& text) = 0;
};

class IGridControl
{
public:
    virtual ~IGridControl() = default;

    virtual bool IsCurrentSource(const CUGDataSource* source) const = 0;
    virtual long CurrentRow() const = 0;
    virtual int CurrentColumn() const = 0;
    // Moves the current cell; the move source and key state say to the source how it was made.
    virtual void MoveCurrentCell(int col, long row, int moveType, unsigned moveFlags) = 0;
    // How the last move of the current cell was made (GridMove values) and the keys held then.
    virtual int LastMoveType() const = 0;
    virtual unsigned LastMoveKeys() const = 0;
    virtual void ClearRowSelection() = 0;
    virtual void SelectWholeRow(long row) = 0;
    virtual bool IsRowSelected(long row) const = 0;
    virtual long FirstSelectedRow() const = 0;
    virtual std::vector<long> SelectedRows() const = 0;

    virtual bool IsEditorOpen() const = 0;
    // The display position of the open editor, -1 when none.
    virtual int EditorPosition() const = 0;
    // Ends the open edit as a focus change would: the typed text is offered to the source.
    virtual void FinishEditor() = 0;
    virtual void CancelEditor() = 0;

    virtual int ColumnCount() const = 0;
    virtual void SetColumnCount(int count) = 0;
    virtual int ColumnAt(int position) const = 0;
    virtual void SetColumnAt(int position, int column) = 0;

    // The control's number of the grid font in italics (the new row's prompt).
    virtual int GetGridItalicFont() const = 0;

    virtual void RedrawGrid() = 0;
    virtual void RedrawGridRow(long row) = 0;
    virtual void SuspendGridRedraw() = 0;
    virtual void ResumeGridRedraw() = 0;
    virtual void ApplyColumnSizing() = 0;
    virtual void FocusGrid() = 0;

    // The pop-up menu being built for the current right click.
    virtual void ClearMenu() = 0;
    virtual void AddMenuEntry(int id, const CString& text, bool enabled, bool checked) = 0;

    virtual IGridClipboard& Clipboard() = 0;
    // Runs the task once the grid's current event is done.
    virtual void PostTask(std::function<void()> task) = 0;
};

// Holds the control's redraw suspended for its lifetime; nests.
class GridRedrawScope
{
public:
    explicit GridRedrawScope(IGridControl* grid) : m_grid(grid)
    {
        if (m_grid)
            m_grid->SuspendGridRedraw();
    }
    ~GridRedrawScope()
    {
        if (m_grid)
            m_grid->ResumeGridRedraw();
    }
    GridRedrawScope(const GridRedrawScope&) = delete;
    GridRedrawScope& operator=(const GridRedrawScope&) = delete;

private:
    IGridControl* m_grid;
};

// A data source that talks back to its control; the control hands itself over when the source is
// added to it.
class IGridControlClient
{
public:
    virtual ~IGridControlClient() = default;
    virtual void SetGridControl(IGridControl* grid) = 0;
};
