/*
 * Pins the stored byte layouts and error causes of archive reading and writing, then the trim
 * arithmetic and text entry of a sheet size. Layout tests write through Store into memory, compare
 * the result with bytes built by hand, and pass bytes to Load to get the values back. Damaged or
 * misused bodies run inside CauseOf, which turns the archive exception into a cause code that can
 * be compared. The tests share no state: an archive lives in memory for one call, under the one
 * path that its errors must carry.
 */
#include "foundation/ArchiveVersion.h"
#include "foundation/FutureSchemaException.h"
#include "foundation/RealArchive.h"
#include "foundation/TrimmedSize.h"

#include "platform/core/CException.h"
#include "tests/common/ArchiveBytes.h"

#include <gtest/gtest.h>

using archive_bytes::Builder;

namespace
{
// Runs the action and returns the cause of the archive exception it throws, or none when it
// returns normally. Exceptions of other types pass through to the calling test.
int CauseOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const CArchiveException& e)
    {
        // Store and Load set this path on their memory file, so each error that reaches here must
        // also name the file it came from.
        EXPECT_EQ(e.m_strFileName, archive_bytes::FilePath);
        return e.m_cause;
    }
    return CArchiveException::none;
}

TEST(RealArchive, PrimitivesHaveTheirStoredWidths)
{
    // The widths add up to 54 bytes: 10 for the first chain, 16 for the four 32-bit integers, 16
    // for the two 64-bit ones and 12 for the float and the double.
    const auto bytes = archive_bytes::Store([](ArchiveWrapper& ar) {
        ar.WriteBool(true)
            .WriteBool(false)
            .WriteChar('A')
            .WriteByte(0xFE)
            .WriteShort(-2)
            .WriteWord(0xBEEF)
            .WriteWchar(L'\x20AC');
        ar.WriteInt(-1)
            .WriteUnsigned(0x01020304u)
            .WriteLong(-3)
            .WriteDword(5)
            .WriteLongLong(-1)
            .WriteULongLong(0x1122334455667788ULL);
        ar.WriteFloat(1.5f).WriteDouble(-2.25);
    });
    // Low bytes come first: -2 as a short is FFFE and is stored as FE FF. The wide character takes
    // two bytes, AC 20, even where wchar_t is four bytes wide.
    const archive_bytes::Bytes expected = Builder()
                                              .Byte(1)
                                              .Byte(0)
                                              .Byte('A')
                                              .Byte(0xFE)
                                              .Byte(0xFE)
                                              .Byte(0xFF)
                                              .Byte(0xEF)
                                              .Byte(0xBE)
                                              .Byte(0xAC)
                                              .Byte(0x20)
                                              .Int(-1)
                                              .UInt(0x01020304u)
                                              .Int(-3)
                                              .UInt(5)
                                              .Int64(-1)
                                              .UInt64(0x1122334455667788ULL)
                                              .Float(1.5f)
                                              .Double(-2.25);
    EXPECT_EQ(bytes, expected);

    // The two flags start at the opposite of the values stored for them, so a read that leaves its
    // argument untouched fails the test.
    bool t = false, f = true;
    char c = 0;
    BYTE by = 0;
    short s = 0;
    WORD w = 0;
    wchar_t wc = 0;
    int i = 0;
    unsigned u = 0;
    LONG l = 0;
    DWORD dw = 0;
    LONGLONG ll = 0;
    ULONGLONG ull = 0;
    float fl = 0;
    double d = 0;
    archive_bytes::Load(bytes, 15, [&](ArchiveWrapper& ar) {
        ar.ReadBool(t).ReadBool(f).ReadChar(c).ReadByte(by).ReadShort(s).ReadWord(w).ReadWchar(wc);
        ar.ReadInt(i)
            .ReadUnsigned(u)
            .ReadLong(l)
            .ReadDword(dw)
            .ReadLongLong(ll)
            .ReadULongLong(ull)
            .ReadFloat(fl)
            .ReadDouble(d);
    });
    EXPECT_TRUE(t);
    EXPECT_FALSE(f);
    EXPECT_EQ(c, 'A');
    EXPECT_EQ(by, 0xFE);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(w, 0xBEEF);
    EXPECT_EQ(wc, L'\x20AC');
    EXPECT_EQ(i, -1);
    EXPECT_EQ(u, 0x01020304u);
    EXPECT_EQ(l, -3);
    EXPECT_EQ(dw, 5u);
    EXPECT_EQ(ll, -1);
    EXPECT_EQ(ull, 0x1122334455667788ULL);
    EXPECT_EQ(fl, 1.5f);
    EXPECT_EQ(d, -2.25);

    // A bool byte other than 0 or 1 still reads as true; the writer itself stores only 0 and 1
    // above.
    bool two = false;
    archive_bytes::Load(Builder().Byte(2), 15, [&](ArchiveWrapper& ar) { ar.ReadBool(two); });
    EXPECT_TRUE(two);
}

