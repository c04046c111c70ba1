/*
 * Builds four panes, the tree, the take-off control, the diagram and the thumbnails, inside nested
 * splitters arranged for a wide or a tall layout. Create makes the control objects, CreateWide or
 * CreateTall makes their windows from the outer splitter inwards, and the closing OnSize lays them
 * out. Stored pane sizes are read during creation and written back by SavePaneSizes, under
 * separate preferences for each layout. EnforceRowMinimums and EnforceColumnMinimums push the
 * current sizes back towards their minimums.
 */
#include "layouts/LayoutsContent.h"

#include "foundation/PreferenceIds.h"
#include "layouts/InteractiveDiagramWnd.h"
#include "layouts/LayoutPrefs.h"
#include "layouts/LayoutsTreeMgr.h"
#include "layouts/LayoutsViewMgr.h"
#include "layouts/TakeOffCtrl.h"
#include "layouts/ThumbnailsZone.h"

#include <algorithm>

namespace
{
constexpr int DefaultPaneSize = 250;
constexpr UINT TreeId = 6367;

int Clamped(int id, int minimum)
{
    return std::max(LayoutPrefs::GetInt(id, DefaultPaneSize), minimum);
}

// Moves room from the first of two rows or columns to the second, as far as the first keeps its
// minimum; false when nothing had to change.
bool Enforce(int& first, int& second, int firstMinimum, int secondMinimum)
{
    // A short second pane takes room from the first: 300 and 50 with minimums of 100 and 120
    // become 230 and 120. A first pane below its minimum is raised without taking from the second,
    // so 60 and 50 with minimums of 100 become 100 and 50, and a further call then reports no
    // change.
    if (first > firstMinimum && second > secondMinimum)
        return false;
    const int oldFirst = first;
    const int oldSecond = second;
    first = std::max(first, firstMinimum);
    if (second < secondMinimum)
    {
        const int moved = std::min(secondMinimum - second, first - firstMinimum);
        second += moved;
        first -= moved;
    }
    return first != oldFirst || second != oldSecond;
}
} // namespace

// The thumbnails column keeps its fixed width; the first column gets the rest less the splitter
// gap, and zero when the window is too narrow.
void ThumbnailsColumnSplitter::SizeColumns(int width)
{
    SetColumnInfo(0, std::max(0, width - ThumbnailsWidth - m_cxSplitterGap), m_firstMinimum);
    SetColumnInfo(1, ThumbnailsWidth, ThumbnailsWidth);
}

void ThumbnailsColumnSplitter::OnSize(UINT type, int cx, int cy)
{
    // Both columns must exist before they can be sized, and the widths go in before the base class
    // lays the panes out.
    if (GetColumnCount() == 2)
        SizeColumns(cx);
    CXTPSplitterWnd::OnSize(type, cx, cy);
}

// The column beside the thumbnails holds the diagram alone when wide but the whole centre splitter
// when tall, hence the two minimums.
LayoutsContent::LayoutsContent(LayoutsViewMgr* controller, bool wide)
    : m_controller(controller), m_wide(wide),
      m_thumbsSplitter(wide ? WideDiagramMinimum : TallCentreMinimum)
{
}

LayoutsContent::~LayoutsContent() = default;

void LayoutsContent::PrepareSplitter(CXTPSplitterWnd& splitter, bool fixed)
{
    DWORD style = XTP_SPLIT_NOFULLDRAG | XTP_SPLIT_NOBORDER;
    if (fixed)
        style |= XTP_SPLIT_NOSIZE;
    splitter.SetSplitterStyle(style);
}

BOOL LayoutsContent::Create(CWnd* parent, const CRect& rect)
{
    if (!CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, ContentId))
        return FALSE;
    m_tree = std::make_shared<LayoutsTreeCtrl>();
    m_takeOff = std::make_shared<TakeOffCtrl>();
    m_thumbnails = std::make_shared<ThumbnailsZone>();
    m_diagram = std::make_shared<InteractiveDiagramWnd>(m_controller, &m_controller->GetMouseMgr(),
                                                        m_controller->GetEditor());
    const bool made = m_wide ? CreateWide() : CreateTall();
    // A size message arriving during CWnd::Create finds no m_main to move, so the size is applied
    // once the panes exist.
    if (made)
        OnSize(0, rect.Width(), rect.Height());
    return made ? TRUE : FALSE;
}

// Two rows: tree and take-off side by side on top, diagram and thumbnails below. Each nested
// splitter or control is created with the id IdFromRowCol gives for its cell, since the parent
// splitter finds its panes by that id.
bool LayoutsContent::CreateWide()
{
    PrepareSplitter(m_main, false);
    PrepareSplitter(m_top, false);
    PrepareSplitter(m_thumbsSplitter, true);
    if (!m_main.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN))
        return false;
    if (!m_top.CreateStatic(&m_main, 1, 2, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, m_main.IdFromRowCol(0, 0)))
        return false;
    if (!m_thumbsSplitter.CreateStatic(&m_main, 1, 2, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                       m_main.IdFromRowCol(1, 0)))
        return false;
    if (!m_tree->Create(LayoutsTreeCtrl::Style, CRect(), &m_top, m_top.IdFromRowCol(0, 0)))
        return false;
    if (!m_takeOff->Create(&m_top, m_top.IdFromRowCol(0, 1)))
        return false;
    if (!m_diagram->Create(&m_thumbsSplitter, CRect(), m_thumbsSplitter.IdFromRowCol(0, 0)))
        return false;
    if (!m_thumbnails->Create(&m_thumbsSplitter, m_thumbsSplitter.IdFromRowCol(0, 1)))
        return false;
    // These sizes take effect at the next layout, which Create brings about through OnSize.
    m_main.SetRowInfo(0, Clamped(PrefId::LayoutsWideGridHeight, MinimumGridHeight), 0);
    m_main.SetRowInfo(1, MinimumRow, MinimumRow);
    m_top.SetColumnInfo(0, Clamped(PrefId::LayoutsWideTreeWidth, MinimumTreeWidth), 0);
    return true;
}

