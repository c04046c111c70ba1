/*
 * Feeds CArchive truncated, random and hand-made streams and checks that each ends in a
 * CArchiveException with a fitting cause. SampleStream and ReadSample are a matched pair that must
 * write and read the same values in the same order. CauseOfLoading turns the outcome of a read
 * into a number, none when it finished, and lets other exception types through so that a test can
 * notice them. The classes at the top provide serializable types with versionable and fixed
 * schemas, and loaded objects are held so that a failed read frees them.
 */
#include "tests/common/CArchiveBytes.h"

#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/CObList.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace
{
using carchive_bytes::Ascii;
using carchive_bytes::Bytes;
using carchive_bytes::Cat;
using carchive_bytes::Store;

// Deletes what it holds, so a failed read leaks nothing.
class COwningList : public CObject
{
    DECLARE_SERIAL(COwningList)
public:
    ~COwningList() override
    {
        std::vector<CObject*> seen;
        for (POSITION pos = m_list.GetHeadPosition(); pos;)
        {
            CObject* p = m_list.GetNext(pos);
            // A stream may name the same object twice, hold nulls, or refer back to the list that
            // is still being read. Skipping these avoids a double delete and a list that deletes
            // itself.
            if (p && p != this && std::find(seen.begin(), seen.end(), p) == seen.end())
                seen.push_back(p);
        }
        for (CObject* p : seen)
            delete p;
    }
    void Serialize(CArchive& ar) override { m_list.Serialize(ar); }
    CObList m_list;
};
IMPLEMENT_SERIAL(COwningList, CObject, VERSIONABLE_SCHEMA | 15)

class CUntrustedItem : public CObject
{
    DECLARE_SERIAL(CUntrustedItem)
public:
    // The body is a 4-byte value and then a string, so the smallest one is four zero bytes
    // followed by FF FE FF 00.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_value << m_name;
        else
            ar >> m_value >> m_name;
    }
    int m_value = 0;
    CString m_name;
};
IMPLEMENT_SERIAL(CUntrustedItem, CObject, VERSIONABLE_SCHEMA | 15)

class CUntrustedOther : public CObject
{
    // A registered class unrelated to CUntrustedItem, for asking for the wrong type.
    DECLARE_SERIAL(CUntrustedOther)
};
IMPLEMENT_SERIAL(CUntrustedOther, CObject, VERSIONABLE_SCHEMA | 15)

// A class whose schema is fixed: another stored schema is refused.
class CFixedSchema : public CObject
{
    DECLARE_SERIAL(CFixedSchema)
};
// Without the VERSIONABLE_SCHEMA bit only a stored schema of 1 is accepted.
IMPLEMENT_SERIAL(CFixedSchema, CObject, 1)

// Reads what the sample stream holds, in the same order; everything read is freed.
void ReadSample(CArchive& ar)
{
    CString text;
    int number = 0;
    bool flag = false;
    ar >> text >> number >> flag;
    // Each object gets an owner at once, so it is freed when a later read throws.
    std::unique_ptr<CObject> list(ar.ReadObject(RUNTIME_CLASS(COwningList)));
    std::unique_ptr<CObject> item(ar.ReadObject(RUNTIME_CLASS(CUntrustedItem)));
    ar >> text;
}

Bytes SampleStream()
{
    return Store([](CArchive& ar) {
        COwningList list;
        for (int i = 0; i < 3; ++i)
        {
            auto* item = new CUntrustedItem;
            item->m_value = i;
            // The lengths 0, 300 and 600 bring both the one-byte and the WORD form of the string
            // length into the sample.
            item->m_name = CString(L'n', 300 * i);
            list.m_list.AddTail(item);
        }
        // Storing the head again and then a null puts a back-reference and a null tag into the
        // stream.
        list.m_list.AddTail(list.m_list.GetHead());
        list.m_list.AddTail(nullptr);
        // This item is a local and stays out of the list, whose destructor deletes what it holds.
        CUntrustedItem last;
        ar << CString(L"header") << 42 << true;
        ar << &list << &last;
        ar << CString(L"trailer");
    });
}

int CauseOfLoading(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try
    {
        // Only archive exceptions are turned into a cause; anything else thrown here leaves the
        // function.
        read(ar);
    }
    catch (CArchiveException& e)
    {
        return e.m_cause;
    }
    return CArchiveException::none;
}