TEST(RealArchive, StringsAreWrittenInTheirUnicodeForm)
{
    struct Case
    {
        int length;
        archive_bytes::Bytes prefix;
    };
    // FF FE FF marks a Unicode string and a length byte follows. Length 254 still fits in that
    // byte; 255 is the first that does not, so FF is stored there and the real length follows as
    // the 16-bit value FF 00.
    const Case cases[] = {
        {0, Builder().Byte(0xFF).Byte(0xFE).Byte(0xFF).Byte(0)},
        {254, Builder().Byte(0xFF).Byte(0xFE).Byte(0xFF).Byte(254)},
        {255, Builder().Byte(0xFF).Byte(0xFE).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        const CString text(L'x', c.length);
        const auto bytes = archive_bytes::Store([&](ArchiveWrapper& ar) { ar.WriteString(text); });
        // Characters take two bytes each, so 254 of them give 4 + 508 = 512 bytes. This has to be
        // an ASSERT, because std::equal below reads prefix.size() bytes without checking that they
        // exist.
        ASSERT_EQ(bytes.size(), c.prefix.size() + 2u * c.length);
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin()));
        CString back;
        archive_bytes::Load(bytes, 15, [&](ArchiveWrapper& ar) { ar.ReadString(back); });
        EXPECT_EQ(back, text);
    }
    CString ansi;
    // Without the marker the first byte is the length itself and the characters are one byte each.
    // This form is only read here; the writer uses the Unicode one.
    archive_bytes::Load(Builder().Byte(3).Byte('a').Byte(0xE9).Byte('b'), 15,
                        [&](ArchiveWrapper& ar) { ar.ReadString(ansi); });
    // The literal is split because a hex escape takes in all hex digits that follow, and b is one
    // of them.
    EXPECT_EQ(ansi, L"a\xE9"
                    L"b");
}

TEST(RealArchive, WrongDirectionAndShortInputRaiseTheirErrors)
{
    EXPECT_EQ(CauseOf([] {
                  archive_bytes::Load(Builder().Int(1), 15, [](ArchiveWrapper& ar) { ar.WriteInt(1); });
              }),
              CArchiveException::readOnly);
    EXPECT_EQ(CauseOf([] {
                  archive_bytes::Store([](ArchiveWrapper& ar) {
                      int value = 0;
                      ar.ReadInt(value);
                  });
              }),
              CArchiveException::writeOnly);
    // Two bytes are there where the int needs four.
    EXPECT_EQ(CauseOf([] {
                  archive_bytes::Load(Builder().Byte(1).Byte(2), 15, [](ArchiveWrapper& ar) {
                      int value = 0;
                      ar.ReadInt(value);
                  });
              }),
              CArchiveException::endOfFile);
    // The prefix promises ten two-byte characters but a single byte follows, so the length read
    // from the file must not be trusted to match the data.
    EXPECT_EQ(CauseOf([] {
                  archive_bytes::Load(Builder().Byte(0xFF).Byte(0xFE).Byte(0xFF).Byte(10).Byte('a'), 15,
                                      [](ArchiveWrapper& ar) {
                                          CString value;
                                          ar.ReadString(value);
                                      });
              }),
              CArchiveException::endOfFile);
}

