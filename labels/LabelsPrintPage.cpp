#include "labels/LabelsPrintPage.h"

#include "layouts/IDeviceDriver.h"

namespace Printing
{
namespace
{
constexpr int AlignLeft = 0;
constexpr int AlignBottom = 2;
} // namespace

void LabelsPrintPage::Paint(IDeviceDriver& driver)
{
    CDC* dc = driver.GetDC();
    for (const LabelCell& cell : m_cells)
    {
        // A text longer than its label is cut at the label's edge, never run into the next one.
        const int saved = dc ? dc->SaveDC() : 0;
        if (dc)
            dc->IntersectClipRect(cell.text);
        driver.DrawWrappedText(cell.label, cell.text, IDeviceDriver::LabelMainFont, AlignLeft);
        if (!cell.info.IsEmpty())
            driver.DrawCellText(cell.info, cell.text, IDeviceDriver::LabelInfoFont, AlignLeft, AlignBottom);
        if (dc)
            dc->RestoreDC(saved);
    }
}
} // namespace Printing
