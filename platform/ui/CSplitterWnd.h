#pragma once

#include "platform/ui/CWnd.h"

#include <vector>

struct CRuntimeClass;
class CSplitterWndPrivate;
struct CCreateContext;

// A static splitter: rows by columns of panes with bars between them. Each pane is a child
// window whose id is IdFromRowCol(row, col), made by CreateView or by any window's own Create
// with the splitter as parent. Layout gives each row and column but the last its ideal size
// while it fits (a size below the minimum hides the pane: it becomes 0), and the last the rest.
// Dragging a bar sets the ideal size of the row or column before it.
class CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)

public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    virtual BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols,
                              DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_BORDER,
                              UINT nID = AFX_IDW_PANE_FIRST);
    // Makes a pane from a run-time class (a view, a frame or any window), sized sizeInit.
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                            CCreateContext* pContext);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_cols.size()); }
    // The current size (as last laid out) and the minimum.
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);

    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const;
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol) const;

    virtual void RecalcLayout();

    // The bar a point of the window is on: the index of the row or column before it, else -1.
    int RowBarAt(CPoint point) const;
    int ColumnBarAt(CPoint point) const;
    // Moves a bar as a drag would (the sizes change only when the user may size).
    void TrackRowBar(int row, int y);
    void TrackColumnBar(int col, int x);

protected:
    void OnSize(UINT nType, int cx, int cy) override;

    // Sizes in pixels: a bar's width and the gap it leaves, and the border around the panes.
    int m_cxSplitter = 7;
    int m_cySplitter = 7;
    int m_cxSplitterGap = 7;
    int m_cySplitterGap = 7;
    int m_cxBorder = 2;
    int m_cyBorder = 2;
    // Whether the user may move the bars, and whether the panes follow the bar while it moves
    // (else they take the new size when it is let go).
    BOOL m_bAllowSizing = TRUE;
    BOOL m_bFullDrag = TRUE;

private:
    friend class CSplitterWndPrivate;
    struct RowColInfo
    {
        int ideal = 0;
        int min = 0;
        int cur = 0;
    };
    static void Layout(std::vector<RowColInfo>& infos, int available, int gap);
    std::vector<RowColInfo> m_rows;
    std::vector<RowColInfo> m_cols;
};
