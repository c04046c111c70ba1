/*
 * Stores lists of objects, then reads them back from bytes cut short at each possible length. A
 * counter of live objects shows whether a failed read freed what it had created, once each, even
 * where an item or an inner list occurs several times. The complete bytes are read as well, to
 * show that repeated entries come back as one shared object and that the caller then owns it.
 */
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/CObList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A list read that fails part-way frees what it created, once, and leaves the list as it was.
namespace
{
// Counts its living instances: a leak leaves live too high, and a double delete drives it too low.
class CCountedItem : public CObject
{
    DECLARE_SERIAL(CCountedItem)
public:
    CCountedItem() { ++live; }
    ~CCountedItem() override { --live; }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_value;
        else
            ar >> m_value;
    }
    int m_value = 7;
    static inline int live = 0;
};
IMPLEMENT_SERIAL(CCountedItem, CObject, VERSIONABLE_SCHEMA | 1)

// A list of the items as the framework stores it, one item repeated, with or without an object
// header of the list itself.
std::vector<BYTE> StoreListOfRepeatedItem(bool asObject)
{
    CCountedItem first;
    CCountedItem second;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CObList list;
        list.AddTail(&first);
        list.AddTail(&second);
        list.AddTail(&first);
        list.AddTail(&second);
        if (asObject)
            ar.WriteObject(&list);
        else
            list.Serialize(ar);
        ar.Close();
        // The items live on the stack and the list only points at them, so it lets go of the
        // pointers without deleting anything.
        list.RemoveAll();
    }
    return file.GetData();
}

TEST(ObjectListRead, AListReadAsAnObjectThatFailsFreesWhatItRead)
{
    const std::vector<BYTE> bytes = StoreListOfRepeatedItem(true);
    // Cuts the data at each length from 0 to one byte short of the whole, so the read breaks off
    // at every point where it can.
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        // Stops at the first leak, since a wrong count would carry over into all later rounds.
        ASSERT_EQ(CCountedItem::live, 0);
        CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(size));
        CArchive ar(&file, CArchive::load);
        EXPECT_THROW(ar.ReadObject(RUNTIME_CLASS(CObList)), CArchiveException) << size << " bytes";
        EXPECT_EQ(CCountedItem::live, 0) << size << " bytes";
    }
}

TEST(ObjectListRead, AFailedReadLeavesTheListAsItWas)
{
    const std::vector<BYTE> bytes = StoreListOfRepeatedItem(false);
    // This item stays alive throughout, so a count of 1 below means that each object made by the
    // failed read is gone.
    CCountedItem kept;
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(size));
        CArchive ar(&file, CArchive::load);
        CObList list;
        list.AddTail(&kept);
        EXPECT_THROW(list.Serialize(ar), CArchiveException) << size << " bytes";
        ASSERT_EQ(list.GetCount(), 1) << size << " bytes";
        EXPECT_EQ(list.GetHead(), &kept);
        EXPECT_EQ(CCountedItem::live, 1) << size << " bytes";
    }
}

TEST(ObjectListRead, AWholeListIsTheCallersWithEachItemOnce)
{
    const std::vector<BYTE> bytes = StoreListOfRepeatedItem(false);
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CObList list;
    list.Serialize(ar);
    ASSERT_EQ(list.GetCount(), 4);
    // Four entries but two objects: the third and fourth entries point to the same items as the
    // first and second.
    EXPECT_EQ(CCountedItem::live, 2);
    POSITION pos = list.GetHeadPosition();
    CObject* first = list.GetNext(pos);
    CObject* second = list.GetNext(pos);
    EXPECT_EQ(list.GetNext(pos), first);
    EXPECT_EQ(list.GetNext(pos), second);
    // The caller frees each object once; deleting all four entries would free both objects twice.
    delete first;
    delete second;
    EXPECT_EQ(CCountedItem::live, 0);
}
// A list of lists: the inner list does not own what it read either, so a failed outer read
// frees that too.
TEST(ObjectListRead, AFailedReadOfAListOfListsFreesTheInnerListsObjects)
{
    CCountedItem item;
    CObList inner;
    inner.AddTail(&item);
    inner.AddTail(&item);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CObList outer;
        // The inner list is stored twice and item is reached both directly and through it, so
        // cleanup meets the same objects along several paths and must still free each only once.
        outer.AddTail(&inner);
        outer.AddTail(&item);
        outer.AddTail(&inner);
        ar.WriteObject(&outer);
        ar.Close();
        outer.RemoveAll();
    }
    inner.RemoveAll();
    const std::vector<BYTE>& bytes = file.GetData();
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        CMemFile in(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(size));
        CArchive ar(&in, CArchive::load);
        EXPECT_THROW(ar.ReadObject(nullptr), CArchiveException) << size << " bytes";
        // Only the local item may remain; the inner list's copy of it must have been freed along
        // with the list.
        EXPECT_EQ(CCountedItem::live, 1) << size << " bytes";
    }
}
} // namespace