int CauseOfReadingObject(const Bytes& bytes, const CRuntimeClass* pClass = nullptr)
{
    return CauseOfLoading(bytes, [&](CArchive& ar) { delete ar.ReadObject(pClass); });
}
} // namespace

TEST(ArchiveUntrustedInput, EveryTruncationOfAValidStreamIsEndOfFile)
{
    const Bytes full = SampleStream();
    // The whole stream must load first, otherwise the cuts below could fail for some other reason.
    ASSERT_EQ(CauseOfLoading(full, ReadSample), CArchiveException::none);
    // ReadSample reads up to the last byte of the trailer, so even the longest cut, one byte
    // short, has to run out of data.
    for (size_t n = 0; n < full.size(); ++n)
    {
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        ASSERT_EQ(CauseOfLoading(cut, ReadSample), CArchiveException::endOfFile) << "cut at " << n;
    }
}

TEST(ArchiveUntrustedInput, GarbageOnlyEverRaisesArchiveErrors)
{
    // The fixed seed repeats the same streams on every run, so a reported round can be replayed.
    std::mt19937 random(20240611);
    const Bytes sample = SampleStream();
    for (int round = 0; round < 3000; ++round)
    {
        Bytes bytes;
        if (round % 2 == 0)
        {
            // Lengths run from 0 to 79 bytes, so the empty stream can occur as well.
            bytes.resize(random() % 80);
            for (BYTE& b : bytes)
                b = static_cast<BYTE>(random());
        }
        else
        {
            // A valid stream with a few bytes changed reaches deeper into the readers.
            bytes = sample;
            for (int k = 0; k < 3; ++k)
                bytes[random() % bytes.size()] = static_cast<BYTE>(random());
        }
        // Any cause is accepted, even none, since changed bytes may still form a readable stream.
        // The test fails only on an exception of another type.
        EXPECT_NO_THROW(CauseOfLoading(bytes, ReadSample)) << "round " << round;
    }
}

TEST(ArchiveUntrustedInput, ObjectTagsThatCannotBeHonouredHaveTheirCause)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        int cause;
    };
    // A new-class tag with schema 15 and a 14-letter name. Cases that add a body get class index 1
    // and object index 2, so the tag 0x0001 then names a class where an object is due, and 0x8002
    // names an object where a class is due.
    const Bytes item = Cat({{0xFF, 0xFF, 0x0F, 0x00, 0x0E, 0x00}, Ascii("CUntrustedItem")});
    const Case cases[] = {
        {"unknown class name", Cat({{0xFF, 0xFF, 0x0F, 0x00, 0x0C, 0x00}, Ascii("CNoSuchThing")}),
         CArchiveException::badClass},
        {"class name case differs", Cat({{0xFF, 0xFF, 0x0F, 0x00, 0x0E, 0x00}, Ascii("cuntrusteditem")}),
         CArchiveException::badClass},
        {"class name with a zero byte",
         Cat({{0xFF, 0xFF, 0x0F, 0x00, 0x0C, 0x00}, Ascii("CObList"), Bytes(5, 0)}),
         CArchiveException::badClass},
        {"overlong class name", Cat({{0xFF, 0xFF, 0x0F, 0x00, 0x2C, 0x01}, Bytes(300, 'A')}),
         CArchiveException::badClass},
        {"class that is not serializable", Cat({{0xFF, 0xFF, 0xFF, 0xFF, 0x05, 0x00}, Ascii("CFile")}),
         CArchiveException::badClass},
        {"object never seen", {0x05, 0x00}, CArchiveException::badIndex},
        {"class never seen", {0x03, 0x80}, CArchiveException::badIndex},
        {"big object tag never seen", {0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}, CArchiveException::badIndex},
        {"big class tag never seen", {0xFF, 0x7F, 0x00, 0x00, 0x01, 0x80}, CArchiveException::badIndex},
        {"class index used as an object", Cat({item, {0, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0x00}, {0x01, 0x00}}),
         CArchiveException::badIndex},
        {"object index used as a class", Cat({item, {0, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0x00}, {0x02, 0x80}}),
         CArchiveException::badIndex},
        {"fixed schema differs", Cat({{0xFF, 0xFF, 0x02, 0x00, 0x0C, 0x00}, Ascii("CFixedSchema")}),
         CArchiveException::badSchema},
        {"truncated class name", Cat({{0xFF, 0xFF, 0x0F, 0x00, 0x0E, 0x00}, Ascii("CUntrusted")}),
         CArchiveException::endOfFile},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CauseOfLoading(c.bytes,
                                 [](CArchive& ar) {
                                     std::unique_ptr<CObject> a(ar.ReadObject(nullptr));
                                     // The second read is needed by the two cases that start with
                                     // a valid item; the others already throw in the first.
                                     std::unique_ptr<CObject> b(ar.ReadObject(nullptr));
                                 }),
                  c.cause);
    }
}

