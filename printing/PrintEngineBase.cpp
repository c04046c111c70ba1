/*
 * Keeps a print job as a list of page records and one flat list of rows, and paints single pages
 * from them. PreparePages has to run first: it works out the rectangles for both orientations and
 * calls GenerateContent, which opens pages and appends rows. A page owns the rows from its
 * firstRow up to the next page's firstRow, so both lists must be filled in print order. PrintPage
 * then draws the header, the footer and the rows of a page, counting from 1.
 */
#include "printing/PrintEngineBase.h"

#include "foundation/DateFormat.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "layouts/IDeviceDriver.h"
#include "printing/IPrintSource.h"
#include "printing/PrintDrawing.h"
#include "printing/PrintSections.h"

#include <algorithm>
#include <stdexcept>

namespace Printing
{
namespace
{
constexpr int FooterFont = IDeviceDriver::SmallHeadingFont;
constexpr int ThousandthsPerInch = 1000;
constexpr float EdgeInches = 0.02F;

CRect Shrink(const CRect& rect, const CRect& margins)
{
    return CRect(rect.left + margins.left, rect.top + margins.top, rect.right - margins.right,
                 rect.bottom - margins.bottom);
}

// Rounds to the nearest unit for values that are not negative: 333 thousandths at 600 per inch is
// (199800 + 500) / 1000 = 200. The product is taken in 64 bits so that it cannot overflow.
int MulDiv(int value, int numerator, int denominator)
{
    return static_cast<int>((static_cast<long long>(value) * numerator + denominator / 2) / denominator);
}
} // namespace

// The fallback counts only when there is no preferences object; otherwise the stored value wins.
bool PrintPrefBool(int id, bool fallback)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs ? prefs->GetBool(id) : fallback;
}

int PrintPrefInt(int id, int fallback)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs ? prefs->GetInt(id) : fallback;
}

PrintSetupSettings CurrentPrintSetup()
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs ? prefs->GetPrintSetup() : PrintSetupSettings();
}

PrintEngineBase::PrintEngineBase(std::shared_ptr<IDeviceDriver> driver, IPrintSource* source, int mode)
    : m_driver(std::move(driver)), m_source(source), m_mode(mode)
{
}

PrintEngineBase::~PrintEngineBase() = default;

void PrintEngineBase::AddRow(const PrintRowPtr& row)
{
    m_rows.push_back(row);
}

void PrintEngineBase::AddRowOnNewPage(const PrintRowPtr& row)
{
    if (m_pages.empty())
        throw std::logic_error("Invalid operation");
    // The new page inherits section, orientation and rectangles from the last one, which is why a
    // page must exist. firstRow is taken before the row is appended, so it is that row's index.
    PageRecord next = m_pages.back();
    ++next.pageNumber;
    next.firstRow = m_rows.size();
    m_pages.push_back(next);
    m_rows.push_back(row);
}

PrintTextGroup PrintEngineBase::GetPrinterSettings() const
{
    return CurrentPrintSetup().documentPrinter;
}

// The result is four separate edge widths in device units, not a rectangle on the page.
CRect PrintEngineBase::GetMargins() const
{
    const PrintTextGroup block = GetPrinterSettings();
    const int resolution = m_driver->GetPixelsPerInch();
    return CRect(MulDiv(block.marginLeft, resolution, ThousandthsPerInch),
                 MulDiv(block.marginTop, resolution, ThousandthsPerInch),
                 MulDiv(block.marginRight, resolution, ThousandthsPerInch),
                 MulDiv(block.marginBottom, resolution, ThousandthsPerInch));
}

OrientedRects PrintEngineBase::GetBodyRects(const OrientedRects& content) const
{
    const int band = static_cast<int>(BandInches * static_cast<float>(m_driver->GetPixelsPerInch()));
    OrientedRects body = content;
    for (CRect* rect : {&body.portrait, &body.landscape})
    {
        rect->top += band;
        rect->bottom -= band;
    }
    return body;
}

bool PrintEngineBase::PreparePages()
{
    const CRect page = m_driver->GetPageRect();
    // The driver reports one orientation and the other is made by swapping the sides: 5100 by 6600
    // also gives a landscape page of 6600 by 5100.
    const CRect swapped(0, 0, page.Height(), page.Width());
    if (page.Width() > page.Height())
        m_page = {swapped, page};
    else
        m_page = {page, swapped};
    const CRect margins = GetMargins();
    m_content = {Shrink(m_page.portrait, margins), Shrink(m_page.landscape, margins)};
    m_body = GetBodyRects(m_content);
    if (GenerateContent())
        return true;
    // Drops whatever was generated before the failure or cancellation, so no partial job can be
    // printed.
    m_pages.clear();
    m_rows.clear();
    return false;
}

