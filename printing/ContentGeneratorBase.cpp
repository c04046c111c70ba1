/*
 * Places rows down a page and breaks to a new one when the next row does not fit. The state is the
 * current rectangle, whose top moves down by the height of each placed row. Rows are built at that
 * position, so each must be added before the next is made.
 */
#include "printing/ContentGeneratorBase.h"

#include "foundation/ResourceText.h"
#include "printing/PrintRows.h"

#include <algorithm>

namespace Printing
{
ContentGeneratorBase::ContentGeneratorBase(GeneratorArgs args, IPrintContentReceiver& engine)
    : m_args(std::move(args)), m_engine(engine), m_current(m_args.body)
{
}

void ContentGeneratorBase::FitToBody(const PrintRowPtr& row) const
{
    if (row->GetHeight() > m_args.body.Height())
        row->ClipToHeight(m_args.body.Height());
}

void ContentGeneratorBase::PlaceOnNewPage(const PrintRowPtr& row)
{
    // The row was built at the old position, so it has to be moved to the top of the body first.
    row->MoveTo(m_args.body.top);
    FitToBody(row);
    m_engine.AddRowOnNewPage(row);
    m_current.bottom = m_args.body.bottom;
    // Capped so that the remaining height never goes negative.
    m_current.top = std::min(m_args.body.bottom, m_args.body.top + row->GetHeight());
}

void ContentGeneratorBase::AddRow(const PrintRowPtr& row)
{
    const int avail = m_current.bottom - m_current.top;
    if (row->Measure() > avail)
    {
        PlaceOnNewPage(row);
        return;
    }
    m_engine.AddRow(row);
    m_current.top += row->GetHeight();
}

void ContentGeneratorBase::AddOverlayRow(const PrintRowPtr& row)
{
    if (row->Measure() <= m_current.bottom - m_current.top)
    {
        m_engine.AddRow(row);
        return;
    }
    BreakPageWithOverlayRow(row);
}

void ContentGeneratorBase::BreakPageWithRow(const PrintRowPtr& row)
{
    PlaceOnNewPage(row);
}

// The position returns to the top of the body, so the next row starts over the overlay and not
// beneath it.
void ContentGeneratorBase::BreakPageWithOverlayRow(const PrintRowPtr& row)
{
    row->MoveTo(m_args.body.top);
    m_engine.AddRowOnNewPage(row);
    m_current = m_args.body;
}

// Leaves a remaining height of zero without telling the engine; the break happens when a row that
// measures more than zero is added.
void ContentGeneratorBase::StartNewPage()
{
    m_current.top = m_args.body.bottom;
    m_current.bottom = m_args.body.bottom;
}

void ContentGeneratorBase::AddMarginRow()
{
    AddRow(MakeRow<CollapsibleMarginPrintRow>(m_current, Driver()));
}

void ContentGeneratorBase::AddSectionTitle(int textId)
{
    AddRow(MakeRow<SectionTitlePrintRow>(m_current, Driver(), GetResourceText(textId),
                                         SectionTitlePrintRow::SectionStyle));
}

void ContentGeneratorBase::AddSubTitle(const CString& text)
{
    AddRow(MakeRow<SectionTitlePrintRow>(m_current, Driver(), text, SectionTitlePrintRow::SubTitleStyle));
}
} // namespace Printing
