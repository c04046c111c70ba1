#include "platform/core/CObList.h"

#include "platform/core/CArchive.h"

#include <vector>

IMPLEMENT_SERIAL(CObList, CObject, 0)

void CObList::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteCount(static_cast<ULONGLONG>(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos;)
            ar << GetNext(pos);
        return;
    }
    // No room is reserved from the stored count: the list grows as objects really arrive. A read
    // that fails takes back what it added and frees the objects it created (not those it only
    // refers back to), so the list is as it was and nothing is lost or freed twice.
    const INT_PTR countBefore = GetCount();
    std::vector<CObject*> created;
    try
    {
        for (ULONGLONG n = ar.ReadCount(); n > 0; --n)
        {
            CObject* pObject = ar.ReadObject(nullptr);
            if (pObject && !ar.WasLastObjectReference())
                created.push_back(pObject);
            AddTail(pObject);
        }
    }
    catch (...)
    {
        while (GetCount() > countBefore)
            RemoveTail();
        for (CObject* pObject : created)
            delete pObject;
        throw;
    }
}
