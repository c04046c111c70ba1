#pragma once

#include "grids/ICellFormatter.h"
#include "grids/IGridSourceCollection.h"

#include <memory>

// A column of a simple grid: a heading, a field of the rows and the formatter that shows and
// parses it. Formatters are shared between columns of one grid.
class SimpleColInfo : public SimpleColumn
{
public:
    SimpleColInfo(int headingTextId, int fieldId, std::shared_ptr<ICellFormatter> formatter);

    bool IsImportTarget() const override { return true; }
    int GetFieldId() const override { return m_fieldId; }
    CString GetHeaderText() const override;
    std::unique_ptr<SimpleColumn> Clone() const override;
    void FillCell(const Row& row, CUGCell* cell) const override;
    int SetFromText(const Row& copy, const CString& text, CWnd* editor, const Row& stored) override;
    int SetFromCell(const Row& copy, const CUGCell& cell, const Row& stored) override;
    int Compare(const Row& a, const Row& b) const override;
    bool SetFromField(const Row& row, const CParseField& field, unsigned flags) override;
    void GetFieldValue(const Row& row, CParseField& field) const override;
    short GetAlignment() const override { return m_formatter->GetAlignment(); }
    virtual void SetNoteCellType(int type) { m_formatter->SetNoteCellType(type); }

    int GetHeadingTextId() const { return m_headingTextId; }
    const std::shared_ptr<ICellFormatter>& GetFormatter() const { return m_formatter; }

private:
    int m_headingTextId;
    int m_fieldId;
    std::shared_ptr<ICellFormatter> m_formatter;
};
