/*
 * Turns grids into print rows and spreads them over pages. The basic generator computes the column
 * widths once, in its constructor, then adds a header and the body rows, breaking the page when a
 * row does not fit. The section and sub-grid generators put a title before that. The compound
 * generator runs one sub-grid generator after another and passes the page position, which each
 * generator keeps for itself in m_current, into each and back out.
 */
#include "printing/GridContentGenerators.h"

#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "printing/GridPrintRow.h"
#include "printing/IPrintSource.h"
#include "printing/PrintRows.h"
#include "printing/PrintSections.h"

#include <map>
#include <numeric>
#include <stdexcept>

namespace Printing
{
namespace
{
constexpr int RollOnlyTextId = 45;
constexpr int NonRollOnlyTextId = 46;
constexpr int RollOnly = 1;
constexpr int NonRollOnly = 2;

int RollFilter()
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs ? prefs->GetInt(PrefId::BandingRollFilter) : 0;
}
} // namespace

// Several ids share a title, such as 4 and 11. An id outside the table throws std::out_of_range,
// and as the sub-grid constructor asks for the title, even an empty sub-grid needs an entry here.
int GetSubGridTitleId(int subGrid)
{
    static const std::map<int, int> titles = {
        {1, 55},   {2, 56},    {3, 4737},  {4, 4771},  {5, 4741},  {6, 4783}, {7, 15},    {8, 4762},
        {9, 4748}, {10, 4784}, {11, 4771}, {12, 4741}, {13, 4783}, {14, 15},  {15, 4759}, {16, 4750}};
    return titles.at(subGrid);
}

BasicGridContentGenerator::BasicGridContentGenerator(GeneratorArgs args, IPrintContentReceiver& engine,
                                                     GridPrintablePtr printable)
    : ContentGeneratorBase(std::move(args), engine), m_printable(std::move(printable)),
      m_columns(m_printable ? m_printable->GetColumnCount() : 0),
      m_rows(m_printable ? m_printable->GetRowCount() : 0)
{
    // Without a printable the generator stays usable: the widths are an empty list rather than
    // null, and the row count of 0 keeps AddBodyRows from touching the printable.
    if (!m_printable)
    {
        m_widths = std::make_shared<std::vector<int>>();
        return;
    }
    m_widths = ColumnWidthCalculator(*m_printable, m_current.Width(), m_args.stretch).Compute(Driver());
    const int sum = std::accumulate(m_widths->begin(), m_widths->end(), 0);
    // Rows take their right edge from m_current, so it is pulled in to the last column: widths of
    // 100 and 80 in a space of 400 give rows 180 wide.
    if (!m_args.stretch && sum < m_current.Width())
        m_current.right = m_current.left + sum;
}

// Takes top and bottom in the order GetPosition returns them; left and right stay, since the
// constructor may have narrowed them to the grid.
void BasicGridContentGenerator::SetPosition(std::pair<int, int> position)
{
    m_current.top = position.first;
    m_current.bottom = position.second;
}

bool BasicGridContentGenerator::FitsOnPage(const PrintRowBase& row) const
{
    return row.Measure() <= m_current.bottom - m_current.top;
}

void BasicGridContentGenerator::AddColumnHeader()
{
    if (!m_printable)
        return;
    AddRow(MakeRow<ColumnHeaderPrintRow>(m_current, Driver(), m_widths, m_printable, m_args.gridLines));
}

void BasicGridContentGenerator::AddBodyRows()
{
    for (long i = 0; i < m_rows; ++i)
    {
        // Every second row is shaded, starting with the second, and only together with grid lines.
        const bool shading = m_args.gridLines && m_args.shading && i % 2 == 1;
        auto row = MakeRow<GridBodyPrintRow>(m_current, Driver(), m_widths, m_printable, i, shading,
                                             m_args.gridLines);
        // The row must be built before this test, because its height is known only once its cells
        // are wrapped. The test is not repeated on the new page, so a row taller than a page is
        // added there all the same.
        if (!FitsOnPage(*row))
        {
            BreakPageWithRow(
                MakeRow<ColumnHeaderPrintRow>(m_current, Driver(), m_widths, m_printable, m_args.gridLines));
            // The row was built at the old page's position and has to follow m_current below the
            // repeated header.
            row->MoveTo(m_current.top);
        }
        AddRow(row);
    }
}

