#include "platform/core/CObList.h"

#include "platform/core/CArchive.h"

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
    // No room is reserved from the stored count: the list grows as objects really arrive.
    for (ULONGLONG n = ar.ReadCount(); n > 0; --n)
    {
        CObject* pObject = nullptr;
        ar >> pObject;
        AddTail(pObject);
    }
}
