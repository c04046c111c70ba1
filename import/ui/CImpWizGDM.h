#pragma once

#include "import/ImportColumnMapping.h"
#include "platform/grid/CUGDataSource.h"

#include <vector>

// CImpWizGDM (import wizard grid display manager): the rows of the column-mapping grid, one per
// target field, over the mappings of the format being edited. A cell edit is an edit of the
// mapping itself; there is no row copy and no command.
class CImpWizGDM : public CUGDataSource
{
public:
    static constexpr int ItemColumn = 0;
    static constexpr int ImportColumn = 1;
    static constexpr int ExampleColumn = 2;
    static constexpr int DefaultColumn = 3;
    static constexpr int ColumnCount = 4;

    void SetRows(ImportColumnMapping::Rows rows) { m_rows = std::move(rows); }
    const ImportColumnMapping::Rows& GetRows() const { return m_rows; }
    void SetColumnChoices(const CString& choices, const std::vector<CString>& captions)
    {
        m_choices = choices;
        m_captions = captions;
    }
    void SetExamples(const std::vector<CString>& examples) { m_examples = examples; }

    long GetNumRows() override { return static_cast<long>(m_rows.size()); }
    int GetNumCols() override { return ColumnCount; }
    int GetCell(int col, long row, CUGCell* cell) override;
    int SetCell(int col, long row, CUGCell* cell) override;
    int SortBy(int* cols, int num, int flags) override;
    int OnMenuStart(int, long, int) override { return FALSE; }

private:
    CString CellText(int col, const ImportFieldMetaData& mapping) const;

    ImportColumnMapping::Rows m_rows;
    CString m_choices;
    std::vector<CString> m_captions;
    std::vector<CString> m_examples;
};
