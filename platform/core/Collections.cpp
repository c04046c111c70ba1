/*
 * Defines how the string list and string array are written to and read from an archive: a count
 * first, then that many strings in order, so the storing and loading branches must stay in step.
 */
#include "platform/core/Collections.h"

#include "platform/core/CArchive.h"

IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)

void CStringList::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteCount(static_cast<ULONGLONG>(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos;)
            ar << GetNext(pos);
        return;
    }
    // Loading appends through AddTail and keeps strings already in the list.
    for (ULONGLONG n = ar.ReadCount(); n > 0; --n)
    {
        CString text;
        ar >> text;
        AddTail(text);
    }
}

void CStringArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteCount(static_cast<ULONGLONG>(GetSize()));
        for (const CString& text : m_data)
            ar << text;
        return;
    }
    m_data.clear();
    for (ULONGLONG n = ar.ReadCount(); n > 0; --n)
    {
        CString text;
        ar >> text;
        m_data.push_back(std::move(text));
    }
}
