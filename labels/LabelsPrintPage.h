#pragma once

#include "labels/LabelCell.h"
#include "printing/PrintRowBase.h"

#include <vector>

namespace Printing
{
// One sheet of labels: a row as high as the page, so that every sheet is a page of its own.
class LabelsPrintPage : public PrintRowBase
{
public:
    explicit LabelsPrintPage(const CRect& rect) : PrintRowBase(rect) {}

    void AddCell(LabelCell cell) { m_cells.push_back(std::move(cell)); }
    bool IsEmpty() const { return m_cells.empty(); }
    const std::vector<LabelCell>& GetCells() const { return m_cells; }

    // A sheet's labels keep their places on the paper, whatever the rectangle: nothing clips it.
    void ClipToHeight(int) override {}
    void Paint(IDeviceDriver& driver) override;

private:
    std::vector<LabelCell> m_cells;
};
} // namespace Printing
