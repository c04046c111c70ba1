#pragma once

// CUGDataSource ("Ultimate Grid data source"): what a grid asks for its cells as it paints them,
// so a grid never holds a copy of its rows. Every hook has a harmless default; a program's source
// overrides the ones it serves. Free of Qt: the control is only named.

#include "platform/grid/CUGCell.h"

#include <functional>

class CUGCtrl;
class CWnd;

class CUGDataSource
{
public:
    virtual ~CUGDataSource() = default;

    virtual long GetNumRows() { return 0; }
    virtual int GetNumCols() { return 0; }
    virtual int AppendCol() { return UG_NA; }
    virtual int InsertCol(int /*col*/) { return UG_NA; }
    virtual int DeleteCol(int /*col*/) { return UG_NA; }

    // Fills in the cell; a negative column asks for the row heading, a negative row for the column
    // heading. UG_NA: no data here.
    virtual int GetCell(int /*col*/, long /*row*/, CUGCell* /*cell*/) { return UG_NA; }
    // Stores a cell changed by the user (a drop list, a check box, an edit); UG_NA refuses.
    virtual int SetCell(int /*col*/, long /*row*/, CUGCell* /*cell*/) { return UG_NA; }

    // Sorts by the columns in order (flags: UG_SORT_ASCENDING or UG_SORT_DESCENDING).
    virtual int SortBy(int* /*cols*/, int /*num*/, int /*flags*/) { return UG_NA; }

    // A channel for the program's own notifications.
    virtual int SetOption(int /*option*/, long /*param1*/, long /*param2*/) { return UG_NA; }
    virtual int GetOption(int /*option*/, long& /*param1*/, long& /*param2*/) { return UG_NA; }

    virtual void OnRowChange(long /*oldRow*/, long /*newRow*/) {}
    virtual BOOL OnCanMove(int /*oldCol*/, long /*oldRow*/, int /*newCol*/, long /*newRow*/) { return TRUE; }

    // May editing start here; the editor window may be swapped.
    virtual BOOL OnEditStart(int /*col*/, long /*row*/, CWnd** /*edit*/) { return TRUE; }
    // The edit ends with this text; 0 keeps the editor open (the text is not taken).
    virtual int OnEditFinish(int /*col*/, long /*row*/, CWnd* /*edit*/, LPCTSTR /*string*/,
                             BOOL /*cancelFlag*/)
    {
        return TRUE;
    }
    // May the editor move on to the next cell (which may be changed).
    virtual int OnEditContinue(int /*oldCol*/, long /*oldRow*/, int* /*newCol*/, long* /*newRow*/)
    {
        return TRUE;
    }

    // The pop-up menu is about to open over the section; FALSE shows none.
    virtual int OnMenuStart(int /*col*/, long /*row*/, int /*section*/) { return TRUE; }
    virtual void OnMenuCommand(int /*col*/, long /*row*/, int /*section*/, int /*item*/) {}

    // Tells the control (UG_DSNOTIFY_ROWCOUNT, UG_DSNOTIFY_ROWHEADING). Nothing without a control.
    void NotifyControl(int message, long param) const
    {
        if (m_notify)
            m_notify(message, param);
    }

    // Set by the control the source is added to.
    CUGCtrl* m_ctrl = nullptr;
    int m_ID = -1;
    std::function<void(int message, long param)> m_notify;
};
