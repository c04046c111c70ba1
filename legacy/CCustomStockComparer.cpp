/*
 * Stores and loads the three stock comparers: each class writes a 0 as version ahead of its own
 * fields, base part first, so a cost comparer is stored as 0, the two base values, 0 and its cost
 * option.
 */
#include "legacy/CCustomStockComparer.h"

#include "legacy/LegacyArchive.h"
#include "platform/core/CArchive.h"

namespace legacy
{
IMPLEMENT_SERIAL(CCustomStockComparer, CObject, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CStockCompBySize, CCustomStockComparer, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CStockCompByCost, CCustomStockComparer, VERSIONABLE_SCHEMA | 15)

namespace
{
// Before this schema the comparer stored no fields of its own.
constexpr UINT FirstFieldsSchema = 9;
} // namespace

void CCustomStockComparer::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << 0 << m_useInventoryFirst << m_useOffCutsFirst;
        return;
    }
    // Older objects keep both values as constructed, and a derived class still goes on to read its
    // own version.
    if (StoredSchema(ar) < FirstFieldsSchema)
        return;
    ReadZeroVersion(ar);
    ar >> m_useInventoryFirst >> m_useOffCutsFirst;
}

void CStockCompBySize::Serialize(CArchive& ar)
{
    CCustomStockComparer::Serialize(ar);
    if (ar.IsStoring())
        ar << 0;
    else
        ReadZeroVersion(ar);
}

void CStockCompByCost::Serialize(CArchive& ar)
{
    CCustomStockComparer::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << 0 << m_costOption;
        return;
    }
    ReadZeroVersion(ar);
    ar >> m_costOption;
}
}
