#include "bom_window/RowCursor.h"

#include "reports/BOMBase.h"
#include "reports/MaterialBOMBase.h"

bool RowCursor::MoveFirst()
{
    m_materialIndex = 0;
    m_rowIndex = 0;
    return Settle();
}

bool RowCursor::MoveNext()
{
    ++m_rowIndex;
    return Settle();
}

bool RowCursor::Settle()
{
    m_material.reset();
    m_row.reset();
    if (!m_bill)
        return false;
    for (; m_materialIndex < m_bill->GetCount(); ++m_materialIndex, m_rowIndex = 0)
    {
        auto material = m_bill->GetLineItemAt(m_materialIndex);
        if (material && m_rowIndex < material->GetLineItemCount())
        {
            m_material = std::move(material);
            m_row = m_material->GetLineItemAt(m_rowIndex);
            return true;
        }
    }
    return false;
}
