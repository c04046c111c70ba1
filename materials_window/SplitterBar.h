#pragma once

#include <QWidget>

#include <functional>

// The bar between the Raw Materials tab's upper panes and its stock-row grid. A drag moves only
// the bar (to the tops the owner accepts); the drop hands the last accepted top to the owner.
class SplitterBar : public QWidget
{
public:
    // accept: the top the bar may take for a wanted top (in the parent's coordinates), given the
    // last accepted one; dropped: the drag ended at this top.
    SplitterBar(QWidget* parent, std::function<int(int wanted, int last)> accept,
                std::function<void(int top)> dropped);

    bool IsDragging() const { return m_dragging; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int WantedTop(QMouseEvent* event) const;

    std::function<int(int, int)> m_accept;
    std::function<void(int)> m_dropped;
    bool m_dragging = false;
    int m_grabOffset = 0;
    int m_lastTop = 0;
};
