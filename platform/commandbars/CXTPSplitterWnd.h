#pragma once

#include "platform/ui/CSplitterWnd.h"

// Splitter styles (CXTPSplitterWnd::SetSplitterStyle).
constexpr DWORD XTP_SPLIT_DOTTRACKER = 0x0001;
// The panes take their size when the bar is let go, not while it moves.
constexpr DWORD XTP_SPLIT_NOFULLDRAG = 0x0002;
// No border around the panes.
constexpr DWORD XTP_SPLIT_NOBORDER = 0x0004;
// The user cannot move the bars.
constexpr DWORD XTP_SPLIT_NOSIZE = 0x0008;

// The toolkit's static splitter: the framework's, with its dragging, sizing and border set by
// style.
class CXTPSplitterWnd : public CSplitterWnd
{
    DECLARE_DYNAMIC(CXTPSplitterWnd)

public:
    CXTPSplitterWnd() = default;

    void SetSplitterStyle(DWORD dwxStyle);
    DWORD GetSplitterStyle() const { return m_dwxStyle; }
    void SetFullDrag(BOOL bFullDrag);
    void EnableNoSize(BOOL bNoSize = TRUE);

private:
    DWORD m_dwxStyle = 0;
};
