/*
 * Pins down the exact bytes CArchive writes and reads. Most tests store values through a callback,
 * compare the bytes with a hand-written sequence and load them back; others load hand-made bytes
 * that the writer would not produce. Objects and classes draw their numbers from one counter per
 * archive, so the order of writes decides every later tag. Two small serializable classes provide
 * the objects and record the schema they saw while loading. The last tests use a file and a memory
 * file to check buffering and the file position after an archive ends.
 */
#include "tests/common/CArchiveBytes.h"

#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/CObList.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using carchive_bytes::Ascii;
using carchive_bytes::Bytes;
using carchive_bytes::Cat;
using carchive_bytes::Load;
using carchive_bytes::Store;

// Its body is one 4-byte int, which keeps the expected object bytes short. When loading it also
// keeps the schema it was given, so tests can compare it afterwards.
class CLayoutItem : public CObject
{
    DECLARE_SERIAL(CLayoutItem)
public:
    CLayoutItem() = default;
    explicit CLayoutItem(int value) : m_value(value) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_value;
        else
        {
            // The schema can be asked for once per object, as a second call returns -1, so it is
            // kept in a member.
            m_schema = ar.GetObjectSchema();
            ar >> m_value;
        }
    }
    int m_value = 0;
    UINT m_schema = 0;
};
IMPLEMENT_SERIAL(CLayoutItem, CObject, VERSIONABLE_SCHEMA | 15)

// Holds another object and asks for its own schema only after reading it.
class CLayoutHolder : public CObject
{
    DECLARE_SERIAL(CLayoutHolder)
public:
    // The holder owns the inner object, so a test that frees the holder must not free the inner
    // one as well.
    ~CLayoutHolder() override { delete m_pInner; }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_pInner;
        else
        {
            // Reading the inner object sets and uses up a schema of its own. The holder's must be
            // back in place afterwards for the next line to get it.
            ar >> m_pInner;
            m_schema = ar.GetObjectSchema();
        }
    }
    CObject* m_pInner = nullptr;
    UINT m_schema = 0;
};
IMPLEMENT_SERIAL(CLayoutHolder, CObject, VERSIONABLE_SCHEMA | 15)

void DeleteAll(CObList& list)
{
    // A list may hold one object more than once.
    std::vector<CObject*> seen;
    for (POSITION pos = list.GetHeadPosition(); pos;)
    {
        // GetNext returns the current element and moves pos on, so the loop needs no step of its
        // own.
        CObject* p = list.GetNext(pos);
        if (std::find(seen.begin(), seen.end(), p) == seen.end())
            seen.push_back(p);
    }
    // Deleting starts only after the walk, when each distinct pointer has been gathered once.
    for (CObject* p : seen)
        delete p;
    list.RemoveAll();
}
} // namespace

TEST(ArchiveLayout, PrimitivesAreLittleEndianWithOneByteBool)
{
    const Bytes bytes = Store([](CArchive& ar) {
        ar << true << false << 'A' << BYTE{0xFE} << short{-2} << WORD{0x1234} << L'\u20AC' << -1
           << 0x01020304u << LONGLONG{-2} << ULONGLONG{0x0102030405060708ull} << 1.0f << 1.0;
    });
    // The 46 bytes follow the order of the writes. The short -2 is FE FF, the WORD 0x1234 is 34
    // 12, and the euro sign takes the two bytes AC 20 whatever the size of wchar_t. The last
    // twelve are 1.0f as 00 00 80 3F and 1.0 as eight bytes ending in F0 3F.
    const Bytes expected = {0x01, 0x00, 0x41, 0xFE, 0xFE, 0xFF, 0x34, 0x12, 0xAC, 0x20, 0xFF, 0xFF,
                            0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                            0xFF, 0xFF, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00,
                            0x80, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F};
    EXPECT_EQ(bytes, expected);

    Load(bytes, [](CArchive& ar) {
        // Each variable starts with a value other than the expected one, so a read that stored
        // nothing would be noticed.
        bool t = false, f = true;
        char c = 0;
        BYTE by = 0;
        short s = 0;
        WORD w = 0;
        wchar_t wc = 0;
        int i = 0;
        unsigned u = 0;
        LONGLONG ll = 0;
        ULONGLONG ull = 0;
        float fl = 0;
        double d = 0;
        ar >> t >> f >> c >> by >> s >> w >> wc >> i >> u >> ll >> ull >> fl >> d;
        EXPECT_TRUE(t);
        EXPECT_FALSE(f);
        EXPECT_EQ(c, 'A');
        EXPECT_EQ(by, 0xFE);
        EXPECT_EQ(s, -2);
        EXPECT_EQ(w, 0x1234);
        EXPECT_EQ(wc, L'\u20AC');
        EXPECT_EQ(i, -1);
        EXPECT_EQ(u, 0x01020304u);
        EXPECT_EQ(ll, -2);
        EXPECT_EQ(ull, 0x0102030405060708ull);
        EXPECT_EQ(fl, 1.0f);
        EXPECT_EQ(d, 1.0);
    });
}

