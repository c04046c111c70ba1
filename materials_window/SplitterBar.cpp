/*
 * Turns a left-button drag into tops the owner accepts: the press records the grab, moves during
 * the drag ask m_accept and place the bar, and the release asks once more before handing the
 * result to m_dropped.
 */
#include "materials_window/SplitterBar.h"

#include <QMouseEvent>

SplitterBar::SplitterBar(QWidget* parent, std::function<int(int wanted, int last)> accept,
                         std::function<void(int top)> dropped)
    : QWidget(parent), m_accept(std::move(accept)), m_dropped(std::move(dropped))
{
    setCursor(Qt::SizeVerCursor);
}

int SplitterBar::WantedTop(QMouseEvent* event) const
{
    // Keeps the grabbed point under the pointer: grabbed 3 pixels down, a pointer at 203 in the
    // parent wants top 200.
    return mapToParent(event->position().toPoint()).y() - m_grabOffset;
}

void SplitterBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_dragging = true;
    m_grabOffset = event->position().toPoint().y();
    m_lastTop = y();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return QWidget::mouseMoveEvent(event);
    m_lastTop = m_accept(WantedTop(event), m_lastTop);
    move(x(), m_lastTop);
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_dragging = false;
    m_lastTop = m_accept(WantedTop(event), m_lastTop);
    m_dropped(m_lastTop);
}
