/*
 * Works out printed column widths from the measured texts of a grid and fits them to the available
 * width. Compute starts from natural widths. A table that is too wide first lets its headings
 * wrap, and if that is not enough its wrapping columns are squeezed and the whole is scaled. A
 * table that fits is stretched or given a little slack. The measuring helpers depend on the
 * padding that Compute stores before it calls them.
 */
#include "printing/ColumnWidthCalculator.h"

#include "printing/PrintDrawing.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Printing
{
namespace
{
// Extra room for a table that is not stretched; the result is cut to a whole number, so 50 becomes
// 52.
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

// The width below which a word of the text would have to be broken, padding included. An empty
// text gives 0 without padding, unlike FullWidth, which gives the padding alone.
int ColumnWidthCalculator::LongestWordWidth(IDeviceDriver& driver, const CString& text) const
{
    if (text.IsEmpty())
        return 0;
    int longest = 0;
    int start = 0;
    // Runs one step past the end so that the last word is measured too; the length test comes
    // first and keeps that step from reading a character. Consecutive spaces give empty words,
    // which are skipped.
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

// A first row of -1 takes the heading in as well. An ordinary column gets its widest text. A
// wrapping one gets the average of its texts, but never less than its longest word or the minimum,
// so one long text does not set the width.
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
    // The heading counts as one more text when it was included. A heading of 40 and two rows of 60
    // and 200 average 300 / 3 = 100.
    const long long count = m_rows + (firstRow < 0 ? 1 : 0);
    return std::max(longestWord, static_cast<int>(sum / count));
}

void ColumnWidthCalculator::WrapHeadings(IDeviceDriver& driver, std::vector<int>& widths) const
{
    for (int c = 0; c < m_columns; ++c)
    {
        const CString heading = m_printable.GetDisplayText(-1, c);
        // Only a heading of several words that is at least as wide as its column can be what holds
        // the column open. Such a column is measured again from its rows alone, with the heading's
        // longest word as the minimum.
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
    // Each wrapping column gives up part of the excess in proportion to its width. With a sum of
    // 700 for 600 available, wrapping columns of 300 and 100 lose 75 and 25. An excess larger than
    // all of them together drives them below zero, which the floor in Compute catches.
    const float excess = static_cast<float>(sum - m_available);
    for (int c = 0; c < m_columns; ++c)
    {
        int& n = widths[static_cast<size_t>(c)];
        if (m_printable.IsWrappingColumn(c))
            n -= static_cast<int>(static_cast<float>(n) / static_cast<float>(wrappingSum) * excess);
    }
}

// Works in both directions, shrinking or widening. Fractions are cut off, so the new sum can fall
// a few units short.
void ColumnWidthCalculator::ScaleToWidth(std::vector<int>& widths, int sum) const
{
    if (sum <= 0)
        return;
    for (int& n : widths)
        n = static_cast<int>(static_cast<float>(n) / static_cast<float>(sum) *
                             static_cast<float>(m_available));
}

// A table still too wide after the squeeze is scaled to the page alike, and then each column too
// narrow for the longest word of its heading takes the room it lacks from columns wider than every
// word they hold, so that headings break between words without breaking a word elsewhere.
void ColumnWidthCalculator::ScaleKeepingWords(IDeviceDriver& driver, std::vector<int>& widths) const
{
    ScaleToWidth(widths, Sum(widths));
    std::vector<int> lacking(widths.size());
    std::vector<int> spare(widths.size());
    for (int c = 0; c < m_columns; ++c)
    {
        const auto at = static_cast<size_t>(c);
        const int heading = LongestWordWidth(driver, m_printable.GetDisplayText(-1, c));
        int words = heading;
        for (long row = 0; row < m_rows; ++row)
            words = std::max(words, LongestWordWidth(driver, m_printable.GetDisplayText(row, c)));
        // Lack is measured against the heading's words, room against the words of heading and rows
        // alike. As the second is never the smaller, a column that lacks width has none to spare.
        lacking[at] = std::max(0, heading - widths[at]);
        spare[at] = std::max(0, widths[at] - words);
    }
    const int needed = Sum(lacking);
    const int available = Sum(spare);
    // All or nothing: when the spare room cannot cover every lack, the scaled widths stay as they
    // are.
    if (needed == 0 || available < needed)
        return;
    const float share = static_cast<float>(needed) / static_cast<float>(available);
    // Rounded up, the shares give all that is needed before the last column with room.
    int given = 0;
    for (size_t c = 0; c < widths.size(); ++c)
    {
        // With 3 needed and spares of 3 and 3 the share is 0.5. The first column gives 1.5 rounded
        // up to 2, and the second is held to the 1 still needed.
        const int taken = static_cast<int>(std::ceil(static_cast<float>(spare[c]) * share));
        const int take = std::min({taken, spare[c], needed - given});
        widths[c] -= take;
        given += take;
    }
    for (size_t c = 0; c < widths.size(); ++c)
        widths[c] += lacking[c];
}

ColumnWidths ColumnWidthCalculator::Compute(IDeviceDriver& driver)
{
    // Must come before any measuring, since the helpers add this to their widths.
    m_padding = 2 * CellPadding(driver);
    std::vector<int> widths(static_cast<size_t>(std::max(0, m_columns)));
    for (int c = 0; c < m_columns; ++c)
        widths[static_cast<size_t>(c)] = NaturalWidth(driver, c, -1, 0);
    int sum = Sum(widths);
    if (sum > m_available)
    {
        // If wrapped headings alone make the table fit, it is then widened to the available width,
        // whether or not stretching was asked for.
        WrapHeadings(driver, widths);
        sum = Sum(widths);
        if (sum > m_available)
        {
            SqueezeWrappingColumns(widths, sum);
            // Without wrapping columns to take the excess the table would run off the paper.
            ScaleKeepingWords(driver, widths);
        }
        else
            ScaleToWidth(widths, sum);
    }
    else if (m_stretch)
    {
        // Widths that are all zero have no proportions to keep, and the division would be by zero.
        if (sum > 0)
            for (int& n : widths)
                n = static_cast<int>(static_cast<float>(m_available) *
                                     (static_cast<float>(n) / static_cast<float>(sum)));
    }
    else
    {
        for (int& n : widths)
            n = static_cast<int>(static_cast<float>(n) * Slack);
        // The slack can push a table that just fitted over the limit: 590 of 600 grows to about
        // 619 and is scaled back.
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

// Each share is rounded by itself, so the widths need not add up to the total: weights 1, 1 and 1
// over 100 give 33 each. Weights that sum to zero or less give zero widths.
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