TEST(ArchiveLayout, AnyNonZeroBoolByteReadsTrue)
{
    Load({0x02, 0xFF, 0x00}, [](CArchive& ar) {
        bool a = false, b = false, c = true;
        ar >> a >> b >> c;
        EXPECT_TRUE(a);
        EXPECT_TRUE(b);
        EXPECT_FALSE(c);
    });
}

TEST(ArchiveLayout, StringsAlwaysTakeTheUnicodeFormWithTheShortestLength)
{
    // The prefix is the tag FF FE FF followed by the length. Lengths up to 254 take one byte; from
    // 255 a 0xFF byte leads to a WORD, and a WORD of 0xFFFF leads to a DWORD. The WORD form stops
    // at 0xFFFD because 0xFF followed by the WORD 0xFFFE is the tag itself, so 0xFFFE already
    // needs the DWORD.
    struct Case
    {
        int length;
        Bytes prefix;
    };
    const Case cases[] = {
        {0, {0xFF, 0xFE, 0xFF, 0x00}},
        {1, {0xFF, 0xFE, 0xFF, 0x01}},
        {254, {0xFF, 0xFE, 0xFF, 0xFE}},
        {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {0x12345, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        const CString text(L'x', c.length);
        const Bytes bytes = Store([&](CArchive& ar) { ar << text; });
        // After the prefix each character takes two bytes, and no terminator is stored. For length
        // 255 that makes 6 + 510 = 516 bytes.
        ASSERT_EQ(bytes.size(), c.prefix.size() + 2 * static_cast<size_t>(c.length));
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin()));
        if (c.length > 0)
        {
            EXPECT_EQ(bytes[c.prefix.size()], 'x');
            EXPECT_EQ(bytes[c.prefix.size() + 1], 0);
        }
        Load(bytes, [&](CArchive& ar) {
            // The old text must be replaced even by a string of length 0.
            CString back(L"junk");
            ar >> back;
            EXPECT_EQ(back, text);
        });
    }
}

TEST(ArchiveLayout, StringLengthCountsUtf16CodeUnits)
{
    const CString text(L"a\U0001F332");
    const Bytes bytes = Store([&](CArchive& ar) { ar << text; });
    // U+1F332 lies outside the 16-bit range and is stored as the pair D83C DF32. With the letter a
    // that makes a length of 3, though there are only two characters.
    EXPECT_EQ(bytes, (Bytes{0xFF, 0xFE, 0xFF, 0x03, 0x61, 0x00, 0x3C, 0xD8, 0x32, 0xDF}));
    Load(bytes, [&](CArchive& ar) {
        CString back;
        ar >> back;
        EXPECT_EQ(back, text);
    });
}

