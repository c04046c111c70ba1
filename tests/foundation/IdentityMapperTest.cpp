/*
 * Checks how shared objects keep their sharing when they are written to an archive, read back, or
 * copied for a lock. An archive starts with six numbers for the default objects; after that a
 * reference is either flag 0, a number and the object's body, or flag 1 and the number of an
 * object already known. One mapper must serve a whole pass, since it holds the table that links
 * numbers to objects. For a lock the same kind of table links an original's identity to its copy.
 * The source of default objects is static state shared by the tests.
 */
#include "foundation/IdentityMapper.h"

#include "foundation/PinId.h"
#include "platform/core/CException.h"
#include "tests/common/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <memory>

using archive_bytes::Builder;

namespace
{
// A database object: a name and, optionally, a reference to another shared object.
class Vendor : public ManagedIdentityRemappedOnLockProject
{
public:
    explicit Vendor(int value = 0) : number(value) {}

    // The body is the number, a flag for the parent and, if the flag is set, the parent as a
    // nested reference. Reading has to follow the same order. The parent goes through the same
    // mapper as the vendor, so a parent that was met earlier is stored as a bare number and not as
    // a second body.
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override
    {
        if (ar.IsStoring())
        {
            ar.WriteInt(number).WriteBool(parent != nullptr);
            if (parent)
                IdentityMapper::SerializeRef(ar, mapper, parent);
            return;
        }
        bool hasParent = false;
        ar.ReadInt(number).ReadBool(hasParent);
        // The new Vendor is just a candidate to fill. SerializeRef returns it for a body stored
        // here, but returns the object already known when the archive holds a back reference, so
        // the result must be used and not the candidate. CastRef then rejects an object of another
        // class.
        if (hasParent)
            parent = IdentityMapper::CastRef<Vendor>(
                ar, IdentityMapper::SerializeRef(ar, mapper, std::make_shared<Vendor>()));
    }
    int GetTypeCode() const override { return typeCode; }
    // The copy constructor gives the clone an identity of its own but still copies the pointer to
    // the original parent. Remapping the parent through the same mapper makes the clone point to
    // the parent's copy, the same one that other remapped objects receive.
    std::shared_ptr<IManagedIdentity> CloneForLock(std::shared_ptr<IdentityMapper> mapper) override
    {
        auto copy = std::make_shared<Vendor>(*this);
        if (parent)
            copy->parent = std::dynamic_pointer_cast<Vendor>(IdentityMapper::RemapRef(mapper, parent));
        return copy;
    }
    // When this is true, RemapRef hands back the object itself and makes no clone.
    bool IsDefaultPrototype() const override { return isDefault; }

    int number;
    // Stored by SerializeNewRef between the object's number and its body; SerializeRef leaves it
    // out.
    int typeCode = 1;
    bool isDefault = false;
    std::shared_ptr<Vendor> parent;
};

// A project object that keeps its identity on lock and remaps what it holds.
class Target : public ManagedIdentityNotRemappedOnLockProject
{
public:
    void SerializeBody(ArchiveWrapper&, std::shared_ptr<IdentityMapper>) override {}
    // The object stays the same one and its reference is replaced in place, in contrast to
    // CloneForLock, which builds a new object.
    void KeepRef(std::shared_ptr<IdentityMapper> mapper) override
    {
        vendor = std::dynamic_pointer_cast<Vendor>(IdentityMapper::RemapRef(mapper, vendor));
    }
    std::shared_ptr<Vendor> vendor;
};

// A second class, needed so that an archive can yield an object that is not a Vendor.
class Category : public ManagedIdentityRemappedOnLockProject
{
public:
    void SerializeBody(ArchiveWrapper&, std::shared_ptr<IdentityMapper>) override {}
    std::shared_ptr<IManagedIdentity> CloneForLock(std::shared_ptr<IdentityMapper>) override
    {
        return std::make_shared<Category>(*this);
    }
};

class IdentityMapperTest : public testing::Test
{
protected:
    // The source is static and the tests install lambdas that capture local arrays by reference.
    // Left in place, it would refer to destroyed arrays once the test that set it has ended.
    void TearDown() override { IdentityMapper::SetDefaultObjectsSource(nullptr); }

