#pragma once

#include "printing/ColumnWidthCalculator.h"
#include "printing/ContentGeneratorBase.h"
#include "printing/IGridPrintable.h"

#include <utility>
#include <vector>

namespace Printing
{
// Prints one grid: its column header, then its rows, repeating the header at the top of every
// page the rows continue on.
class BasicGridContentGenerator : public ContentGeneratorBase
{
public:
    BasicGridContentGenerator(GeneratorArgs args, IPrintContentReceiver& engine, GridPrintablePtr printable);
    void Generate() override;

    std::pair<int, int> GetPosition() const { return {m_current.top, m_current.bottom}; }
    void SetPosition(std::pair<int, int> position);
    bool FitsOnPage(const PrintRowBase& row) const;
    const ColumnWidths& GetWidths() const { return m_widths; }
    bool HasRows() const { return m_rows > 0; }

protected:
    void AddColumnHeader();
    void AddBodyRows();

    GridPrintablePtr m_printable;
    int m_columns;
    long m_rows;
    ColumnWidths m_widths;
};

// A report section's grid under the section's title.
class GridContentGenerator : public BasicGridContentGenerator
{
public:
    GridContentGenerator(GeneratorArgs args, IPrintContentReceiver& engine, int section);
    void Generate() override;

private:
    int m_section;
};

// A grid under a sub-title.
class SubGridContentGenerator : public BasicGridContentGenerator
{
public:
    SubGridContentGenerator(GeneratorArgs args, IPrintContentReceiver& engine, GridPrintablePtr printable,
                            CString title);
    // A report sub-grid (1 to 10) with its own title.
    SubGridContentGenerator(GeneratorArgs args, IPrintContentReceiver& engine, int subGrid);
    void Generate() override;

private:
    CString m_title;
};

struct SubGridSpec
{
    int id;
    bool stretch;
    bool newPage;
};

// A section made of several sub-grids (the bill of materials, the statistics); an empty sub-grid
// prints nothing, not even its title.
class CompoundGridContentGenerator : public ContentGeneratorBase
{
public:
    CompoundGridContentGenerator(GeneratorArgs args, IPrintContentReceiver& engine, int section,
                                 std::vector<SubGridSpec> subGrids);
    void Generate() override;

private:
    void PrintSubGrid(const SubGridSpec& spec);

    int m_section;
    std::vector<SubGridSpec> m_subGrids;
    bool m_printedAny = false;
};

// The title printed above a report sub-grid.
int GetSubGridTitleId(int subGrid);
} // namespace Printing