TEST(ArchiveLayout, UntaggedEightBitStringsReadAsWindows1252)
{
    // "Caf\xE9 \x80" in the 8-bit form, then a 300-byte one with the 0xFF + WORD length.
    Bytes bytes = {0x06, 'C', 'a', 'f', 0xE9, ' ', 0x80, 0xFF, 0x2C, 0x01};
    bytes.insert(bytes.end(), 300, 'z');
    Load(bytes, [](CArchive& ar) {
        CString a, b;
        ar >> a >> b;
        // The byte 0x80 tells the code pages apart: it is the euro sign in Windows-1252 but a
        // control character in Latin-1, while 0xE9 is the same letter in both.
        EXPECT_EQ(a, L"Caf\u00E9 \u20AC");
        EXPECT_EQ(b, CString(L'z', 300));
    });
}

TEST(ArchiveLayout, CountsUseTheWordFormBelow0xFFFF)
{
    const Bytes bytes = Store([](CArchive& ar) {
        ar.WriteCount(0xFFFE);
        ar.WriteCount(0xFFFF);
        ar.WriteCount(0x12345678);
    });
    // 0xFFFE still fits the WORD form. 0xFFFF is the mark for the longer form, so as a count it
    // has to be written as FF FF and then the DWORD FF FF 00 00.
    EXPECT_EQ(bytes,
              (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}));
    Load(bytes, [](CArchive& ar) {
        EXPECT_EQ(ar.ReadCount(), 0xFFFEu);
        EXPECT_EQ(ar.ReadCount(), 0xFFFFu);
        EXPECT_EQ(ar.ReadCount(), 0x12345678u);
    });
}

TEST(ArchiveLayout, ObjectsShareOneIndexWithTheirClasses)
{
    CLayoutItem first(7);
    CLayoutItem second(8);
    const Bytes bytes = Store([&](CArchive& ar) {
        // Storing the same address again writes only its index, so the identity of an object
        // survives and not just its value.
        ar << &first << &second << &first;
        // The cast gives the null a pointer type, which selects the object operator.
        ar << static_cast<const CObject*>(nullptr);
    });
    const Bytes expected = Cat({
        {0xFF, 0xFF, 0x0F, 0x00, 0x0B, 0x00}, // new class, schema 15, name length 11
        Ascii("CLayoutItem"),
        {0x07, 0x00, 0x00, 0x00}, // first: index 2 (the class is 1)
        {0x01, 0x80},             // known class 1
        {0x08, 0x00, 0x00, 0x00}, // second: index 3
        {0x02, 0x00},             // first again
        {0x00, 0x00},             // null
    });
    EXPECT_EQ(bytes, expected);

    Load(bytes, [](CArchive& ar) {
        CLayoutItem* a = nullptr;
        CLayoutItem* b = nullptr;
        CLayoutItem* c = nullptr;
        CLayoutItem dummy;
        CObject* d = &dummy; // non-null before the read
        ar >> a >> b >> c >> d;
        // c is the same object as a, so only a and b get an owner; a third one would delete the
        // object twice.
        std::unique_ptr<CLayoutItem> ownA(a), ownB(b);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->m_value, 7);
        EXPECT_EQ(b->m_value, 8);
        EXPECT_EQ(c, a);
        EXPECT_EQ(d, nullptr);
        // The stored schema word 15 comes back as the object schema; with the versionable bit
        // it is 0x8000000F.
        EXPECT_EQ(a->m_schema, 15u);
        EXPECT_EQ(a->m_schema | VERSIONABLE_SCHEMA, 0x8000000Fu);
        EXPECT_EQ(b->m_schema, 15u);
    });
}

