#pragma once

#include "platform/core/Geometry.h"

#include <memory>

class IDeviceDriver;

namespace Printing
{
// One horizontal band of printed content with its own rectangle in device units. A generator
// places it; the engine paints it where it was placed.
class PrintRowBase
{
public:
    explicit PrintRowBase(const CRect& rect = CRect()) : m_rect(rect) {}
    virtual ~PrintRowBase() = default;
    PrintRowBase(const PrintRowBase&) = delete;
    PrintRowBase& operator=(const PrintRowBase&) = delete;

    // The height the row needs on the current page: more than its own when it must not be left
    // alone at the bottom of a page.
    virtual int Measure() const { return GetHeight(); }
    virtual void Paint(IDeviceDriver& driver) = 0;
    // A row taller than a whole page body is cut to the body's height, so that it never runs
    // into the footer; rows that can drop what no longer fits override this.
    virtual void ClipToHeight(int height) { m_rect.bottom = m_rect.top + height; }

    const CRect& GetRect() const { return m_rect; }
    int GetHeight() const { return m_rect.bottom - m_rect.top; }
    int GetWidth() const { return m_rect.right - m_rect.left; }
    void MoveTo(int top)
    {
        const int height = GetHeight();
        m_rect.top = top;
        m_rect.bottom = top + height;
    }
    void ShiftRight(int dx)
    {
        m_rect.left += dx;
        m_rect.right += dx;
    }
    void SetWidth(int width) { m_rect.right = m_rect.left + width; }

protected:
    CRect m_rect;
};

using PrintRowPtr = std::shared_ptr<PrintRowBase>;

// Where generators hand their rows to an engine.
class IPrintContentReceiver
{
public:
    virtual ~IPrintContentReceiver() = default;
    // Appends the row to the current page.
    virtual void AddRow(const PrintRowPtr& row) = 0;
    // Starts a new page with the row.
    virtual void AddRowOnNewPage(const PrintRowPtr& row) = 0;
};
} // namespace Printing