TEST(RealArchive, ObjectSchemaCanBeAskedAgain)
{
    archive_bytes::Load(Builder(), 15, [](ArchiveWrapper& ar) {
        // Schema 15 is 0x0F, reported with the top bit set. The second call matters because MFC's
        // own CArchive forgets the number once it has been asked for, so the wrapper has to keep
        // it.
        EXPECT_EQ(ar.GetObjectSchema(), 0x8000000Fu);
        EXPECT_EQ(ar.GetObjectSchema(), 0x8000000Fu);
        EXPECT_EQ(ar.GetFilePath(), archive_bytes::FilePath);
        EXPECT_TRUE(ar.IsLoading());
        EXPECT_FALSE(ar.IsStoring());
        EXPECT_FALSE(ar.SkipBodies());
        EXPECT_TRUE(ar.IsUsable());
        EXPECT_EQ(ar.GetDocument(), nullptr);
        ASSERT_NE(ar.GetFile(), nullptr);
    });
}

TEST(ArchiveVersion, ReadersRefuseVersionsTheyDoNotKnow)
{
    struct Case
    {
        int stored;
        unsigned max;
        bool accepted;
    };
    // Accepted versions run from 1 to max, compared as unsigned numbers. A stored -1 becomes
    // 0xFFFFFFFF, which is above 3 and refused, but equals the largest possible max and is then
    // accepted.
    const Case cases[] = {
        {1, 3, true},
        {2, 3, true},
        {3, 3, true},
        {0, 3, false},
        {4, 3, false},
        {-1, 3, false},
        {-1, 0xFFFFFFFFu, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.stored << " max " << c.max);
        unsigned version = 0;
        const int cause = CauseOf([&] {
            archive_bytes::Load(Builder().Int(c.stored), 15,
                                [&](ArchiveWrapper& ar) { version = ReadSchemaVersion(ar, c.max); });
        });
        EXPECT_EQ(cause, c.accepted ? CArchiveException::none : CArchiveException::badSchema);
        if (c.accepted)
        {
            EXPECT_EQ(version, static_cast<unsigned>(c.stored));
        }
    }
    // This reader has no upper limit to check against and keeps the sign: -4 comes back as it was
    // stored, and 0 is refused.
    int version = 0;
    archive_bytes::Load(Builder().Int(-4), 15, [&](ArchiveWrapper& ar) { version = ReadNonZeroVersion(ar); });
    EXPECT_EQ(version, -4);
    EXPECT_EQ(CauseOf([] {
                  archive_bytes::Load(Builder().Int(0), 15,
                                      [](ArchiveWrapper& ar) { ReadNonZeroVersion(ar); });
              }),
              CArchiveException::badSchema);
}

TEST(FutureSchemaException, IsABadSchemaErrorWithTheWriter)
{
    try
    {
        // It is caught as the base type on purpose: handlers that know only CArchiveException must
        // still see a bad schema error with its path, while others can cast to get the writer's
        // name and version.
        throw FutureSchemaException(L"Plankora", L"14.0", L"/projects/new.pkd");
    }
    catch (const CArchiveException& e)
    {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
        EXPECT_EQ(e.m_strFileName, L"/projects/new.pkd");
        const auto* future = dynamic_cast<const FutureSchemaException*>(&e);
        ASSERT_NE(future, nullptr);
        EXPECT_EQ(future->GetWriterName(), L"Plankora");
        EXPECT_EQ(future->GetWriterVersion(), L"14.0");
    }
}

TrimmedSize Size(double a, double b, double trimA, double trimB)
{
    return TrimmedSize(CDimension::FromInches(a), CDimension::FromInches(b), CDimension::FromInches(trimA),
                       CDimension::FromInches(trimB));
}

