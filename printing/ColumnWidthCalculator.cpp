#include "printing/ColumnWidthCalculator.h"

#include "printing/PrintDrawing.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Printing
{
namespace
{
constexpr float Slack = 1.05F;

int Sum(const std::vector<int>& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0);
}
} // namespace

ColumnWidthCalculator::ColumnWidthCalculator(const IGridPrintable& printable, int availableWidth,
                                             bool stretch)
    : m_printable(printable), m_columns(printable.GetColumnCount()), m_rows(printable.GetRowCount()),
      m_available(availableWidth), m_stretch(stretch)
{
}

int ColumnWidthCalculator::LongestWordWidth(IDeviceDriver& driver, const CString& text) const
{
    if (text.IsEmpty())
        return 0;
    int longest = 0;
    int start = 0;
    for (int i = 0; i <= text.GetLength(); ++i)
    {
        if (i == text.GetLength() || text[i] == L' ')
        {
            if (i > start)
                longest = std::max(longest, TextWidth(driver, text.Mid(start, i - start), GridTextFont));
            start = i + 1;
        }
    }
    return longest + m_padding;
}

int ColumnWidthCalculator::FullWidth(IDeviceDriver& driver, const CString& text) const
{
    return TextWidth(driver, text, GridTextFont) + m_padding;
}

int ColumnWidthCalculator::NaturalWidth(IDeviceDriver& driver, int column, long firstRow, int minimum) const
{
    if (firstRow >= m_rows)
        return minimum;
    const bool wrapping = m_printable.IsWrappingColumn(column);
    int widest = minimum;
    int longestWord = minimum;
    long long sum = 0;
    for (long row = firstRow; row < m_rows; ++row)
    {
        const CString text = m_printable.GetDisplayText(row, column);
        const int full = FullWidth(driver, text);
        widest = std::max(widest, full);
        longestWord = std::max(longestWord, LongestWordWidth(driver, text));
        sum += full;
    }
    if (!wrapping)
        return widest;
    const long long count = m_rows + (firstRow < 0 ? 1 : 0);
    return std::max(longestWord, static_cast<int>(sum / count));
}

void ColumnWidthCalculator::WrapHeadings(IDeviceDriver& driver, std::vector<int>& widths) const
{
    for (int c = 0; c < m_columns; ++c)
    {
        const CString heading = m_printable.GetDisplayText(-1, c);
        if (heading.Find(L' ') < 0 || FullWidth(driver, heading) < widths[static_cast<size_t>(c)])
            continue;
        widths[static_cast<size_t>(c)] = NaturalWidth(driver, c, 0, LongestWordWidth(driver, heading));
    }
}

void ColumnWidthCalculator::SqueezeWrappingColumns(std::vector<int>& widths, int sum) const
{
    int wrappingSum = 0;
    for (int c = 0; c < m_columns; ++c)
        if (m_printable.IsWrappingColumn(c))
            wrappingSum += widths[static_cast<size_t>(c)];
    if (wrappingSum <= 0)
        return;
    const float excess = static_cast<float>(sum - m_available);
    for (int c = 0; c < m_columns; ++c)
    {
        int& n = widths[static_cast<size_t>(c)];
        if (m_printable.IsWrappingColumn(c))
            n -= static_cast<int>(static_cast<float>(n) / static_cast<float>(wrappingSum) * excess);
    }
}

void ColumnWidthCalculator::ScaleToWidth(std::vector<int>& widths, int sum) const
{
    if (sum <= 0)
        return;
    for (int& n : widths)
        n = static_cast<int>(static_cast<float>(n) / static_cast<float>(sum) *
                             static_cast<float>(m_available));
}

// A table still too wide after the squeeze shrinks to the page, but each column keeps room for the
// longest word of its heading, so that headings break between words; only when those words alone
// are wider than the page is every column scaled alike.
void ColumnWidthCalculator::ScaleKeepingHeadingWords(IDeviceDriver& driver, std::vector<int>& widths) const
{
    std::vector<int> floors(widths.size());
    for (int c = 0; c < m_columns; ++c)
        floors[static_cast<size_t>(c)] = LongestWordWidth(driver, m_printable.GetDisplayText(-1, c));
    for (size_t c = 0; c < widths.size(); ++c)
        widths[c] = std::max(widths[c], floors[c]);
    const int sum = Sum(widths);
    if (sum <= m_available)
        return;
    const int fixed = Sum(floors);
    if (fixed >= m_available)
    {
        ScaleToWidth(widths, sum);
        return;
    }
    const float share = static_cast<float>(m_available - fixed) / static_cast<float>(sum - fixed);
    for (size_t c = 0; c < widths.size(); ++c)
        widths[c] = floors[c] + static_cast<int>(static_cast<float>(widths[c] - floors[c]) * share);
}

ColumnWidths ColumnWidthCalculator::Compute(IDeviceDriver& driver)
{
    m_padding = 2 * CellPadding(driver);
    std::vector<int> widths(static_cast<size_t>(std::max(0, m_columns)));
    for (int c = 0; c < m_columns; ++c)
        widths[static_cast<size_t>(c)] = NaturalWidth(driver, c, -1, 0);
    int sum = Sum(widths);
    if (sum > m_available)
    {
        WrapHeadings(driver, widths);
        sum = Sum(widths);
        if (sum > m_available)
        {
            SqueezeWrappingColumns(widths, sum);
            // Without wrapping columns to take the excess the table would run off the paper.
            ScaleKeepingHeadingWords(driver, widths);
        }
        else
            ScaleToWidth(widths, sum);
    }
    else if (m_stretch)
    {
        if (sum > 0)
            for (int& n : widths)
                n = static_cast<int>(static_cast<float>(m_available) *
                                     (static_cast<float>(n) / static_cast<float>(sum)));
    }
    else
    {
        for (int& n : widths)
            n = static_cast<int>(static_cast<float>(n) * Slack);
        if (const int slack = Sum(widths); slack > m_available)
            ScaleToWidth(widths, slack);
    }
    // Columns the squeeze could not shrink enough keep room for one character between their
    // paddings, so that no width is zero or negative.
    const int floor = m_padding + 1;
    for (int& n : widths)
        n = std::max(n, floor);
    return std::make_shared<std::vector<int>>(std::move(widths));
}

std::vector<int> ScaleWidths(int total, const std::vector<int>& weights)
{
    const int sum = Sum(weights);
    std::vector<int> widths;
    for (int weight : weights)
        widths.push_back(
            sum > 0 ? static_cast<int>(std::lround(static_cast<float>(weight) / static_cast<float>(sum) *
                                                   static_cast<float>(total)))
                    : 0);
    return widths;
}
} // namespace Printing
