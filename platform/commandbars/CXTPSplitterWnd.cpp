/*
 * Translates style bits into the splitter's drag, sizing and border settings. The two switches
 * change one bit of the stored style and pass the whole through SetSplitterStyle, so flags and
 * layout follow together.
 */
#include "platform/commandbars/CXTPSplitterWnd.h"

IMPLEMENT_DYNAMIC(CXTPSplitterWnd, CSplitterWnd)

void CXTPSplitterWnd::SetSplitterStyle(DWORD dwxStyle)
{
    m_dwxStyle = dwxStyle;
    m_bFullDrag = (dwxStyle & XTP_SPLIT_NOFULLDRAG) ? FALSE : TRUE;
    m_bAllowSizing = (dwxStyle & XTP_SPLIT_NOSIZE) ? FALSE : TRUE;
    // The border widths are touched only when this bit is set; otherwise they keep their current
    // values.
    if (dwxStyle & XTP_SPLIT_NOBORDER)
        m_cxBorder = m_cyBorder = 0;
    RecalcLayout();
}

void CXTPSplitterWnd::SetFullDrag(BOOL bFullDrag)
{
    // The bit means "no full drag", so turning full drag on clears it.
    SetSplitterStyle(bFullDrag ? (m_dwxStyle & ~XTP_SPLIT_NOFULLDRAG) : (m_dwxStyle | XTP_SPLIT_NOFULLDRAG));
}

void CXTPSplitterWnd::EnableNoSize(BOOL bNoSize)
{
    SetSplitterStyle(bNoSize ? (m_dwxStyle | XTP_SPLIT_NOSIZE) : (m_dwxStyle & ~XTP_SPLIT_NOSIZE));
}
