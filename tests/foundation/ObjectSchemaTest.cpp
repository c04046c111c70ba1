/*
 * Checks that an object's body is read by the schema stored with that object, even when an object
 * of another schema is read halfway through it. LengthHolder notes the schema before and after its
 * nested read. One test feeds hand-built bytes through Read, the other stores a holder through
 * CArchive and reads the result back the same way.
 */
#include "foundation/CDimension.h"
#include "foundation/RealArchive.h"

#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"
#include "platform/core/CObject.h"
#include "tests/common/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using archive_bytes::Builder;

namespace
{
// A serializable holder of a length and, optionally, a nested holder read in the middle of its
// body; the length after the nested object must still be read by the holder's own schema.
class LengthHolder : public CObject
{
    DECLARE_SERIAL(LengthHolder)

public:
    LengthHolder() = default;
    // The holder owns nested, so deleting the outer one frees the whole chain. Copying is deleted
    // because two holders would otherwise free the same nested object.
    ~LengthHolder() override { delete nested; }
    LengthHolder(const LengthHolder&) = delete;
    LengthHolder& operator=(const LengthHolder&) = delete;

    void Serialize(CArchive& ar) override
    {
        RealArchive wrapper(ar);
        schemaSeen = wrapper.GetObjectSchema();
        first.Serialize(wrapper);
        bool hasNested = nested != nullptr;
        if (wrapper.IsStoring())
        {
            // The flag goes between first and the nested object and tells the loader whether an
            // object record follows. Both directions must keep the order first, flag, nested,
            // second.
            wrapper.WriteBool(hasNested);
            if (nested)
                ar.WriteObject(nested);
        }
        else
        {
            wrapper.ReadBool(hasNested);
            if (hasNested)
                nested = static_cast<LengthHolder*>(ar.ReadObject(RUNTIME_CLASS(LengthHolder)));
        }
        second.Serialize(wrapper);
        // Asked a second time on purpose: if the nested read left its own schema behind, this
        // value would differ from schemaSeen.
        schemaAfterNested = wrapper.GetObjectSchema();
    }

    CDimension first;
    CDimension second;
    LengthHolder* nested = nullptr;
    UINT schemaSeen = 0;
    UINT schemaAfterNested = 0;
};

// The versionable flag lets the archive load a stored schema other than 15, which the nested
// object of schema 5 depends on.
IMPLEMENT_SERIAL(LengthHolder, CObject, VERSIONABLE_SCHEMA | 15)

archive_bytes::Bytes NewClass(WORD schema)
{
    const char* name = "LengthHolder";
    Builder b;
    // A new-class record starts with the tag 0xFFFF, then the schema and the name length as 16-bit
    // values, low byte first. Schema 15 gives 0F 00, and the 12 letters of the name give 0C 00.
    b.Byte(0xFF).Byte(0xFF).Byte(static_cast<BYTE>(schema)).Byte(static_cast<BYTE>(schema >> 8));
    b.Byte(static_cast<BYTE>(std::strlen(name))).Byte(0);
    for (const char* p = name; *p; ++p)
        b.Byte(static_cast<BYTE>(*p));
    return b;
}

std::unique_ptr<LengthHolder> Read(const archive_bytes::Bytes& bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    return std::unique_ptr<LengthHolder>(
        static_cast<LengthHolder*>(ar.ReadObject(RUNTIME_CLASS(LengthHolder))));
}

TEST(ObjectSchema, BodiesReadTheFormOfTheirObjectsSchema)
{
    // An outer object of schema 15 holding a nested one of schema 5 (lengths in 1/128 inch).
    const archive_bytes::Bytes bytes = Builder()
                                           .Append(NewClass(15))
                                           .Int(2)
                                           .Int(16384)
                                           .Byte(1)
                                           .Append(NewClass(5))
                                           .UInt(100)
                                           .Byte(0)
                                           .UInt(200)
                                           .Int(1)
                                           .UInt(512);
    const auto outer = Read(bytes);
    ASSERT_TRUE(outer);
    // The low bits hold the stored 15 and the top bit is the versionable flag, which the two
    // schema bytes of the record do not contain.
    EXPECT_EQ(outer->schemaSeen, 0x8000000Fu);
    EXPECT_EQ(outer->schemaAfterNested, 0x8000000Fu);
    EXPECT_EQ(outer->first.GetInches(), 1.0);
    EXPECT_EQ(outer->second.GetFixedValue(), 512 * 64);
    ASSERT_NE(outer->nested, nullptr);
    EXPECT_EQ(outer->nested->schemaSeen, 0x80000005u);
    // An inch is 16384 fixed units, so 1/128 inch is 128 of them: 100 becomes 12800 and 200
    // becomes 25600.
    EXPECT_EQ(outer->nested->first.GetFixedValue(), 12800);
    EXPECT_EQ(outer->nested->second.GetFixedValue(), 25600);
}

TEST(ObjectSchema, WrittenObjectsReadBack)
{
    LengthHolder holder;
    holder.first = CDimension::FromInches(48);
    holder.second = CDimension::FromInches(-0.5);
    holder.nested = new LengthHolder;
    holder.nested->first = CDimension::FromInches(3);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&holder);
        // Closing flushes the archive's buffer into the memory file, so the bytes must not be
        // taken before this.
        ar.Close();
    }
    const auto back = Read(file.GetData());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->first.GetInches(), 48.0);
    EXPECT_EQ(back->second.GetFixedValue(), holder.second.GetFixedValue());
    ASSERT_NE(back->nested, nullptr);
    EXPECT_EQ(back->nested->first.GetInches(), 3.0);
    EXPECT_EQ(back->nested->schemaSeen, 0x8000000Fu);
}
} // namespace
