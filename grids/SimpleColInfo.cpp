/*
 * Binds one field of a grid's rows to a formatter and forwards each cell operation to it with the
 * stored field id. Because the formatter receives the id on each call, columns for different
 * fields can use the same formatter object. The methods here check for a missing row first, so the
 * formatter can take its rows by reference.
 */
#include "grids/SimpleColInfo.h"

#include "foundation/ResourceText.h"
#include "platform/grid/CUGCell.h"

SimpleColInfo::SimpleColInfo(int headingTextId, int fieldId, std::shared_ptr<ICellFormatter> formatter)
    : m_headingTextId(headingTextId), m_fieldId(fieldId), m_formatter(std::move(formatter))
{
}

CString SimpleColInfo::GetHeaderText() const
{
    return GetResourceText(m_headingTextId);
}

std::unique_ptr<SimpleColumn> SimpleColInfo::Clone() const
{
    // The clone shares this column's formatter, so SetNoteCellType on either column acts on the
    // same object.
    return std::make_unique<SimpleColInfo>(m_headingTextId, m_fieldId, m_formatter);
}

void SimpleColInfo::FillCell(const Row& row, CUGCell* cell) const
{
    if (row && cell)
        m_formatter->FillCell(*row, *cell, m_fieldId);
}

int SimpleColInfo::SetFromText(const Row& copy, const CString& text, CWnd* /*editor*/, const Row& stored)
{
    if (!copy)
        return CellResultCode::Invalid;
    return m_formatter->SetFromText(*copy, text, m_fieldId, stored);
}

int SimpleColInfo::SetFromCell(const Row& copy, const CUGCell& cell, const Row& stored)
{
    if (!copy)
        return CellResultCode::Invalid;
    return m_formatter->SetFromCell(*copy, cell, m_fieldId, stored);
}

int SimpleColInfo::Compare(const Row& a, const Row& b) const
{
    // A missing row ranks below a present one, and two missing rows are equal.
    if (!a || !b)
        return a ? 1 : (b ? -1 : 0);
    return m_formatter->Compare(*a, *b, m_fieldId);
}

bool SimpleColInfo::SetFromField(const Row& row, const CParseField& field, unsigned flags)
{
    return row && m_formatter->SetFromField(*row, m_fieldId, field, flags);
}

void SimpleColInfo::GetFieldValue(const Row& row, CParseField& field) const
{
    if (row)
        m_formatter->GetFieldValue(*row, m_fieldId, field);
}
