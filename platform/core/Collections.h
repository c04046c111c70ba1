/*
 * Provides a doubly linked list and a growable array as templates, plus ready types for pointers
 * and strings. The list owns its nodes and hands out their addresses as opaque POSITION values;
 * insertions funnel into InsertBefore and InsertAfter, and single removals into RemoveAt, which
 * keep both ends and the count in step. The array wraps a std::vector and converts signed indexes
 * through Index. CTypedPtrList stores nothing itself and only adds casts over a pointer list.
 */
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

// The framework's lists and arrays, on the standard library. A POSITION names one list node; it
// stays valid until that node is removed.
struct __POSITION
{
};
using POSITION = __POSITION*;

// Head and tail are null exactly when the count is 0. Element access and single removals on an
// empty list or a null position throw std::out_of_range through Checked; Find and FindIndex answer
// null for a miss.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject
{
    // InsertBefore and InsertAfter fill this by brace order, so swapping the two pointers would
    // still compile and cross the links.
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    CList() = default;
    // The nodes are raw owned pointers, so a memberwise copy would have two lists deleting the
    // same ones.
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return Checked(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return Checked(m_pNodeHead)->data; }
    TYPE& GetTail() { return Checked(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return Checked(m_pNodeTail)->data; }

    TYPE RemoveHead()
    {
        CNode* pNode = Checked(m_pNodeHead);
        TYPE value = std::move(pNode->data);
        RemoveAt(ToPosition(pNode));
        return value;
    }
    TYPE RemoveTail()
    {
        CNode* pNode = Checked(m_pNodeTail);
        TYPE value = std::move(pNode->data);
        RemoveAt(ToPosition(pNode));
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(GetHeadPosition(), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(GetTailPosition(), newElement); }
    // Walks the other list backwards, as each AddHead goes in front of the last: adding (1, 2) to
    // (3) gives (1, 2, 3).
    void AddHead(const CList& other)
    {
        for (CNode* p = other.m_pNodeTail; p; p = p->pPrev)
            AddHead(p->data);
    }
    void AddTail(const CList& other)
    {
        for (CNode* p = other.m_pNodeHead; p; p = p->pNext)
            AddTail(p->data);
    }

    void RemoveAll()
    {
        CNode* p = m_pNodeHead;
        while (p)
        {
            CNode* pNext = p->pNext;
            delete p;
            p = pNext;
        }
        m_pNodeHead = m_pNodeTail = nullptr;
        m_nCount = 0;
    }

    POSITION GetHeadPosition() const { return ToPosition(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPosition(m_pNodeTail); }
    // Steps rPosition on before returning and leaves it null after the last element, which ends a
    // loop. To remove the returned element, keep the position from before the call; rPosition
    // already names the next node.
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* pNode = Checked(FromPosition(rPosition));
        rPosition = ToPosition(pNode->pNext);
        return pNode->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* pNode = Checked(FromPosition(rPosition));
        rPosition = ToPosition(pNode->pNext);
        return pNode->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* pNode = Checked(FromPosition(rPosition));
        rPosition = ToPosition(pNode->pPrev);
        return pNode->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* pNode = Checked(FromPosition(rPosition));
        rPosition = ToPosition(pNode->pPrev);
        return pNode->data;
    }
    TYPE& GetAt(POSITION position) { return Checked(FromPosition(position))->data; }
    const TYPE& GetAt(POSITION position) const { return Checked(FromPosition(position))->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Checked(FromPosition(pos))->data = newElement; }

    // Links the neighbours to each other, or moves the head or tail when one is missing. The
    // position must come from this list, because its ends and count are the ones adjusted.
    void RemoveAt(POSITION position)
    {
        CNode* pNode = Checked(FromPosition(position));
        (pNode->pPrev ? pNode->pPrev->pNext : m_pNodeHead) = pNode->pNext;
        (pNode->pNext ? pNode->pNext->pPrev : m_pNodeTail) = pNode->pPrev;
        delete pNode;
        --m_nCount;
    }

    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        CNode* pOld = FromPosition(position);
        if (!pOld)
            pOld = m_pNodeHead;
        // The element is copied before any existing link changes, so if that throws the list is as
        // it was. With an empty list pOld is still null here and the new node becomes both head
        // and tail.
        CNode* pNew = new CNode{pOld, pOld ? pOld->pPrev : nullptr, TYPE(newElement)};
        (pNew->pPrev ? pNew->pPrev->pNext : m_pNodeHead) = pNew;
        (pOld ? pOld->pPrev : m_pNodeTail) = pNew;
        ++m_nCount;
        return ToPosition(pNew);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        CNode* pOld = FromPosition(position);
        if (!pOld)
            pOld = m_pNodeTail;
        CNode* pNew = new CNode{pOld ? pOld->pNext : nullptr, pOld, TYPE(newElement)};
        (pNew->pNext ? pNew->pNext->pPrev : m_pNodeTail) = pNew;
        (pOld ? pOld->pNext : m_pNodeHead) = pNew;
        ++m_nCount;
        return ToPosition(pNew);
    }

    // The search begins behind startAfter, so passing the last hit finds the next duplicate
    // instead of the same node.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        CNode* p = startAfter ? FromPosition(startAfter)->pNext : m_pNodeHead;
        for (; p; p = p->pNext)
        {
            if (p->data == searchValue)
                return ToPosition(p);
        }
        return nullptr;
    }
    POSITION FindIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        CNode* p = m_pNodeHead;
        while (nIndex-- > 0)
            p = p->pNext;
        return ToPosition(p);
    }

