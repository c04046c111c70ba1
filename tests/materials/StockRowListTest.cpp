#include "materials/CDimLumberSizeCost.h"
#include "materials/CRoughLumberSizeCost.h"
#include "materials/CSGSizeCost.h"
#include "materials/IDLSC.h"
#include "materials/IRLSC.h"
#include "materials/ISGSC.h"
#include "materials/SizeCostFactories.h"
#include "platform/core/CObList.h"
#include "tests/common/Inches.h"
#include "tests/common/MaterialsArchiveBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The record lists of older files, read through each kind's list reader.
namespace
{
template <class RecordT, class RowT, void (*ReadT)(CArchive&, std::vector<std::shared_ptr<RowT>>&)>
struct Kind
{
    using Record = RecordT;
    using Row = RowT;
    static void Read(CArchive& ar, std::vector<std::shared_ptr<Row>>& rows) { ReadT(ar, rows); }
};

using SheetRows = Kind<CSGSizeCost, ISGSC, ReadSGSCList>;
using BoardRows = Kind<CDimLumberSizeCost, IDLSC, ReadDLSCList>;
using RoughRows = Kind<CRoughLumberSizeCost, IRLSC, ReadRLSCList>;

// The lists one after the other, each as the framework writes it: a repeated object becomes a
// back-reference to its first appearance.
std::vector<BYTE> StoreLists(const std::vector<std::vector<CObject*>>& lists)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        for (const auto& objects : lists)
        {
            CObList list;
            for (CObject* object : objects)
                list.AddTail(object);
            list.Serialize(ar);
            list.RemoveAll();
        }
        ar.Close();
    }
    return file.GetData();
}

template <class K>
class StockRowList : public ::testing::Test
{
protected:
    using Rows = std::vector<std::shared_ptr<typename K::Row>>;

    // Reads as many lists as asked from the bytes, into one row vector each.
    std::vector<Rows> ReadLists(const std::vector<BYTE>& bytes, size_t lists)
    {
        CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
        file.SetFilePath(kTestFilePath);
        CArchive ar(&file, CArchive::load);
        std::vector<Rows> read(lists);
        for (Rows& rows : read)
            K::Read(ar, rows);
        return read;
    }

    typename K::Record first{In(0.75), CMoney(30)};
    typename K::Record second{In(1.5), CMoney(45)};
};

using Kinds = ::testing::Types<SheetRows, BoardRows, RoughRows>;
TYPED_TEST_SUITE(StockRowList, Kinds);

TYPED_TEST(StockRowList, ARecordHeldTwiceIsOneSharedRecord)
{
    const auto bytes = StoreLists({{&this->first, &this->second, &this->first}});
    const auto read = this->ReadLists(bytes, 1);
    const auto& rows = read[0];
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->GetUnitCost().GetAmount(), 30.0);
    EXPECT_EQ(rows[1]->GetUnitCost().GetAmount(), 45.0);
    // Both rows wrap the one record: a change through one shows through the other.
    rows[0]->SetUnitCost(CMoney(31));
    EXPECT_EQ(rows[2]->GetUnitCost().GetAmount(), 31.0);
    EXPECT_EQ(rows[1]->GetUnitCost().GetAmount(), 45.0);
}

TYPED_TEST(StockRowList, ABackReferenceToAnEarlierListsDroppedRecordIsThatRecord)
{
    this->first.SetDeleted(true);
    const auto bytes = StoreLists({{&this->first}, {&this->second, &this->first}});
    const auto read = this->ReadLists(bytes, 2);
    EXPECT_TRUE(read[0].empty());
    ASSERT_EQ(read[1].size(), 1u);
    EXPECT_EQ(read[1][0]->GetUnitCost().GetAmount(), 45.0);
}

TYPED_TEST(StockRowList, ARecordOfAnotherClassIsTheBadClassErrorNamingTheFile)
{
    CObList inner; // any other serializable class, held twice
    const auto bytes = StoreLists({{&this->first, &this->first, &inner, &this->second, &inner}});
    try
    {
        this->ReadLists(bytes, 1);
        ADD_FAILURE() << "a list holding another class was read";
    }
    catch (CArchiveException& e)
    {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
        EXPECT_EQ(e.m_strFileName, CString(kTestFilePath));
    }
}

// A list inside the list is refused before it is read: a list does not own what it holds, so
// once read its records could not be freed.
TYPED_TEST(StockRowList, AListInsideTheListIsRefusedBeforeItIsRead)
{
    CObList inner;
    inner.AddTail(&this->second);
    const auto bytes = StoreLists({{&this->first, &inner}});
    inner.RemoveAll();
    try
    {
        this->ReadLists(bytes, 1);
        ADD_FAILURE() << "a list holding a list was read";
    }
    catch (CArchiveException& e)
    {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
}

// Every cut of a list that repeats a record fails with an archive error and frees each record
// once (the sanitizers see a double free or a leak).
TYPED_TEST(StockRowList, EveryTruncationFailsCleanly)
{
    const auto bytes = StoreLists({{&this->first, &this->second, &this->first, &this->second}});
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(this->ReadLists(cut, 1), CArchiveException) << size << " bytes";
    }
}
} // namespace