TEST(ArchiveLayout, ListSerializesItsCountThenItsObjects)
{
    CLayoutItem first(1);
    CLayoutItem second(2);
    CObList list;
    list.AddTail(&first);
    list.AddTail(&second);
    list.AddTail(&first);
    const Bytes bytes = Store([&](CArchive& ar) { list.Serialize(ar); });
    // The count 3 comes first as a WORD. The class takes index 1 and the two items 2 and 3, so the
    // third entry, the first item again, is just 02 00.
    const Bytes expected = Cat({
        {0x03, 0x00},
        {0xFF, 0xFF, 0x0F, 0x00, 0x0B, 0x00},
        Ascii("CLayoutItem"),
        {0x01, 0x00, 0x00, 0x00},
        {0x01, 0x80, 0x02, 0x00, 0x00, 0x00},
        {0x02, 0x00},
    });
    EXPECT_EQ(bytes, expected);
    // The items are locals of the test, so the list is emptied and nothing in it is deleted.
    list.RemoveAll();

    CObList back;
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetCount(), 3);
    auto* a = static_cast<CLayoutItem*>(back.GetHead());
    auto* b = static_cast<CLayoutItem*>(back.GetAt(back.FindIndex(1)));
    EXPECT_EQ(a->m_value, 1);
    EXPECT_EQ(b->m_value, 2);
    EXPECT_EQ(back.GetTail(), a);
    // The loaded objects are on the heap, and the first and last entries are the same one, which
    // DeleteAll frees once.
    DeleteAll(back);
}

TEST(ArchiveLayout, StoredSchemaOfVersionableClassBecomesObjectSchema)
{
    // A holder stored with schema 12 around an item with schema 3: each body sees its own.
    const Bytes bytes = Cat({
        {0xFF, 0xFF, 0x0C, 0x00, 0x0D, 0x00},
        Ascii("CLayoutHolder"),
        {0xFF, 0xFF, 0x03, 0x00, 0x0B, 0x00},
        Ascii("CLayoutItem"),
        {0x05, 0x00, 0x00, 0x00},
    });
    Load(bytes, [](CArchive& ar) {
        // The reads nest: the holder gets schema 12, the item inside it gets 3 and uses it up, and
        // then the holder asks for its own.
        CObject* p = ar.ReadObject(RUNTIME_CLASS(CLayoutHolder));
        std::unique_ptr<CLayoutHolder> holder(static_cast<CLayoutHolder*>(p));
        ASSERT_TRUE(holder->m_pInner);
        EXPECT_EQ(static_cast<CLayoutItem*>(holder->m_pInner)->m_schema, 3u);
        EXPECT_EQ(holder->m_schema, 12u);
        // Both bodies have taken their schema by now, so outside any object the answer is -1.
        EXPECT_EQ(ar.GetObjectSchema(), static_cast<UINT>(-1));
    });
}

TEST(ArchiveLayout, AskingForTheObjectSchemaConsumesIt)
{
    // The stream can be empty because the schema is set by hand and nothing is read.
    Load({}, [](CArchive& ar) {
        ar.SetObjectSchema(9);
        EXPECT_EQ(ar.GetObjectSchema(), 9u);
        EXPECT_EQ(ar.GetObjectSchema(), static_cast<UINT>(-1));
    });
}