    // Builds the numbers that open an archive, one per default object, with 0 for a default that
    // does not exist. A complete preamble has six; the damaged-file test passes three to cut it
    // short.
    static archive_bytes::Bytes Preamble(std::initializer_list<uint64_t> ids)
    {
        Builder b;
        for (uint64_t id : ids)
            b.UInt64(id);
        return b;
    }
};

TEST_F(IdentityMapperTest, IdentitiesAreCountedAndCopiesGetTheirOwn)
{
    Vendor first;
    Vendor second;
    EXPECT_EQ(second.GetIdentity(), first.GetIdentity() + 1);
    // Copy construction takes a new identity and assignment keeps the one the target had. If
    // either took over the source's identity, two live objects would share one key in a mapper's
    // table.
    Vendor copy(first);
    EXPECT_GT(copy.GetIdentity(), second.GetIdentity());
    const ULONGLONG before = copy.GetIdentity();
    copy = second;
    EXPECT_EQ(copy.GetIdentity(), before);
    EXPECT_NE(first.GetIdentity(), 0u);
}

TEST_F(IdentityMapperTest, SharedObjectsAreWrittenOnceAndReferredToAfter)
{
    auto shared = std::make_shared<Vendor>(42);
    auto other = std::make_shared<Vendor>(7);
    other->parent = shared;

    // No defaults are set, so the preamble is six zeros. The first reference writes flag 0, number
    // 1, 42 and no parent. The second writes flag 0, number 2, 7 and a parent, which is already
    // known and so becomes flag 1 and number 1. The third is again flag 1 and number 1.
    const auto bytes = archive_bytes::Store([&](ArchiveWrapper& ar) {
        auto mapper = std::make_shared<IdentityMapper>(ar);
        IdentityMapper::SerializeRef(ar, mapper, shared);
        IdentityMapper::SerializeRef(ar, mapper, other);
        IdentityMapper::SerializeRef(ar, mapper, shared);
    });

    // The file numbers its objects as it first meets them, whatever their identities in the run.
    const archive_bytes::Bytes expected = Builder()
                                              .Append(Preamble({0, 0, 0, 0, 0, 0}))
                                              .Byte(0)
                                              .UInt64(1)
                                              .Int(42)
                                              .Byte(0)
                                              .Byte(0)
                                              .UInt64(2)
                                              .Int(7)
                                              .Byte(1)
                                              .Byte(1)
                                              .UInt64(1)
                                              .Byte(1)
                                              .UInt64(1);
    EXPECT_EQ(bytes, expected);

    std::shared_ptr<Vendor> a, b, c;
    // Set by Load; it shows that reading consumed exactly what was written, so a body read too
    // short would be noticed.
    bool allUsed = false;
    archive_bytes::Load(
        bytes, 15,
        [&](ArchiveWrapper& ar) {
            auto mapper = std::make_shared<IdentityMapper>(ar);
            a = IdentityMapper::CastRef<Vendor>(
                ar, IdentityMapper::SerializeRef(ar, mapper, std::make_shared<Vendor>()));
            b = IdentityMapper::CastRef<Vendor>(
                ar, IdentityMapper::SerializeRef(ar, mapper, std::make_shared<Vendor>()));
            c = IdentityMapper::CastRef<Vendor>(
                ar, IdentityMapper::SerializeRef(ar, mapper, std::make_shared<Vendor>()));
        },
        &allUsed);
    EXPECT_TRUE(allUsed);
    EXPECT_EQ(a->number, 42);
    EXPECT_EQ(b->number, 7);
    // These compare pointers and not contents: the parent and the third reference must be the very
    // object that was read first, not an equal twin.
    EXPECT_EQ(b->parent, a);
    EXPECT_EQ(c, a);
    // Objects read from a file get identities of the reading run, yet write the file they came from.
    EXPECT_NE(a->GetIdentity(), shared->GetIdentity());
    const auto again = archive_bytes::Store([&](ArchiveWrapper& ar) {
        auto mapper = std::make_shared<IdentityMapper>(ar);
        IdentityMapper::SerializeRef(ar, mapper, a);
        IdentityMapper::SerializeRef(ar, mapper, b);
        IdentityMapper::SerializeRef(ar, mapper, c);
    });
    EXPECT_EQ(again, bytes);
}

// Whatever numbers a file of another writer (or of another run) gives its objects, the file
// written from what was read numbers them afresh, and a second read and write changes nothing.
TEST_F(IdentityMapperTest, AFileReadAndWrittenAgainIsNumberedByItself)
{
    // Six defaults, numbered 100 to 105, so that the foreign preamble below has a live object for
    // each of its entries.
    std::array<std::shared_ptr<Vendor>, 6> defaults;
    IdentityMapper::DefaultObjects asObjects;
    for (size_t i = 0; i < defaults.size(); ++i)
        asObjects[i] = defaults[i] = std::make_shared<Vendor>(static_cast<int>(100 + i));
    IdentityMapper::SetDefaultObjectsSource([&] { return asObjects; });
    // Defaults 5, 9, 11, 12, 14, 20; vendor 900 with parent 700 (new), then the default 12 and
    // 900 again by reference.
    const archive_bytes::Bytes foreign = Builder()
                                             .Append(Preamble({5, 9, 11, 12, 14, 20}))
                                             .Byte(0)
                                             .UInt64(900)
                                             .Int(1)
                                             .Byte(1)
                                             .Byte(0)
                                             .UInt64(700)
                                             .Int(2)
                                             .Byte(0)
                                             .Byte(1)
                                             .UInt64(12)
                                             .Byte(1)
                                             .UInt64(900);
    // Reading and writing use a mapper each, so numbering starts afresh on the way out. The
    // objects are held in a vector because they have to outlive the mapper that read them.
    const auto readAndWrite = [](const archive_bytes::Bytes& file) {
        std::vector<IdentityMapper::Object> read;
        archive_bytes::Load(file, 15, [&](ArchiveWrapper& ar) {
            auto mapper = std::make_shared<IdentityMapper>(ar);
            for (int i = 0; i < 3; ++i)
                read.push_back(IdentityMapper::SerializeRef(ar, mapper, std::make_shared<Vendor>()));
        });
        return archive_bytes::Store([&](ArchiveWrapper& ar) {
            auto mapper = std::make_shared<IdentityMapper>(ar);
            for (const auto& object : read)
                IdentityMapper::SerializeRef(ar, mapper, object);
        });
    };
    // The six defaults take 1 to 6. Vendor 900 becomes 7 and gets that number before its body is
    // written, so its parent 700, met inside the body, becomes 8. Foreign number 12 was the fourth
    // default and is now 4, and the second mention of 900 is flag 1 and number 7.
    const auto first = readAndWrite(foreign);
    EXPECT_EQ(first, Builder()
                         .Append(Preamble({1, 2, 3, 4, 5, 6}))
                         .Byte(0)
                         .UInt64(7)
                         .Int(1)
                         .Byte(1)
                         .Byte(0)
                         .UInt64(8)
                         .Int(2)
                         .Byte(0)
                         .Byte(1)
                         .UInt64(4)
                         .Byte(1)
                         .UInt64(7)
                         .Get());
    // The first pass already produced the mapper's own numbering, so another pass has to return
    // the same bytes.
    EXPECT_EQ(readAndWrite(first), first);
}

TEST_F(IdentityMapperTest, TypedReferencesCarryTheirCode)
{
    auto vendor = std::make_shared<Vendor>(5);
    vendor->typeCode = 9;
    const auto bytes = archive_bytes::Store([&](ArchiveWrapper& ar) {
        auto mapper = std::make_shared<IdentityMapper>(ar);
        // When storing, the object to write is given and no factory is needed; when loading it is
        // the other way round, a factory and no object.
        IdentityMapper::SerializeNewRef(ar, mapper, nullptr, vendor);
        IdentityMapper::SerializeNewRef(ar, mapper, nullptr, vendor);
    });
    // Code 9 stands between the number and the body, and only where the object is first written.
    // The back reference is just flag 1 and number 1, since its class is settled by the object
    // already read.
    EXPECT_EQ(bytes, Builder()
                         .Append(Preamble({0, 0, 0, 0, 0, 0}))
                         .Byte(0)
                         .UInt64(1)
                         .UInt(9)
                         .Int(5)
                         .Byte(0)
                         .Byte(1)
                         .UInt64(1)
                         .Get());

    unsigned askedFor = 0;
    // The code read from the archive decides which class is created. An unknown code gives null,
    // which the mapper has to turn into an error.
    const IdentityMapper::Factory factory = [&](unsigned code) -> IdentityMapper::Object {
        askedFor = code;
        return code == 9 ? std::make_shared<Vendor>() : nullptr;
    };
    std::shared_ptr<IManagedIdentity> first, second;
    archive_bytes::Load(bytes, 15, [&](ArchiveWrapper& ar) {
        auto mapper = std::make_shared<IdentityMapper>(ar);
        first = IdentityMapper::SerializeNewRef(ar, mapper, factory, nullptr);
        second = IdentityMapper::SerializeNewRef(ar, mapper, factory, nullptr);
    });
    EXPECT_EQ(askedFor, 9u);
    // Checked with ASSERT because the next line dereferences the result of the same cast.
    ASSERT_TRUE(std::dynamic_pointer_cast<Vendor>(first));
    EXPECT_EQ(std::dynamic_pointer_cast<Vendor>(first)->number, 5);
    EXPECT_EQ(second, first);
}

TEST_F(IdentityMapperTest, DefaultObjectsResolveToThoseOfTheReadingRun)
{
    std::array<std::shared_ptr<Vendor>, 6> defaults;
    IdentityMapper::DefaultObjects asObjects;
    for (size_t i = 0; i < defaults.size(); ++i)
    {
        defaults[i] = std::make_shared<Vendor>(static_cast<int>(100 + i));
        asObjects[i] = defaults[i];
    }
    asObjects[2] = nullptr; // a run without one of them
    IdentityMapper::SetDefaultObjectsSource([&] { return asObjects; });

    // A default object is written as a reference even the first time: flag 1 and its preamble
    // number, with no body. Its contents therefore do not travel with the file.
    const auto written = archive_bytes::Store([&](ArchiveWrapper& ar) {
        auto mapper = std::make_shared<IdentityMapper>(ar);
        IdentityMapper::SerializeRef(ar, mapper, defaults[0]);
    });
    // The defaults there are take the first numbers of the file; the missing one is 0.
    EXPECT_EQ(written, Builder().Append(Preamble({1, 2, 0, 3, 4, 5})).Byte(1).UInt64(1).Get());

    // A file of another run lists its defaults as 5, 9, 0, 12, 14, 20.
    const archive_bytes::Bytes file =
        Builder().Append(Preamble({5, 9, 0, 12, 14, 20})).Byte(1).UInt64(5).Byte(1).UInt64(12);
    // Defaults are matched by their position in the preamble. Number 5 is in the first place and
    // so means this run's defaults[0]; 12 is in the fourth and means defaults[3]. The candidate
    // vendors passed in are not used.
    std::shared_ptr<IManagedIdentity> roughLumber, banding;
    // Held outside the lambda so that the table can still be queried after the load.
    std::shared_ptr<IdentityMapper> kept;
    archive_bytes::Load(file, 15, [&](ArchiveWrapper& ar) {
        kept = std::make_shared<IdentityMapper>(ar);
        roughLumber = IdentityMapper::SerializeRef(ar, kept, std::make_shared<Vendor>());
        banding = IdentityMapper::SerializeRef(ar, kept, std::make_shared<Vendor>());
    });
    EXPECT_EQ(roughLumber, defaults[0]);
    EXPECT_EQ(banding, defaults[3]);
    // Zero marks a missing default and must not resolve to an object, whereas 9, in the second
    // place, resolves although no reference in the file used it.
    EXPECT_EQ(kept->Lookup(0), nullptr);
    EXPECT_EQ(kept->Lookup(9), defaults[1]);
}

TEST_F(IdentityMapperTest, DamagedReferencesFailWithTheBadSchemaError)
{
    struct Case
    {
        const char* name;
        archive_bytes::Bytes bytes;
        int cause;
    };
    const archive_bytes::Bytes preamble = Preamble({0, 0, 0, 0, 0, 0});
    // Number 77 is in no table. Code 2 creates a Category, which CastRef refuses as a Vendor. Code
    // 8 has no class in the factory. The truncated body ends after the number 5, just where the
    // parent flag should be read. In the last row the data ends after three of the six preamble
    // numbers. The first three are faults of content and give badSchema; the last two run out of
    // bytes and give endOfFile.
    const Case cases[] = {
        {"reference to an object never written", Builder().Append(preamble).Byte(1).UInt64(77),
         CArchiveException::badSchema},
        {"reference to an object of another class",
         Builder().Append(preamble).Byte(0).UInt64(3).UInt(2).Byte(1).UInt64(3),
         CArchiveException::badSchema},
        {"type code without a class", Builder().Append(preamble).Byte(0).UInt64(3).UInt(8),
         CArchiveException::badSchema},
        {"truncated body", Builder().Append(preamble).Byte(0).UInt64(3).UInt(9).Int(5),
         CArchiveException::endOfFile},
        {"truncated preamble", Preamble({0, 0, 0}), CArchiveException::endOfFile},
    };
    const IdentityMapper::Factory factory = [](unsigned code) -> IdentityMapper::Object {
        if (code == 9)
            return std::make_shared<Vendor>();
        if (code == 2)
            return std::make_shared<Category>();
        return nullptr;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        try
        {
            archive_bytes::Load(c.bytes, 15, [&](ArchiveWrapper& ar) {
                auto mapper = std::make_shared<IdentityMapper>(ar);
                // No case holds more than two references, so three rounds are enough to reach the
                // fault in each of them.
                for (int i = 0; i < 3; ++i)
                    IdentityMapper::CastRef<Vendor>(
                        ar, IdentityMapper::SerializeNewRef(ar, mapper, factory, nullptr));
            });
            // Reached only if the load went through; without this line a damaged file that was
            // accepted would pass the test.
            ADD_FAILURE() << "no exception";
        }
        catch (const CArchiveException& e)
        {
            EXPECT_EQ(e.m_cause, c.cause);
            // The exception has to name the archive, so that whoever catches it can tell which
            // file is damaged.
            EXPECT_EQ(e.m_strFileName, archive_bytes::FilePath);
        }
    }
}

TEST_F(IdentityMapperTest, LockingGivesSharedObjectsOneCopy)
{
    auto databaseVendor = std::make_shared<Vendor>(1);
    auto defaultVendor = std::make_shared<Vendor>(2);
    defaultVendor->isDefault = true;
    // Built without an archive, this mapper serves a lock: its table is keyed by the identity of
    // the original object.
    auto mapper = std::make_shared<IdentityMapper>(IdentityMapper::PartListPtr());

    // The first call clones the vendor and records the clone; the second finds it in the table.
    // Two parts that shared a vendor before the lock therefore still share one afterwards,
    // separate from the database's vendor.
    auto firstPart = IdentityMapper::RemapRef(mapper, databaseVendor);
    auto secondPart = IdentityMapper::RemapRef(mapper, databaseVendor);
    EXPECT_NE(firstPart, databaseVendor);
    EXPECT_EQ(firstPart, secondPart);
    EXPECT_NE(firstPart->GetIdentity(), databaseVendor->GetIdentity());
    EXPECT_EQ(mapper->Lookup(databaseVendor->GetIdentity()), firstPart);

    // A default prototype is passed through uncloned, and a null reference stays null, so callers
    // need not test for it first.
    EXPECT_EQ(IdentityMapper::RemapRef(mapper, defaultVendor), defaultVendor);
    EXPECT_EQ(IdentityMapper::RemapRef(mapper, nullptr), nullptr);

    auto target = std::make_shared<Target>();
    target->vendor = databaseVendor;
    // The target keeps its identity and comes back as the same object, but its vendor was swapped
    // for the copy already made above, because the same mapper is in use.
    EXPECT_EQ(IdentityMapper::RemapRef(mapper, target), target);
    EXPECT_EQ(target->vendor, firstPart);
}

TEST(PinId, OrderTextAndStoredForm)
{
    // The second number is compared first, so 7 sorts before 9 although 500 is greater than 100;
    // the time decides only between equal second numbers. The third line requires an unsigned
    // comparison, since as signed values 0x80000000 would come before 0x7FFFFFFF.
    EXPECT_LT(PinId(500, 7), PinId(100, 9));
    EXPECT_LT(PinId(100, 7), PinId(200, 7));
    EXPECT_LT(PinId(100, 0x7FFFFFFF), PinId(100, 0x80000000u));
    EXPECT_EQ(PinId(3, 4), PinId(3, 4));
    EXPECT_NE(PinId(3, 4), PinId(3, 5));
    EXPECT_EQ(PinId(-5, 4000000000u).ToText(), L"Time: -5, Rand: 4000000000");

    // All twelve bytes differ, so a swapped field or byte order would show up. The time takes
    // eight bytes and comes first, followed by four for the other number. A temporary copy is
    // stored because Serialize also loads and so cannot be called on a const object.
    const PinId id(0x0102030405060708LL, 0xA0B0C0D0u);
    const auto bytes = archive_bytes::Store([&](ArchiveWrapper& ar) { PinId(id).Serialize(ar); });
    EXPECT_EQ(bytes, Builder().Int64(0x0102030405060708LL).UInt(0xA0B0C0D0u).Get());
    EXPECT_EQ(bytes.size(), 12u);
    PinId back;
    archive_bytes::Load(bytes, 15, [&](ArchiveWrapper& ar) { back.Serialize(ar); });
    EXPECT_EQ(back, id);

    PinId made;
    EXPECT_FALSE(made.IsSet());
    made.Create();
    ASSERT_TRUE(made.IsSet());
    EXPECT_GT(made.GetTime(), 1700000000);
    // Create fills only an id that is not set. Calling it again must leave the id alone, or
    // whatever already refers to it would lose its match; Clear has to come first to get a new
    // one.
    const PinId again = made;
    made.Create();
    EXPECT_EQ(made, again);
    made.Clear();
    EXPECT_FALSE(made.IsSet());
    EXPECT_EQ(made.GetTime(), 0);
}
} // namespace
