#pragma once

#include "platform/ui/CWnd.h"
#include "shell/FHSplitterWndEx.h"

#include <memory>

class InteractiveDiagramWnd;
class LayoutsTreeCtrl;
class LayoutsViewMgr;
class TakeOffCtrl;
class ThumbnailsZone;

// The splitter whose second column, the thumbnails, keeps one width: the first column takes what
// the window leaves.
class ThumbnailsColumnSplitter : public FHSplitterWndEx
{
public:
    static constexpr int ThumbnailsWidth = 152;

    explicit ThumbnailsColumnSplitter(int firstColumnMinimum) : m_firstMinimum(firstColumnMinimum) {}
    void SizeColumns(int width);

protected:
    void OnSize(UINT type, int cx, int cy) override;

private:
    int m_firstMinimum;
};

// The five panes of the layouts window in one of its two arrangements: wide (tree and take-off
// list above, diagram and thumbnails below) or tall (tree at the left, the take-off list above
// the diagram, the thumbnails in a column at the right).
class LayoutsContent : public CWnd
{
public:
    static constexpr UINT ContentId = 6226;
    static constexpr int SplitterBar = 6;
    static constexpr int MinimumTreeWidth = 100;
    static constexpr int MinimumRow = 75;
    static constexpr int MinimumGridHeight = 75;
    static constexpr int WideRightMinimum = 100;
    static constexpr int TallRightMinimum = 264;
    static constexpr int WideDiagramMinimum = 50;
    static constexpr int TallCentreMinimum = 100;

    LayoutsContent(LayoutsViewMgr* controller, bool wide);
    ~LayoutsContent() override;

    BOOL Create(CWnd* parent, const CRect& rect);
    bool IsWide() const { return m_wide; }
    // True when the rows around the take-off list needed no change.
    bool EnforceRowMinimums();
    void EnforceColumnMinimums();
    void SavePaneSizes();

    const std::shared_ptr<LayoutsTreeCtrl>& GetTree() const { return m_tree; }
    const std::shared_ptr<TakeOffCtrl>& GetTakeOff() const { return m_takeOff; }
    const std::shared_ptr<InteractiveDiagramWnd>& GetDiagram() const { return m_diagram; }
    const std::shared_ptr<ThumbnailsZone>& GetThumbnails() const { return m_thumbnails; }

protected:
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    // Made with new by the frame; goes with its window.
    void PostNcDestroy() override { delete this; }

private:
    bool CreateWide();
    bool CreateTall();
    static void PrepareSplitter(CXTPSplitterWnd& splitter, bool fixed);
    // The splitter that holds the take-off list and the one beside the tree.
    CXTPSplitterWnd& RowSplitter() { return m_wide ? m_main : m_centre; }
    CXTPSplitterWnd& ColumnSplitter() { return m_wide ? m_top : m_main; }

    LayoutsViewMgr* m_controller;
    bool m_wide;
    FHSplitterWndEx m_main;
    FHSplitterWndEx m_top;
    FHSplitterWndEx m_centre;
    ThumbnailsColumnSplitter m_thumbsSplitter;
    std::shared_ptr<LayoutsTreeCtrl> m_tree;
    std::shared_ptr<TakeOffCtrl> m_takeOff;
    std::shared_ptr<InteractiveDiagramWnd> m_diagram;
    std::shared_ptr<ThumbnailsZone> m_thumbnails;
};