TEST(TrimmedSize, NetSizesAndAreas)
{
    // Trim comes off both edges, so 10 - 2 * 6 = -2. The net size stops at 0 and the trim is
    // reported as too large.
    EXPECT_EQ(Size(10, 20, 6, 0).GetNetSizeA().GetInches(), 0.0);
    EXPECT_TRUE(Size(10, 20, 6, 0).IsTrimTooLargeA());
    EXPECT_TRUE(Size(10, 20, 6, 0).IsTrimTooLarge());
    EXPECT_EQ(Size(10, 20, 4, 0).GetNetSizeA().GetInches(), 2.0);
    // Here 10 - 2 * 5 is exactly 0, which is the limit and does not yet count as too large.
    EXPECT_FALSE(Size(10, 20, 5, 0).IsTrimTooLargeA());
    EXPECT_EQ(Size(10, 20, 5, 0).GetNetSizeA().GetInches(), 0.0);
    // Net sizes are 48 - 2 * 0.5 = 47 and 96 - 2 * 1 = 94; the gross area ignores the trim.
    const TrimmedSize sheet = Size(48, 96, 0.5, 1);
    EXPECT_EQ(sheet.GetNetSizeB().GetInches(), 94.0);
    EXPECT_EQ(sheet.GetGrossArea(), 48.0 * 96.0);
    EXPECT_EQ(sheet.GetNetArea(), 47.0 * 94.0);
    EXPECT_FALSE(sheet.IsTrimTooLarge());
    EXPECT_TRUE(TrimmedSize() == Size(0, 0, 0, 0));
    // One inch is 16384 units, and 16386 is within the two-unit tolerance of CDimension, so the
    // sizes compare equal. The 0.001 inch in the next check is about 16 units and makes them
    // differ.
    EXPECT_TRUE(Size(1, 2, 3, 4) == TrimmedSize(CDimension::FromFixedValue(16386), CDimension::FromInches(2),
                                                CDimension::FromInches(3), CDimension::FromInches(4)));
    EXPECT_TRUE(Size(1, 2, 3, 4) != Size(1, 2, 3, 4.001));
}

TEST(TrimmedSize, TextSetters)
{
    TrimmedSize size = Size(48, 96, 0, 0);
    // The setters return 0 when the value changed, 1 when the text was refused and 2 when it gives
    // the value already held. The calls build on each other, so their order matters.
    EXPECT_EQ(size.SetSizeAFromText(L"48"), 2);
    EXPECT_EQ(size.SetSizeAFromText(L"49 1/2"), 0);
    EXPECT_EQ(size.GetSizeA().GetInches(), 49.5);
    EXPECT_EQ(size.SetTrimBFromText(L"x"), 1);
    EXPECT_EQ(size.SetTrimBFromText(L"-1"), 1);
    EXPECT_EQ(size.SetTrimBFromText(L""), 2);
    EXPECT_EQ(size.SetTrimAFromText(L"1/4"), 0);
    EXPECT_EQ(size.GetTrimA().GetInches(), 0.25);
    // Eight feet are 96 inches, the size B set at the start, so this counts as unchanged although
    // the text is written in another unit.
    EXPECT_EQ(size.SetSizeBFromText(L"8'"), 2);
}

TEST(TrimmedSize, StoredBodyRoundTrips)
{
    const TrimmedSize size = Size(48, 96, 0.5, 1);
    // Serialize also loads, so it changes its object; the const size is copied to be stored.
    const auto bytes = archive_bytes::Store([&](ArchiveWrapper& ar) { TrimmedSize(size).Serialize(ar); });
    // The body is its own version 0, then size A, size B, trim A and trim B, each as a dimension
    // version 2 and a value in 1/16384 inch, so 0.5 gives 8192. Get() is needed because the vector
    // comparison is a template and would not convert a Builder.
    EXPECT_EQ(bytes, Builder()
                         .Int(0)
                         .Int(2)
                         .Int(48 * 16384)
                         .Int(2)
                         .Int(96 * 16384)
                         .Int(2)
                         .Int(8192)
                         .Int(2)
                         .Int(16384)
                         .Get());
    TrimmedSize back;
    // Load only reports leftover bytes through this flag, so the check below is what catches a
    // body that reads too little.
    bool allUsed = false;
    archive_bytes::Load(
        bytes, 15, [&](ArchiveWrapper& ar) { back.Serialize(ar); }, &allUsed);
    EXPECT_TRUE(allUsed);
    EXPECT_TRUE(back == size);

    // Version 1 is refused before the dimensions are read; otherwise the short body would end in
    // endOfFile instead.
    EXPECT_EQ(CauseOf([] {
                  TrimmedSize t;
                  archive_bytes::Load(Builder().Int(1).Int(2).Int(0), 15,
                                      [&](ArchiveWrapper& ar) { t.Serialize(ar); });
              }),
              CArchiveException::badSchema);
    // Size A is complete, but size B stops after its version number.
    EXPECT_EQ(CauseOf([] {
                  TrimmedSize t;
                  archive_bytes::Load(Builder().Int(0).Int(2).Int(0).Int(2), 15,
                                      [&](ArchiveWrapper& ar) { t.Serialize(ar); });
              }),
              CArchiveException::endOfFile);
}
} // namespace