void BasicGridContentGenerator::Generate()
{
    AddColumnHeader();
    AddBodyRows();
}

GridContentGenerator::GridContentGenerator(GeneratorArgs args, IPrintContentReceiver& engine, int section)
    : BasicGridContentGenerator(args, engine,
                                args.source ? args.source->GetSectionPrintable(section) : nullptr),
      m_section(section)
{
}

void GridContentGenerator::Generate()
{
    const int filter = RollFilter();
    const bool banding = m_section == SectionId::BandingRecap || m_section == SectionId::BandingRequirements;
    // Only the two banding sections name the roll filter in their title; with another filter
    // value, or without preferences, they get the plain title.
    if (banding && (filter == RollOnly || filter == NonRollOnly))
        AddRow(MakeRow<SectionTitlePrintRow>(
            m_current, Driver(),
            GetResourceText(GetSectionTitleId(m_section)) + L" " +
                GetResourceText(filter == RollOnly ? RollOnlyTextId : NonRollOnlyTextId),
            SectionTitlePrintRow::SectionStyle));
    else
        AddSectionTitle(GetSectionTitleId(m_section));
    BasicGridContentGenerator::Generate();
}

SubGridContentGenerator::SubGridContentGenerator(GeneratorArgs args, IPrintContentReceiver& engine,
                                                 GridPrintablePtr printable, CString title)
    : BasicGridContentGenerator(std::move(args), engine, std::move(printable)), m_title(std::move(title))
{
}

SubGridContentGenerator::SubGridContentGenerator(GeneratorArgs args, IPrintContentReceiver& engine,
                                                 int subGrid)
    : SubGridContentGenerator(args, engine, args.source ? args.source->GetReportPrintable(subGrid) : nullptr,
                              GetResourceText(GetSubGridTitleId(subGrid)))
{
}

void SubGridContentGenerator::Generate()
{
    AddSubTitle(m_title);
    BasicGridContentGenerator::Generate();
}

CompoundGridContentGenerator::CompoundGridContentGenerator(GeneratorArgs args, IPrintContentReceiver& engine,
                                                           int section, std::vector<SubGridSpec> subGrids)
    : ContentGeneratorBase(std::move(args), engine), m_section(section), m_subGrids(std::move(subGrids))
{
}

void CompoundGridContentGenerator::Generate()
{
    AddSectionTitle(GetSectionTitleId(m_section));
    for (const SubGridSpec& spec : m_subGrids)
        PrintSubGrid(spec);
}

void CompoundGridContentGenerator::PrintSubGrid(const SubGridSpec& spec)
{
    GeneratorArgs args = m_args;
    args.stretch = spec.stretch;
    SubGridContentGenerator sub(args, m_engine, spec.id);
    // Tested before the position or m_printedAny changes, so an empty sub-grid leaves no trace. If
    // the first sub-grid is empty and the second asks for a new page, the second still prints
    // right under the section title.
    if (!sub.HasRows())
        return;
    // The page is broken on the sub-generator after it has the position, because its own m_current
    // is the one that must move to the new page.
    sub.SetPosition({m_current.top, m_current.bottom});
    // The first sub-grid that prints follows the title; only later ones start their own page.
    if (spec.newPage && m_printedAny)
        sub.StartNewPage();
    m_printedAny = true;
    sub.Generate();
    // The sub-grid may have ended on a later page, so both edges are taken back; otherwise the
    // next sub-grid would be placed over this one.
    const auto [top, bottom] = sub.GetPosition();
    m_current.top = top;
    m_current.bottom = bottom;
    AddMarginRow();
}
} // namespace Printing