// Two columns: the tree on the left, and on the right the thumbnails beside m_centre, which stacks
// the take-off over the diagram. A splitter has to exist before the panes inside it, which sets
// the order of the calls.
bool LayoutsContent::CreateTall()
{
    PrepareSplitter(m_main, false);
    PrepareSplitter(m_centre, false);
    PrepareSplitter(m_thumbsSplitter, true);
    if (!m_main.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN))
        return false;
    if (!m_tree->Create(LayoutsTreeCtrl::Style, CRect(), &m_main, m_main.IdFromRowCol(0, 0)))
        return false;
    if (!m_thumbsSplitter.CreateStatic(&m_main, 1, 2, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                       m_main.IdFromRowCol(0, 1)))
        return false;
    if (!m_centre.CreateStatic(&m_thumbsSplitter, 2, 1, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                               m_thumbsSplitter.IdFromRowCol(0, 0)))
        return false;
    if (!m_thumbnails->Create(&m_thumbsSplitter, m_thumbsSplitter.IdFromRowCol(0, 1)))
        return false;
    if (!m_takeOff->Create(&m_centre, m_centre.IdFromRowCol(0, 0)))
        return false;
    if (!m_diagram->Create(&m_centre, CRect(), m_centre.IdFromRowCol(1, 0)))
        return false;
    m_main.SetColumnInfo(0, LayoutPrefs::GetInt(PrefId::LayoutsTallTreeWidth, DefaultPaneSize), 0);
    m_centre.SetRowInfo(0, Clamped(PrefId::LayoutsTallGridHeight, MinimumGridHeight), 0);
    return true;
}

void LayoutsContent::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (m_main.GetSafeHwnd())
        m_main.MoveWindow(0, 0, cx, cy);
}

// Returns true when the rows already fit or cannot be checked, and false after changing them and
// laying out again, the reverse of what Enforce returns.
bool LayoutsContent::EnforceRowMinimums()
{
    CXTPSplitterWnd& splitter = RowSplitter();
    if (!splitter.GetSafeHwnd() || splitter.GetRowCount() < 2)
        return true;
    int r0 = 0;
    int r1 = 0;
    int minimum = 0;
    splitter.GetRowInfo(0, r0, minimum);
    splitter.GetRowInfo(1, r1, minimum);
    if (!Enforce(r0, r1, MinimumRow, MinimumRow))
        return true;
    splitter.SetRowInfo(0, std::max(0, r0), 0);
    splitter.SetRowInfo(1, std::max(0, r1), m_wide ? MinimumRow : 0);
    splitter.RecalcLayout();
    return false;
}

void LayoutsContent::EnforceColumnMinimums()
{
    CXTPSplitterWnd& splitter = ColumnSplitter();
    if (!splitter.GetSafeHwnd() || splitter.GetColumnCount() < 2)
        return;
    int c0 = 0;
    int c1 = 0;
    int minimum = 0;
    splitter.GetColumnInfo(0, c0, minimum);
    splitter.GetColumnInfo(1, c1, minimum);
    if (!Enforce(c0, c1, MinimumTreeWidth, m_wide ? WideRightMinimum : TallRightMinimum))
        return;
    splitter.SetColumnInfo(0, std::max(0, c0), 0);
    splitter.SetColumnInfo(1, std::max(0, c1), 0);
    splitter.RecalcLayout();
}

// Saves just the first row or column of the splitters the user can drag, since the second follows
// from the window's size. The handle checks keep a splitter that was never created from
// overwriting a stored size with 0.
void LayoutsContent::SavePaneSizes()
{
    int size = 0;
    int minimum = 0;
    if (m_wide)
    {
        if (m_main.GetSafeHwnd())
        {
            m_main.GetRowInfo(0, size, minimum);
            LayoutPrefs::SetInt(PrefId::LayoutsWideGridHeight, size);
        }
        if (m_top.GetSafeHwnd())
        {
            m_top.GetColumnInfo(0, size, minimum);
            LayoutPrefs::SetInt(PrefId::LayoutsWideTreeWidth, size);
        }
        return;
    }
    if (m_main.GetSafeHwnd())
    {
        m_main.GetColumnInfo(0, size, minimum);
        LayoutPrefs::SetInt(PrefId::LayoutsTallTreeWidth, size);
    }
    if (m_centre.GetSafeHwnd())
    {
        m_centre.GetRowInfo(0, size, minimum);
        LayoutPrefs::SetInt(PrefId::LayoutsTallGridHeight, size);
    }
}