int PrintEngineBase::GetPageOrientation(int page) const
{
    if (page < 1 || page > GetPageCount())
        return Portrait;
    return Page(page).orientation;
}

// With first rows 0 and 5 and nine rows in all, page 1 ends at row 4 and page 2 at row 8. A page
// without rows gets one less than its firstRow, possibly -1, hence the signed type.
long PrintEngineBase::GetLastRowOfPage(int page) const
{
    if (page < GetPageCount())
        return static_cast<long>(Page(page + 1).firstRow) - 1;
    return static_cast<long>(m_rows.size()) - 1;
}

// Numbering restarts at 1 here, while AddRowOnNewPage counts on from it.
const PageRecord& PrintEngineBase::PushPage(int section, int orientation)
{
    PageRecord record;
    record.content = m_content.Get(orientation);
    record.body = m_body.Get(orientation);
    record.section = section;
    record.orientation = orientation;
    record.pageNumber = 1;
    record.firstRow = m_rows.size();
    m_pages.push_back(record);
    return m_pages.back();
}

// The area serves as content and body alike, so no band is kept free for a header or footer.
const PageRecord& PrintEngineBase::PushPage(int section, int orientation, const CRect& area)
{
    PageRecord record;
    record.content = area;
    record.body = area;
    record.section = section;
    record.orientation = orientation;
    record.pageNumber = 1;
    record.firstRow = m_rows.size();
    m_pages.push_back(record);
    return m_pages.back();
}

GeneratorArgs PrintEngineBase::MakeGeneratorArgs(const PageRecord& page) const
{
    GeneratorArgs args;
    args.driver = m_driver;
    args.body = page.body;
    args.orientation = page.orientation;
    args.gridLines = PrintPrefBool(PrefId::GridGridlines, true);
    args.stretch = true;
    args.shading = PrintPrefBool(PrefId::PrintShadeRowsForGridlines, false);
    args.source = m_source;
    return args;
}

void PrintEngineBase::PrintPage(int page)
{
    if (page < 1 || page > GetPageCount())
        return;
    PrintHeader(page);
    PrintFooter(page);
    PrintPageRows(page);
}

void PrintEngineBase::PrintPageRows(int page)
{
    const PageRecord& record = Page(page);
    CDC* dc = m_driver->GetDC();
    // Rows never reach into the header or footer band, whatever they hold.
    const int saved = dc ? dc->SaveDC() : 0;
    // Sides come from the content, top and bottom from the body. Without a device context the rows
    // are painted unclipped.
    if (dc)
        dc->IntersectClipRect(
            CRect(record.content.left, record.body.top, record.content.right, record.body.bottom));
    for (long i = static_cast<long>(record.firstRow); i <= GetLastRowOfPage(page); ++i)
        m_rows[static_cast<size_t>(i)]->Paint(*m_driver);
    // Lifts the clip again; otherwise it would also cut off the header and footer of the next
    // page.
    if (dc)
        dc->RestoreDC(saved);
}

CString PrintEngineBase::GetSectionName(int section)
{
    const int id = GetSectionNameId(section);
    return id ? GetResourceText(id) : CString();
}

void PrintEngineBase::DrawStandardFooter(int page, bool withDate)
{
    const PageRecord& record = Page(page);
    IDeviceDriver& driver = *m_driver;
    CRect footer = record.content;
    // All three footer texts share this strip, one line high at the foot of the content, and are
    // kept apart by alignment alone.
    footer.top = footer.bottom - LineHeight(driver, FooterFont) - 1;
    if (withDate)
        driver.DrawCellText(FormatShortDate(), footer, FooterFont, AlignLeft, 0);
    driver.DrawCellText(L"- " + (m_source ? m_source->GetOwnerName() : CString()) + L" -", footer, FooterFont,
                        AlignCentre, 0);
    const CString name = GetSectionName(record.section);
    CString number;
    number.Format(L"%d", record.pageNumber);
    // A section without a name shows the bare number; otherwise page 3 reads as the name, a colon
    // and 3.
    driver.DrawCellText(name.IsEmpty() ? number : name + L": " + number, footer, FooterFont, AlignRight, 0);
}
} // namespace Printing
