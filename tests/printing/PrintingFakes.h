/*
 * Lets row layout and page building be tested against exact numbers. FakeDriver answers measuring
 * calls from fixed sizes and appends the texts and rectangles it is given to public lists, which a
 * test reads after painting. TablePrintable serves its cells from a plain table, and FakeSource
 * hands out such tables by section or report number, falling back to one with a heading and no
 * rows. A test sets the public fields first, then runs the printing code, then looks at what was
 * recorded.
 */
#pragma once

// A drawing device that measures text by its length and records what is drawn, grids made of
// text tables, and a project made of records: the print engine without a printer or windows.
#include "layouts/IDeviceDriver.h"
#include "printing/IPrintSource.h"

#include <map>
#include <string>
#include <vector>

namespace printing_test
{
// Holds for every font, so a text of n characters is 10n units wide: "Parts" measures 50.
inline constexpr int CharWidth = 10;
// Units per inch, which keeps converted lengths round: 0.3 inch is 30 units.
inline constexpr int FakeResolution = 100;

struct DrawnText
{
    CString text;
    CRect rect;
    // Stays 0 for the drawing calls that pass no font number on, so 0 does not tell which font was
    // asked for.
    int font = 0;
};

// Nothing here clears the lists, so painting twice with one driver leaves both sets of texts in
// them.
class FakeDriver : public IDeviceDriver
{
public:
    // 8.5 by 11 inches at FakeResolution.
    CRect page{0, 0, 850, 1100};
    // Kept in the order of the calls, whichever text method was used, so a test may check a text
    // by its index.
    std::vector<DrawnText> texts;
    // Plain and shaded rectangles land here alike; the shade is dropped.
    std::vector<CRect> frames;

    // Counts line breaks and adds one, so an empty text is one line, "a\nb" is two, and a break at
    // the end opens a further line.
    static int LinesOf(const CString& text)
    {
        int lines = 1;
        for (int i = 0; i < text.GetLength(); ++i)
            lines += text[i] == L'\n' ? 1 : 0;
        return lines;
    }
    // Code painted with this driver has to manage without a device context.
    CDC* GetDC() const override { return nullptr; }
    void SetStatsFontSize(bool) override {}
    void SetLabelFonts(const LabelFontDescription&, const LabelFontDescription&) override {}
    int GetThickLineWidth() const override { return 2; }
    int GetTextMargin() const override { return 0; }
    int GetSmallGap() const override { return 2; }
    // Every font is 20 units high but the title (30) and the sub-title (25).
    int GetFontHeight(int fontId) const override
    {
        return fontId == TitleFont ? 30 : fontId == HeadingFont ? 25 : 20;
    }
    int GetTextHeight() const override { return 20; }
    int GetSmallFontHeight() override { return 20; }
    // Adds no padding, so the result equals MeasureTextWidth for the same text.
    int GetPaddedTextWidth(const CString& text) override { return text.GetLength() * CharWidth; }
    int GetPixelsPerInch() const override { return FakeResolution; }
    CRect GetPageRect() const override { return page; }
    CFont* GetFont(int) override { return nullptr; }
    void DrawFontText(const CString& text, const RECT& rect, int fontId) override
    {
        texts.push_back({text, CRect(rect), fontId});
    }
    void DrawSingleLine(const CString& text, const RECT& rect, UINT) override
    {
        texts.push_back({text, CRect(rect)});
    }
    void DrawFittedText(CString text, const RECT& rect, bool) override
    {
        texts.push_back({text, CRect(rect)});
    }
    void DrawWrappedText(const CString& text, const RECT& rect, int fontId, int) override
    {
        texts.push_back({text, CRect(rect), fontId});
    }
    void DrawRect(const RECT& rect) override { frames.emplace_back(rect); }
    void DrawShadedRect(const RECT& rect, int) override { frames.emplace_back(rect); }
    // Wraps at the width by whole characters: enough for the rows that measure their text.
    int MeasureWrappedHeight(const CString& text, const RECT& rect, int fontId) override
    {
        // Part of a character does not count, so 35 units hold 3. A rectangle narrower than one
        // character still gets 1, which keeps the next line from dividing by zero.
        const int perLine = std::max(1, static_cast<int>((rect.right - rect.left) / CharWidth));
        // Rounds up: 30 characters at 10 a line give 39 / 10 = 3 lines, and 31 give 4. An empty
        // text would give 0 and is raised to one line.
        const int lines = std::max(1, (text.GetLength() + perLine - 1) / perLine);
        return lines * GetFontHeight(fontId);
    }
    int MeasureTextWidth(const CString& text, int) override { return text.GetLength() * CharWidth; }
    int MeasureLineWidth(const CString& text) override { return text.GetLength() * CharWidth; }
    void DrawCellText(const CString& text, const RECT& rect, int fontId, int, int) override
    {
        texts.push_back({text, CRect(rect), fontId});
    }
    // Lines and brackets leave no trace in either list, so a test cannot check them through this
    // driver.
    void DrawLine(int, int, int, int) override {}
    void DrawStyledLine(POINT, POINT, int) override {}
    void DrawBracket(const RECT&, int) override {}
    void DrawBoxedLabel(CRect rect, const CString& text) override { texts.push_back({text, rect}); }
    // This and TextHasRoom say yes whatever the size, so code that asks never sees a text that
    // does not fit.
    bool TextFitsWrapped(const CString&, const RECT&, bool) override { return true; }
    bool TextHasRoom(const CString&, const RECT&) override { return true; }
    void DrawScaledText(const CString& text, const RECT& rect, COLORREF) override
    {
        texts.push_back({text, CRect(rect)});
    }
    void DrawBoldText(const CString& text, const RECT& rect, bool) override
    {
        texts.push_back({text, CRect(rect)});
    }
    void DrawBoldTextVertical(const CString& text, const RECT& rect, bool) override
    {
        texts.push_back({text, CRect(rect)});
    }
    void DrawEdgeText(const CString& text, int, const RECT& rect) override
    {
        texts.push_back({text, CRect(rect)});
    }
    void DrawDimText(const CString& text, const RECT& rect, bool) override
    {
        texts.push_back({text, CRect(rect)});
    }
    void DrawDimTextVertical(const CString& text, const RECT& rect) override
    {
        texts.push_back({text, CRect(rect)});
    }
    void DrawDimTextRight(const CString& text, const RECT& rect) override
    {
        texts.push_back({text, CRect(rect)});
    }