private:
    // A POSITION is just the node's address under an empty tag type, so casting back needs the
    // same CNode type.
    static POSITION ToPosition(CNode* pNode) { return reinterpret_cast<POSITION>(pNode); }
    static CNode* FromPosition(POSITION position) { return reinterpret_cast<CNode*>(position); }
    static CNode* Checked(CNode* pNode)
    {
        if (!pNode)
            throw std::out_of_range("list position");
        return pNode;
    }

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;
};

// Growing or inserting may move the storage, which ends earlier references and GetData pointers.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    // A negative size counts as 0, and the second argument is ignored. Added elements are
    // value-initialised: zero for numbers and pointers.
    void SetSize(INT_PTR nNewSize, INT_PTR = -1)
    {
        m_data.resize(static_cast<size_t>(nNewSize < 0 ? 0 : nNewSize));
    }
    void RemoveAll() { m_data.clear(); }
    void FreeExtra() { m_data.shrink_to_fit(); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_data.at(Index(nIndex)); }
    TYPE& GetAt(INT_PTR nIndex) { return m_data.at(Index(nIndex)); }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data.at(Index(nIndex)) = newElement; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_data.at(Index(nIndex)); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }
    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }

    // Grows the array as needed.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        // With 2 elements, index 5 resizes to 6, and elements 2 to 4 hold default values.
        if (Index(nIndex) >= m_data.size())
            m_data.resize(Index(nIndex) + 1);
        m_data[Index(nIndex)] = newElement;
    }
    INT_PTR Add(ARG_TYPE newElement)
    {
        m_data.push_back(newElement);
        return GetUpperBound();
    }
    INT_PTR Append(const CArray& src)
    {
        const INT_PTR old = GetSize();
        m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        return old;
    }
    void Copy(const CArray& src) { m_data = src.m_data; }
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        // An index past the end is padded first: index 5 in an array of 2 resizes to 5. A negative
        // one has already thrown in Index before the iterator arithmetic below.
        if (Index(nIndex) > m_data.size())
            m_data.resize(Index(nIndex));
        m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), newElement);
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        // The whole range must fit: with 4 elements, removing 2 from index 3 gives 5 > 4 and
        // throws before anything is erased.
        if (nCount < 0 || Index(nIndex) + static_cast<size_t>(nCount) > m_data.size())
            throw std::out_of_range("array index");
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

protected:
    // Refuses negatives before the cast; -1 would turn into the largest size_t, and the + 1 in
    // SetAtGrow would wrap it to 0.
    static size_t Index(INT_PTR nIndex)
    {
        if (nIndex < 0)
            throw std::out_of_range("array index");
        return static_cast<size_t>(nIndex);
    }

    std::vector<TYPE> m_data;
};

// Holds pointers by value; removing an element frees the node, not the object behind it.
class CPtrList : public CList<void*, void*>
{
    DECLARE_DYNAMIC(CPtrList)
};

// Serialized as a count followed by the strings.
class CStringList : public CList<CString, LPCTSTR>
{
    DECLARE_SERIAL(CStringList)
public:
    void Serialize(CArchive& ar) override;
};

// Serialized as a count followed by the strings.
class CStringArray : public CArray<CString, LPCTSTR>
{
    DECLARE_SERIAL(CStringArray)
public:
    void Serialize(CArchive& ar) override;
};

// A list of pointers of one type over CObList or CPtrList. Elements come back by value, so a
// class whose CObject part is not its first base still gets its own address.
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS
{
public:
    // The casts check nothing at run time; over CPtrList, TYPE must be the pointer type that was
    // added.
    TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
    TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
    TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }
    TYPE GetNext(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetNext(rPosition)); }
    TYPE GetPrev(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE GetAt(POSITION position) const { return static_cast<TYPE>(BASE_CLASS::GetAt(position)); }
    void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
    // These names hide the base's AddHead and AddTail, including the overloads that take a whole
    // list.
    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
    POSITION InsertBefore(POSITION position, TYPE newElement)
    {
        return BASE_CLASS::InsertBefore(position, newElement);
    }
    POSITION InsertAfter(POSITION position, TYPE newElement)
    {
        return BASE_CLASS::InsertAfter(position, newElement);
    }
    POSITION Find(TYPE searchValue, POSITION startAfter = nullptr) const
    {
        return BASE_CLASS::Find(searchValue, startAfter);
    }
};
