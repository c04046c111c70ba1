#include "reports/IOptimizedMaterialBOM.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "reports/BOMLineItemBase.h"
#include "reports/StoredCounts.h"

#include <algorithm>

void IOptimizedMaterialBOM::AddLineItems(const Rows& rows)
{
    m_rows.insert(m_rows.end(), rows.begin(), rows.end());
}

void IOptimizedMaterialBOM::AddLineItem(const std::shared_ptr<BOMLineItemBase>& row)
{
    m_rows.push_back(row);
}

void IOptimizedMaterialBOM::RemoveLineItems(const Rows& rows)
{
    for (const auto& row : rows)
        std::erase_if(m_rows,
                      [&](const std::shared_ptr<BOMLineItemBase>& r) { return r.get() == row.get(); });
}

void IOptimizedMaterialBOM::RecalculateLineItems()
{
    for (const auto& row : m_rows)
        row->Recalculate();
}

void IOptimizedMaterialBOM::SerializeRows(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                                          int rowKind)
{
    m_rows = SerializeRowRefs(ar, mapper, m_rows, rowKind);
}

void IOptimizedMaterialBOM::RemapRows(const std::shared_ptr<IdentityMapper>& mapper)
{
    for (auto& row : m_rows)
        row = std::dynamic_pointer_cast<BOMLineItemBase>(IdentityMapper::RemapRef(mapper, row));
}