    // Compares whole texts: a word drawn as part of a longer text is not found.
    bool Drew(const CString& text) const
    {
        for (const DrawnText& each : texts)
            if (each.text == text)
                return true;
        return false;
    }
};

// A grid of texts: the first row is the heading.
class TablePrintable : public Printing::IGridPrintable
{
public:
    // GetColumnCount goes by the heading's length, so each later row needs at least as many cells,
    // or GetDisplayText throws std::out_of_range.
    std::vector<std::vector<CString>> cells; // [0] the heading
    // May be shorter than the number of columns; a column without an entry does not wrap.
    std::vector<bool> wrapping;
    // Keyed by the row number callers pass, where 0 is the first row under the heading, so note 0
    // belongs to cells[1].
    std::map<long, CString> notes;

    TablePrintable() = default;
    explicit TablePrintable(std::vector<std::vector<CString>> table) : cells(std::move(table)) {}

    CString GetDisplayText(long row, int column) const override
    {
        // Row -1 reads the heading and row 0 reads cells[1]. Anything outside the table throws
        // instead of returning an empty text.
        return cells.at(static_cast<size_t>(row + 1)).at(static_cast<size_t>(column));
    }
    CString GetCellText(long row, int column, Printing::CellPrintInfo& info) const override
    {
        info.text = GetDisplayText(row, column);
        return info.text;
    }
    int GetColumnCount() const override { return cells.empty() ? 0 : static_cast<int>(cells.front().size()); }
    // The heading is not counted, and the check for an empty table keeps the result from becoming
    // -1.
    long GetRowCount() const override { return cells.empty() ? 0 : static_cast<long>(cells.size()) - 1; }
    bool RowHasNote(long row) const override { return notes.count(row) != 0; }
    CString GetRowNote(long row) const override { return RowHasNote(row) ? notes.at(row) : CString(); }
    bool IsWrappingColumn(int column) const override
    {
        // A negative column turns into a huge unsigned number, fails the bound and so counts as
        // not wrapping.
        return static_cast<size_t>(column) < wrapping.size() && wrapping[static_cast<size_t>(column)];
    }
};

// A table of n rows of one short column.
inline std::shared_ptr<TablePrintable> RowsTable(int rows, const wchar_t* heading = L"Part")
{
    auto table = std::make_shared<TablePrintable>();
    // Goes in before the loop, so zero rows still give a table with its heading; the rows below it
    // read P1, P2 and so on.
    table->cells.push_back({heading});
    for (int i = 0; i < rows; ++i)
    {
        CString text;
        text.Format(L"P%d", i + 1);
        table->cells.push_back({text});
    }
    return table;
}

class FakeSource : public Printing::IPrintSource
{
public:
    std::map<int, Printing::GridPrintablePtr> sections;
    std::map<int, Printing::GridPrintablePtr> reports;
    std::vector<Printing::TitledPrintable> listing;
    bool components = true;
    bool layouts = true;
    // OptimizeIfNeeded returns this as it stands and optimizes nothing; optimizeCalls tells how
    // often it was asked.
    bool optimizeResult = true;
    int optimizeCalls = 0;
    CString notes;
    Printing::CoverFacts cover;

    CString GetProjectName() override { return L"Kitchen"; }
    CString GetOwnerName() override { return L"Oak Shop"; }
    CString GetPathName() override { return L"/home/shop/Kitchen.pkr"; }
    CString GetNotes() override { return notes; }
    Printing::CoverFacts GetCoverFacts() override { return cover; }
    bool HasComponents() override { return components; }
    bool HasLayouts() override { return layouts; }
    bool OptimizeIfNeeded() override
    {
        ++optimizeCalls;
        return optimizeResult;
    }
    Printing::GridPrintablePtr GetSectionPrintable(int section) override
    {
        const auto found = sections.find(section);
        // Looks up with find, since operator[] would add a null entry for the missing section. A
        // miss gets a new table each time, never null.
        return found != sections.end() ? found->second : std::make_shared<TablePrintable>(Heading());
    }
    Printing::GridPrintablePtr GetReportPrintable(int subGrid) override
    {
        const auto found = reports.find(subGrid);
        return found != reports.end() ? found->second : std::make_shared<TablePrintable>(Heading());
    }
    std::vector<std::shared_ptr<DisplayDiagram>> GetDisplayDiagrams() override { return {}; }
    Printing::DiagramFacts GetDiagramFacts(const std::shared_ptr<DisplayDiagram>&) override { return {}; }
    bool IsSameStockSize(const std::shared_ptr<DisplayDiagram>&,
                         const std::shared_ptr<DisplayDiagram>&) override
    {
        return false;
    }
    Printing::GridPrintablePtr GetTakeOffPrintable(const std::shared_ptr<DisplayDiagram>&) override
    {
        return nullptr;
    }
    std::vector<Printing::TitledPrintable> GetMaterialsListing() override { return listing; }

private:
    // One row of one column, so the table made from it reports 1 column and 0 rows.
    static std::vector<std::vector<CString>> Heading() { return {{L"Heading"}}; }
};
} // namespace printing_test