TEST(ArchiveLayout, ManyObjectsUseTheBigIndexForm)
{
    // That is 32778 items. Index 1 goes to their class, so item i has index i + 2 and the last one
    // 32777 + 2 = 0x800B.
    constexpr int kCount = 0x8000 + 10; // indexes 2 .. past 0x7FFF
    std::vector<std::unique_ptr<CLayoutItem>> items;
    for (int i = 0; i < kCount; ++i)
        items.push_back(std::make_unique<CLayoutItem>(i));
    CLayoutHolder lateClass; // its class gets an index above 0x7FFF
    CLayoutHolder lateClassAgain;
    const Bytes bytes = Store([&](CArchive& ar) {
        for (const auto& item : items)
            ar << item.get();
        ar << &lateClass << &lateClassAgain;
        // The three back-references cover both forms. Item 0 has index 2 and fits a WORD, while
        // 0x7FFE + 2 = 0x8000 would set the bit that marks a class, so it and the last item need
        // the big form.
        ar << items[0].get() << items[0x7FFE].get() << items.back().get();
    });
    // Items have indexes 2 .. 0x800B; the holder class gets 0x800C, so its second mention is big.
    const Bytes expectedTail = {0xFF, 0x7F, 0x0C, 0x80, 0x00, 0x80, // 0x7FFF, 0x80000000 | 0x800C
                                0x00, 0x00,                         // its null inner object
                                0x02, 0x00,                         // first item: short index
                                0xFF, 0x7F, 0x00, 0x80, 0x00, 0x00, // item 0x7FFE has index 0x8000
                                0xFF, 0x7F, 0x0B, 0x80, 0x00, 0x00};
    ASSERT_GE(bytes.size(), expectedTail.size());
    // The tail is 22 bytes long: 6 for the big class tag, 2 for the null inner object, 2 for the
    // short index and 6 for each of the two big ones.
    EXPECT_TRUE(std::equal(expectedTail.begin(), expectedTail.end(), bytes.end() - 22));

    Load(bytes, [&](CArchive& ar) {
        // Holds each new object once and in index order. The back-references read at the end
        // return pointers already in here, so they are compared but not added.
        std::vector<std::unique_ptr<CObject>> owned;
        for (int i = 0; i < kCount; ++i)
        {
            CLayoutItem* p = nullptr;
            ar >> p;
            owned.emplace_back(p);
            ASSERT_EQ(p->m_value, i);
        }
        CObject* h1 = ar.ReadObject(RUNTIME_CLASS(CLayoutHolder));
        CObject* h2 = ar.ReadObject(RUNTIME_CLASS(CLayoutHolder));
        owned.emplace_back(h1);
        owned.emplace_back(h2);
        EXPECT_NE(h1, h2);
        // With nullptr no particular class is asked for, and the tag alone decides which object
        // comes back.
        EXPECT_EQ(ar.ReadObject(nullptr), owned[0].get());
        EXPECT_EQ(ar.ReadObject(nullptr), owned[0x7FFE].get());
        EXPECT_EQ(ar.ReadObject(nullptr), owned[kCount - 1].get());
    });
}

TEST(ArchiveLayout, RawReadsAndWritesPassThroughTheBuffer)
{
    Bytes big(10000);
    // As 7 is odd, the pattern repeats only every 256 bytes, so a lost or doubled byte shifts it
    // visibly.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<BYTE>(i * 7);
    const Bytes bytes = Store([&](CArchive& ar) {
        ar << BYTE{1};
        // The raw block has no length in front of it, so the reader must know the size. The single
        // bytes on either side show that it keeps its place among the other values.
        ar.Write(big.data(), static_cast<UINT>(big.size()));
        ar << BYTE{2};
    });
    ASSERT_EQ(bytes.size(), big.size() + 2);
    Load(bytes, [&](CArchive& ar) {
        BYTE first = 0, last = 0;
        Bytes back(big.size());
        ar >> first;
        EXPECT_EQ(ar.Read(back.data(), static_cast<UINT>(back.size())), back.size());
        ar >> last;
        EXPECT_EQ(first, 1);
        EXPECT_EQ(back, big);
        EXPECT_EQ(last, 2);
        BYTE extra[4];
        // At the end of the data a raw Read returns the number of bytes it got, here 0, and does
        // not throw.
        EXPECT_EQ(ar.Read(extra, 4), 0u);
    });
}

TEST(ArchiveLayout, TextLinesAreSixteenBitCharacters)
{
    const Bytes bytes = Store([](CArchive& ar) {
        ar.WriteString(L"a\nb\r\nc\rdz");
        // The zero falls inside the line that runs from z to the next line feed. That line
        // therefore counts as z, and the x behind the zero gives no line of its own.
        ar << WORD{0};
        ar.WriteString(L"x\ny");
    });
    // Nine characters, the zero WORD and three more make 13, so WriteString adds neither a length
    // nor a terminator.
    EXPECT_EQ(bytes.size(), 2u * 13u);
    EXPECT_EQ(bytes[0], 'a');
    EXPECT_EQ(bytes[1], 0);
    Load(bytes, [](CArchive& ar) {
        std::vector<CString> lines;
        CString line;
        // The final y has no line feed after it but still counts as a line; the call after it
        // returns false and ends the loop.
        while (ar.ReadString(line))
            lines.push_back(line);
        // The character after a carriage return stays with its line; a zero ends the text.
        EXPECT_EQ(lines, (std::vector<CString>{L"a", L"b", L"cd", L"z", L"y"}));
    });
}

