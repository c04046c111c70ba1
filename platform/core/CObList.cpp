#include "platform/core/CObList.h"

#include "platform/core/CArchive.h"

#include <vector>

IMPLEMENT_SERIAL(CObList, CObject, 0)

void CObList::DeleteCreated(std::vector<CObject*>& created)
{
    for (CObject* pObject : created)
    {
        // A list created here does not own its elements either: what it created goes too.
        if (auto* pList = dynamic_cast<CObList*>(pObject))
            DeleteCreated(pList->m_created);
        delete pObject;
    }
    created.clear();
}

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
    m_created.clear();
    try
    {
        for (ULONGLONG n = ar.ReadCount(); n > 0; --n)
        {
            CObject* pObject = ar.ReadObject(nullptr);
            if (pObject && !ar.WasLastObjectReference())
                m_created.push_back(pObject);
            AddTail(pObject);
        }
    }
    catch (...)
    {
        while (GetCount() > countBefore)
            RemoveTail();
        DeleteCreated(m_created);
        throw;
    }
}
