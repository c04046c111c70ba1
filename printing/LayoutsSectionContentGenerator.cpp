/*
 * Turns the project's displayed diagrams into printed rows: diagrams in page cells, take-off lists
 * alone, or a diagram in the upper half of a page with its list below. The constructor reads the
 * diagrams and their facts into two vectors that share one index, and Generate picks a path by
 * mode. Each path walks the diagrams in ascending order and calls MakeInfo for each one, because
 * the same-size run is carried in members from call to call. Take-off grids come from a nested
 * generator that is handed the current position and gives back the new one.
 */
#include "printing/LayoutsSectionContentGenerator.h"

#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "layouts/PrintedDiagramPainter.h"
#include "printing/GridContentGenerators.h"
#include "printing/PrintDrawing.h"
#include "printing/PrintEngineBase.h"
#include "printing/PrintRows.h"

#include <algorithm>

namespace Printing
{
namespace
{
constexpr float GapInches = 0.5F;
constexpr int TakeOffTitleId = 4787;
constexpr int SameSizeTextId = 3031;

// One diagram in its cell, painted by the run's painter.
class LayoutDiagramPrintRow : public PrintRowBase
{
public:
    LayoutDiagramPrintRow(const CRect& rect, DiagramPrintInfo info,
                          std::shared_ptr<PrintedDiagramPainter> painter)
        : PrintRowBase(rect), m_info(std::move(info)), m_painter(std::move(painter))
    {
    }
    // The passed driver is ignored: the painter already holds the one it was made with.
    void Paint(IDeviceDriver&) override
    {
        m_painter->Paint(m_info.diagram, m_rect, m_info.sameSizeIndex, m_info.number, m_info.count,
                         m_info.sameSizeCount, false);
    }

private:
    DiagramPrintInfo m_info;
    std::shared_ptr<PrintedDiagramPainter> m_painter;
};

// Fills the resource text's placeholders: index 2 of count 5 puts 2 for %1 and 5 for %2, wherever
// the text has them.
CString SameSizeText(int index, int count)
{
    CString text = GetResourceText(SameSizeTextId);
    CString a;
    CString b;
    a.Format(L"%d", index);
    b.Format(L"%d", count);
    text.Replace(L"%1", a);
    text.Replace(L"%2", b);
    return text;
}

// The heading over a diagram's take-off list: the stock's title and its caption lines. It asks
// for half its height again, so that its list does not start alone at the foot of a page.
class TakeOffSubHeadPrintRow : public PrintRowBase
{
public:
    TakeOffSubHeadPrintRow(const CRect& position, IDeviceDriver& driver, const DiagramPrintInfo& info,
                           const DiagramFacts& facts)
        : m_title(facts.title)
    {
        m_lines = SameSizeText(info.sameSizeIndex, info.sameSizeCount);
        for (const CString& line : facts.lines)
            m_lines += L"\n" + line;
        // One line for the same-size text plus one per caption line, so three captions reserve
        // four grid-font lines. A caption must not hold a line break of its own, or the reserved
        // height falls short.
        const int lines = 1 + static_cast<int>(facts.lines.size());
        const int height = LineHeight(driver, IDeviceDriver::HeadingFont) + driver.Scale(0.1F) +
                           LineHeight(driver, IDeviceDriver::GridFont) * lines;
        m_rect = CRect(position.left, position.top, position.right, position.top + height);
    }
    int Measure() const override { return static_cast<int>(1.5 * GetHeight()); }
    void Paint(IDeviceDriver& driver) override
    {
        DrawTextLine(driver, m_title, m_rect, IDeviceDriver::HeadingFont);
        // The same heading height and 0.1 inch gap as in the constructor's sum; change both
        // together, or the caption lines no longer fit the row.
        const int top = m_rect.top + LineHeight(driver, IDeviceDriver::HeadingFont) + driver.Scale(0.1F);
        DrawTextBlock(driver, m_lines, CRect(m_rect.left, top, m_rect.right, m_rect.bottom),
                      IDeviceDriver::GridFont, AlignLeft, false);
    }

private:
    CString m_title;
    CString m_lines;
};
} // namespace

// The order of the returned cells is the order in which PrintRun fills them. The gap is used by
// the two-cell page alone; the cells of the four-cell pages touch.
std::vector<CRect> GetLayoutCells(int config, const CRect& body, int gap)
{
    const int l = body.left;
    const int t = body.top;
    const int r = body.right;
    const int b = body.bottom;
    const int h = b - t;
    switch (config)
    {
    case LayoutsPageConfig::Two:
    {
        // With a height of 1001 and a gap of 100 the upper cell is 450 high and the lower one,
        // which runs to the body's bottom, 451.
        const int upper = t + (h - gap) / 2;
        return {CRect(l, t, r, upper), CRect(l, upper + gap, r, b)};
    }
    case LayoutsPageConfig::TwoByTwo:
    {
        // Halves are rounded down to keep the four cells equal: a width of 1001 gives two cells of
        // 500 and leaves one unit unused at the right.
        const int halfW = (r - l) / 2;
        const int halfH = h / 2;
        const int mx = l + halfW;
        const int my = t + halfH;
        const int right = l + 2 * halfW;
        const int bottom = t + 2 * halfH;
        return {CRect(l, t, mx, my), CRect(mx, t, right, my), CRect(l, my, mx, bottom),
                CRect(mx, my, right, bottom)};
    }
    case LayoutsPageConfig::OneByFour:
    {
        const int strip = h / 4;
        std::vector<CRect> cells;
        for (int i = 0; i < 4; ++i)
            cells.emplace_back(l, t + i * strip, r, t + (i + 1) * strip);
        return cells;
    }
    // One diagram per page, and also the result for an unknown configuration, so the list is never
    // empty.
    default:
        return {body};
    }
}

// Without a source both vectors stay empty and Generate returns at once; the other methods rely on
// that when they use the source unchecked.
LayoutsSectionContentGenerator::LayoutsSectionContentGenerator(GeneratorArgs args,
                                                               IPrintContentReceiver& engine, int mode,
                                                               int printMode, int sheetConfig,
                                                               int dimLumberConfig)
    : ContentGeneratorBase(std::move(args), engine), m_mode(mode), m_printMode(printMode),
      m_sheetConfig(sheetConfig), m_dimLumberConfig(dimLumberConfig)
{
    if (!m_args.source)
        return;
    m_diagrams = m_args.source->GetDisplayDiagrams();
    for (const auto& diagram : m_diagrams)
        m_facts.push_back(m_args.source->GetDiagramFacts(diagram));
}

void LayoutsSectionContentGenerator::Generate()
{
    if (m_diagrams.empty())
        return;
    switch (m_mode)
    {
    case LayoutsSectionMode::DiagramsOnly:
        PrintDiagrams();
        break;
    case LayoutsSectionMode::TakeOffsOnly:
        PrintTakeOffLists();
        break;
    case LayoutsSectionMode::DiagramWithTakeOff:
        PrintDiagramsWithTakeOffs();
        break;
    default:
        break;
    }
}

// Call it with index 0 first and then without gaps. For stock sizes A, A, B it yields 1 of 2, 2 of
// 2 and 1 of 1.
DiagramPrintInfo LayoutsSectionContentGenerator::MakeInfo(size_t index)
{
    // Consecutive diagrams cut from the same stock size form a run; each knows its place in it.
    if (index == 0 || !m_args.source->IsSameStockSize(m_diagrams[m_runStart], m_diagrams[index]))
    {
        m_runStart = index;
        m_runIndex = 1;
        m_runCount = 1;
        // Looks ahead once, at the start of a run. Diagrams that will be skipped are counted too.
        for (size_t next = index + 1;
             next < m_diagrams.size() && m_args.source->IsSameStockSize(m_diagrams[index], m_diagrams[next]);
             ++next)
            ++m_runCount;
    }
    else
        ++m_runIndex;
    DiagramPrintInfo info;
    info.diagram = m_diagrams[index];
    info.sameSizeIndex = m_runIndex;
    info.sameSizeCount = m_runCount;
    info.number = m_facts[index].number;
    info.count = m_facts[index].count;
    return info;
}

bool LayoutsSectionContentGenerator::Skipped(size_t index) const
{
    return m_printMode == PrintMode::Direct && !m_facts[index].checked;
}

bool LayoutsSectionContentGenerator::UsesLargeLabels(bool dimLumber) const
{
    if (m_mode == LayoutsSectionMode::DiagramWithTakeOff)
        return true;
    const int config = dimLumber ? m_dimLumberConfig : m_sheetConfig;
    return config == LayoutsPageConfig::One || config == LayoutsPageConfig::Two;
}

// Relies on the source listing sheet goods first, so that one index splits the list: with five
// diagrams and the first dimensional lumber at 3, the ranges are 0 to 2 and 3 to 4.
void LayoutsSectionContentGenerator::PrintDiagrams()
{
    // The list's size stands for "none found".
    size_t firstDimLumber = m_diagrams.size();
    bool anySheet = false;
    for (size_t i = 0; i < m_diagrams.size(); ++i)
    {
        if (m_facts[i].dimLumber && firstDimLumber == m_diagrams.size())
            firstDimLumber = i;
        if (!m_facts[i].dimLumber)
            anySheet = true;
    }
    const bool both = anySheet && firstDimLumber < m_diagrams.size();
    if (both && m_sheetConfig != m_dimLumberConfig)
    {
        PrintRun(0, firstDimLumber, m_sheetConfig);
        // The second run starts again at its own first cell, so it needs a fresh page. Kinds with
        // equal configurations go through a single run instead and may share a page.
        StartNewPage();
        PrintRun(firstDimLumber, m_diagrams.size(), m_dimLumberConfig);
        return;
    }
    PrintRun(0, m_diagrams.size(), anySheet ? m_sheetConfig : m_dimLumberConfig);
}

void LayoutsSectionContentGenerator::PrintRun(size_t first, size_t end, int config)
{
    const std::vector<CRect> cells = GetLayoutCells(config, m_args.body, Driver().Scale(GapInches));
    // The rows share ownership of the painter, since they are painted after this method has
    // returned.
    auto painter =
        std::make_shared<PrintedDiagramPainter>(m_args.driver, UsesLargeLabels(m_facts[first].dimLumber));
    size_t cell = 0;
    for (size_t i = first; i < end; ++i)
    {
        // Comes before the skip so that the run stays in step: if the first of three same-size
        // diagrams is skipped, the others still print as 2 of 3 and 3 of 3.
        const DiagramPrintInfo info = MakeInfo(i);
        if (Skipped(i))
            continue;
        auto row = std::make_shared<LayoutDiagramPrintRow>(cells[cell], info, painter);
        // The left column of a 2x2 page leaves the position where it is, so that its right
        // neighbour goes beside it.
        if (config == LayoutsPageConfig::TwoByTwo && cell % 2 == 0)
            AddOverlayRow(row);
        else
            AddRow(row);
        // Advances for printed diagrams alone, so a skipped one leaves no hole. Four cells go 0,
        // 1, 2, 3 and back to 0.
        cell = (cell + 1) % cells.size();
    }
}

void LayoutsSectionContentGenerator::PrintDiagramsWithTakeOffs()
{
    const CRect& body = m_args.body;
    const int gap = Driver().Scale(GapInches);
    // A body height of 1100 with a gap of 100 gives a band of 500; the list then starts 600 below
    // the body's top.
    const CRect diagramBand(body.left, body.top, body.right, body.top + (body.Height() - gap) / 2);
    auto painter = std::make_shared<PrintedDiagramPainter>(m_args.driver, true);
    bool first = true;
    for (size_t i = 0; i < m_diagrams.size(); ++i)
    {
        const DiagramPrintInfo info = MakeInfo(i);
        if (Skipped(i))
            continue;
        auto row = std::make_shared<LayoutDiagramPrintRow>(diagramBand, info, painter);
        // The section's first page is already there; every later diagram starts a page.
        if (first)
            AddRow(row);
        else
            m_engine.AddRowOnNewPage(row);
        first = false;
        // The bounds are passed explicitly because AddRowOnNewPage goes straight to the engine and
        // does not move m_current.
        PrintTakeOffGrid(info.diagram, diagramBand.bottom + gap, body.bottom);
    }
}

void LayoutsSectionContentGenerator::PrintTakeOffLists()
{
    AddSectionTitle(TakeOffTitleId);
    for (size_t i = 0; i < m_diagrams.size(); ++i)
    {
        const DiagramPrintInfo info = MakeInfo(i);
        AddRow(std::make_shared<TakeOffSubHeadPrintRow>(m_current, Driver(), info, m_facts[i]));
        PrintTakeOffGrid(info.diagram, m_current.top, m_current.bottom);
        AddMarginRow();
    }
}

// Prints the list between top and bottom and leaves m_current where it ended. Without a printable,
// m_current stays as it was.
void LayoutsSectionContentGenerator::PrintTakeOffGrid(const std::shared_ptr<DisplayDiagram>& diagram, int top,
                                                      int bottom)
{
    GridPrintablePtr printable = m_args.source->GetTakeOffPrintable(diagram);
    if (!printable)
        return;
    BasicGridContentGenerator grid(m_args, m_engine, printable);
    grid.SetPosition({top, bottom});
    grid.Generate();
    const auto [newTop, newBottom] = grid.GetPosition();
    // The nested generator moves its own position; without copying it back, what follows would be
    // placed from the old one.
    m_current.top = newTop;
    m_current.bottom = newBottom;
}
} // namespace Printing
