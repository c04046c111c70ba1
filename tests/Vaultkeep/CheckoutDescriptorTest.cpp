/*
 * Stores checkout records through FileServices, reads them back and checks fields as well as exact
 * bytes. UserCredentials makes a record and later decides through DoesDescriptorMatch whether a
 * record belongs to it. New files carry the UID as a tagged SHA-256 digest, while files with a
 * plain UID still load and match. ArchiveString, Int32 and Int64 build the expected layout by
 * hand, independent of the archive code. The other tests feed in unknown versions, cut or garbage
 * bytes and archives of the wrong direction.
 */
#include "Vaultkeep/CheckoutDescriptor.h"
#include "Vaultkeep/FileServices.h"
#include "Vaultkeep/UserCredentials.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

using vaultkeep::CheckoutDescriptor;
using vaultkeep::FileServices;
using vaultkeep::UserCredentials;

namespace
{

// Layout of a wide text: the mark FF FE FF, one byte for the length in UTF-16 units, then the
// units with the low byte first. "PC" gives FF FE FF 02 50 00 43 00. One length byte suits short
// texts; the longest here is the digest with 71 units.
std::string ArchiveString(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE\xFF";
    bytes += static_cast<char>(text.size());
    for (char16_t unit : text)
    {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Copies the value in the byte order of the machine, which agrees with the file on a little-endian
// one.
std::string Int32(std::int32_t value)
{
    return std::string(reinterpret_cast<const char*>(&value), 4);
}
std::string Int64(std::int64_t value)
{
    return std::string(reinterpret_cast<const char*>(&value), 8);
}

class CheckoutDescriptorFile : public testing::Test
{
protected:
    TempFolder folder;
    FileServices fs;
    // Built from folder, which therefore has to be declared before it.
    const CString path = folder.File("master.cko");
    const UserCredentials holder{L"Shop User", L"{6B29FC40-CA47-1067-B31D-00DD010662DA}"};
};

TEST_F(CheckoutDescriptorFile, RoundTripGivesTheRecordWithTheTimeOfStoring)
{
    const time_t before = ::time(nullptr);
    ASSERT_TRUE(fs.CreateFileWithData(path, holder.GetCheckoutDescriptor(L"PC-42", L"POP \u00E9")));
    const time_t after = ::time(nullptr);
    CheckoutDescriptor read;
    ASSERT_TRUE(fs.ReadFileWithData(path, read));
    EXPECT_EQ(read.GetUsername(), L"Shop User");
    EXPECT_EQ(read.GetPCSerialNumber(), L"PC-42");
    EXPECT_EQ(read.GetPOP(), L"POP \u00E9");
    EXPECT_GE(read.GetTimestamp().GetTime(), before);
    EXPECT_LE(read.GetTimestamp().GetTime(), after);
    EXPECT_TRUE(holder.DoesDescriptorMatch(read));
    // The same UID in lower case is a different one: the comparison respects case.
    EXPECT_FALSE(
        UserCredentials(L"Shop User", L"{6b29fc40-ca47-1067-b31d-00dd010662da}").DoesDescriptorMatch(read));

    // Storing a record read back keeps it the same record.
    ASSERT_TRUE(fs.CreateFileWithData(path, read));
    CheckoutDescriptor again;
    ASSERT_TRUE(fs.ReadFileWithData(path, again));
    // The digest read back has to be stored as it is. Hashing it a second time would stop the
    // holder from matching.
    EXPECT_TRUE(holder.DoesDescriptorMatch(again));
}

TEST_F(CheckoutDescriptorFile, SidecarHoldsTheUidOnlyAsADigest)
{
    ASSERT_TRUE(fs.CreateFileWithData(path, holder.GetCheckoutDescriptor(L"", L"")));
    const std::string bytes = ReadBytes(folder.Native("master.cko"));
    // Cutting off the mark and the length, four bytes, leaves the bare UTF-16 bytes to search for.
    const std::string uid = ArchiveString(u"{6B29FC40-CA47-1067-B31D-00DD010662DA}").substr(4);
    EXPECT_EQ(bytes.find(uid), std::string::npos);

    // Version, name, tagged digest, time, the two texts; nothing else.
    const std::string head = Int32(1) + ArchiveString(u"Shop User");
    ASSERT_EQ(bytes.substr(0, head.size()), head);
    CheckoutDescriptor read;
    ASSERT_TRUE(fs.ReadFileWithData(path, read));
    EXPECT_TRUE(read.IsUidProtected());
    // Seven characters for the tag and 64 hex digits for the 32 bytes of the digest.
    EXPECT_EQ(read.GetUID().GetLength(), 7 + 64);
    EXPECT_EQ(read.GetUID().Left(7), L"sha256:");
    // Tag and digits are plain ASCII, so converting unit by unit loses nothing.
    std::u16string digest(read.GetUID().str().begin(), read.GetUID().str().end());
    const std::string expected = head + ArchiveString(digest) + Int64(read.GetTimestamp().GetTime()) +
                                 ArchiveString(u"") + ArchiveString(u"");
    EXPECT_EQ(bytes, expected);

    // Knowing the digest is no use: as a UID it does not match.
    EXPECT_FALSE(UserCredentials(L"Intruder", read.GetUID()).DoesDescriptorMatch(read));
}

TEST_F(CheckoutDescriptorFile, DigestIsSha256OfTheUtf8Uid)
{
    ASSERT_TRUE(fs.CreateFileWithData(path, UserCredentials(L"u", L"abc").GetCheckoutDescriptor(L"", L"")));
    CheckoutDescriptor read;
    ASSERT_TRUE(fs.ReadFileWithData(path, read));
    // The published SHA-256 test value for the three bytes "abc"; hashing the UTF-16 form would
    // give another result.
    EXPECT_EQ(read.GetUID(), L"sha256:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // A UID of 100 characters needs two digest blocks.
    ASSERT_TRUE(fs.CreateFileWithData(
        path, UserCredentials(L"u", CString(L'a', 100)).GetCheckoutDescriptor(L"", L"")));
    // 100 bytes and at least 9 of padding make 109, more than one block of 64 and less than two.
    ASSERT_TRUE(fs.ReadFileWithData(path, read));
    EXPECT_EQ(read.GetUID(), L"sha256:2816597888e4a0d3a36b82b83316ab32680eb8f00f8cd3b904d681246d285a0e");
}

TEST_F(CheckoutDescriptorFile, EarlierSidecarWithPlainUidAndEightBitTextsReads)
{
    // Eight-bit texts are a length byte and the characters, without a mark. The explicit sizes
    // count that byte, and the last one is needed because a plain literal would end at its zero.
    const std::string legacy = Int32(1) + std::string("\x04Shop", 5) + std::string("\x05{abc}", 6) +
                               Int64(1'700'000'000) + ArchiveString(u"PC") + std::string("\x00", 1);
    WriteBytes(folder.Native("master.cko"), legacy);
    CheckoutDescriptor read;
    ASSERT_TRUE(fs.ReadFileWithData(path, read));
    EXPECT_EQ(read.GetUsername(), L"Shop");
    EXPECT_EQ(read.GetTimestamp().GetTime(), 1'700'000'000);
    EXPECT_EQ(read.GetPCSerialNumber(), L"PC");
    EXPECT_EQ(read.GetPOP(), L"");
    EXPECT_FALSE(read.IsUidProtected());
    EXPECT_TRUE(UserCredentials(L"Shop", L"{abc}").DoesDescriptorMatch(read));
    EXPECT_FALSE(UserCredentials(L"Shop", L"{ABC}").DoesDescriptorMatch(read));
}

TEST_F(CheckoutDescriptorFile, UnknownVersionIsBadSchemaNamingTheFile)
{
    // Version 1 is the one accepted, so its neighbours on both sides are tried, and a negative
    // number.
    for (const std::int32_t version : {0, -1, 2})
    {
        WriteBytes(folder.Native("master.cko"), Int32(version) + ArchiveString(u"x"));
        // Loads without FileServices, which turns the exception into false and so hides the cause.
        // The record also breaks off after the name, so badSchema shows that the version is judged
        // before the missing rest is noticed.
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeRead));
        CArchive ar(&file, CArchive::load);
        CheckoutDescriptor read;
        try
        {
            read.Load(ar);
            ADD_FAILURE() << "version " << version << " loaded";
        }
        catch (const CArchiveException& e)
        {
            EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
            EXPECT_EQ(e.m_strFileName, path);
        }
        EXPECT_FALSE(fs.ReadFileWithData(path, read));
    }
}

TEST_F(CheckoutDescriptorFile, TruncatedOrGarbageSidecarFailsToRead)
{
    ASSERT_TRUE(fs.CreateFileWithData(path, holder.GetCheckoutDescriptor(L"serial", L"pop")));
    const std::string bytes = ReadBytes(folder.Native("master.cko"));
    // Tries each shorter length from zero up to one byte short, so a cut inside a number, a mark
    // or a text is covered.
    for (std::size_t size = 0; size < bytes.size(); ++size)
    {
        WriteBytes(folder.Native("cut.cko"), bytes.substr(0, size));
        CheckoutDescriptor read;
        EXPECT_FALSE(fs.ReadFileWithData(folder.File("cut.cko"), read)) << size;
    }
    std::string garbage = Int32(1);
    // A fixed falling pattern, FF F8 F1 and so on, behind a valid version, so that reading gets
    // past the version check and fails in the fields.
    for (int i = 0; i < 64; ++i)
        garbage += static_cast<char>(0xFF - i * 7);
    WriteBytes(folder.Native("garbage.cko"), garbage);
    CheckoutDescriptor read;
    EXPECT_FALSE(fs.ReadFileWithData(folder.File("garbage.cko"), read));
}

TEST_F(CheckoutDescriptorFile, StoreAndLoadRefuseTheWrongArchiveDirection)
{
    const CheckoutDescriptor record = holder.GetCheckoutDescriptor(L"", L"");
    CMemFile memory;
    {
        // The inner block ends this archive before the next one is attached to the same memory
        // file.
        CArchive loading(&memory, CArchive::load);
        EXPECT_THROW(record.Store(loading), CArchiveException);
    }
    {
        CArchive storing(&memory, CArchive::store);
        CheckoutDescriptor target;
        EXPECT_THROW(target.Load(storing), CArchiveException);
    }
}

} // namespace