TEST(ArchiveLayout, MixedValuesRoundTripThroughAFileAcrossBufferRefills)
{
    const std::string path = std::string(PK_TEST_BINARY_DIR) + "/archive-roundtrip.bin";
    const CString name(std::wstring(path.begin(), path.end()));
    struct Value
    {
        int kind;
        LONGLONG number;
        CString text;
    };
    std::vector<Value> values;
    unsigned seed = 12345;
    // A fixed seed and wrapping unsigned arithmetic give the same 5000 values on every run.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < 5000; ++i)
    {
        const int kind = static_cast<int>(next() % 5);
        // Kind 3 is multiplied so that its numbers go beyond 32 bits. The largest, about 4.3e14,
        // is still exact in a double.
        values.push_back({kind, static_cast<LONGLONG>(next()) * (kind == 3 ? 100003 : 1),
                          CString(static_cast<wchar_t>(L'A' + next() % 26), static_cast<int>(next() % 300))});
    }
    {
        // The file is declared before the archive, so the archive is destroyed first and can still
        // write its buffer to an open file.
        CFile file(name, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store, 128); // a small buffer makes values straddle refills
        for (const Value& v : values)
        {
            switch (v.kind)
            {
            case 0:
                ar << static_cast<BYTE>(v.number);
                break;
            case 1:
                ar << static_cast<WORD>(v.number);
                break;
            case 2:
                ar << static_cast<int>(v.number);
                break;
            case 3:
                ar << v.number << static_cast<double>(v.number) / 7;
                break;
            default:
                ar << v.text;
                break;
            }
        }
        // Not closed: the destructor writes out what is buffered.
    }
    // Declared outside the block below, so the file is still open for the position check after the
    // archive has gone.
    CFile file(name, CFile::modeRead);
    {
        CArchive ar(&file, CArchive::load, 128);
        for (const Value& v : values)
        {
            switch (v.kind)
            {
            case 0:
            {
                BYTE b = 0;
                ar >> b;
                // The value was narrowed when stored, so the same cast is needed here to compare
                // like with like.
                ASSERT_EQ(b, static_cast<BYTE>(v.number));
                break;
            }
            case 1:
            {
                WORD w = 0;
                ar >> w;
                ASSERT_EQ(w, static_cast<WORD>(v.number));
                break;
            }
            case 2:
            {
                int i = 0;
                ar >> i;
                ASSERT_EQ(i, static_cast<int>(v.number));
                break;
            }
            case 3:
            {
                LONGLONG ll = 0;
                double d = 0;
                ar >> ll >> d;
                ASSERT_EQ(ll, v.number);
                // Exact equality is right here: the eight bytes of the double are stored unchanged
                // and the same division is repeated.
                ASSERT_EQ(d, static_cast<double>(v.number) / 7);
                break;
            }
            default:
            {
                CString s;
                ar >> s;
                ASSERT_EQ(s, v.text);
                break;
            }
            }
        }
        ar.Close();
    }
    // Closing a loading archive leaves the file where the archive stopped reading.
    EXPECT_EQ(file.GetPosition(), file.GetLength());
    file.Close();
    std::remove(path.c_str());
}

TEST(ArchiveLayout, ClosingALoadingArchivePutsTheFileBackWhereReadingStopped)
{
    CMemFile file;
    file.Write("\x01\x00\x00\x00\x02\x00\x00\x00", 8);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        int first = 0;
        ar >> first;
        EXPECT_EQ(first, 1);
    }
    // One int used 4 of the 8 bytes. Whatever the archive had buffered beyond that is given back
    // when it is destroyed, even without a call to Close.
    EXPECT_EQ(file.GetPosition(), 4u);
}