TEST(ArchiveUntrustedInput, AnObjectOutsideTheExpectedFamilyIsBadClass)
{
    CUntrustedItem item;
    const Bytes twice = Store([&](CArchive& ar) { ar << &item << &item; });
    // As a new object and as a back-reference.
    EXPECT_EQ(CauseOfReadingObject(twice, RUNTIME_CLASS(CUntrustedOther)), CArchiveException::badClass);
    // The first read succeeds and registers the item. The second finds only an index, and the
    // class check must apply to that object too.
    EXPECT_EQ(CauseOfLoading(twice,
                             [](CArchive& ar) {
                                 std::unique_ptr<CObject> first(ar.ReadObject(RUNTIME_CLASS(CUntrustedItem)));
                                 ar.ReadObject(RUNTIME_CLASS(CUntrustedOther));
                             }),
              CArchiveException::badClass);
    // CObject is the base of the item's class, so asking for it accepts the item.
    EXPECT_EQ(CauseOfReadingObject(twice, RUNTIME_CLASS(CObject)), CArchiveException::none);
}

TEST(ArchiveUntrustedInput, HugeLengthsAndCountsEndAtTheEndOfTheStream)
{
    // The tag is followed by a DWORD length of 0x7FFFFFFF characters, but only 64 bytes of text
    // come after it.
    const Bytes hugeString =
        Cat({{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, Bytes(64, 'a')});
    EXPECT_EQ(CauseOfLoading(hugeString,
                             [](CArchive& ar) {
                                 CString s;
                                 ar >> s;
                             }),
              CArchiveException::endOfFile);
    // Fifteen bytes of 0xFF fill a byte, a WORD, a DWORD and an eight-byte length in turn, again
    // with only 64 bytes of text behind them.
    const Bytes hugeAnsi =
        Cat({{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
             Bytes(64, 'a')});
    EXPECT_EQ(CauseOfLoading(hugeAnsi,
                             [](CArchive& ar) {
                                 CString s;
                                 ar >> s;
                             }),
              CArchiveException::endOfFile);
    // The list claims 0xFFFFFFFF entries, yet the four bytes after the count hold just two null
    // tags. Reading must stop where the data does and not prepare for the claimed number.
    const Bytes hugeList = Cat({{0xFF, 0xFF, 0x0F, 0x00, 0x0B, 0x00},
                                Ascii("COwningList"),
                                {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}});
    EXPECT_EQ(CauseOfReadingObject(hugeList), CArchiveException::endOfFile);
}

TEST(ArchiveUntrustedInput, WrongDirectionIsRefusedWithTheFileName)
{
    const std::filesystem::path path = std::filesystem::path(PK_TEST_BINARY_DIR) / "archive-direction.bin";
    const CString name(path.wstring());
    {
        CFile file(name, CFile::modeCreate | CFile::modeReadWrite);
        CArchive storing(&file, CArchive::store);
        int value = 0;
        try
        {
            storing >> value;
            FAIL() << "read from a storing archive";
        }
        catch (CArchiveException& e)
        {
            EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
            EXPECT_EQ(e.m_strFileName, name);
        }
        // The storing archive is closed before another one is put on the same file. No value was
        // written, so the file is still empty.
        storing.Close();
        CArchive loading(&file, CArchive::load);
        try
        {
            loading << 1;
            FAIL() << "write to a loading archive";
        }
        catch (CArchiveException& e)
        {
            EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
            EXPECT_EQ(e.m_strFileName, name);
        }
        try
        {
            // With an empty file the first read already meets the end.
            loading >> value;
            FAIL() << "read past the end";
        }
        catch (CArchiveException& e)
        {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
            EXPECT_EQ(e.m_strFileName, name);
        }
    }
    // The block above has closed the file by now, which Windows normally requires before a file
    // can be removed.
    std::filesystem::remove(path);
}
