/*
 * Feeds random bytes to the readers of categories, banding, other items and labor, in their
 * current and older stored forms. Readers() pairs a name with a function that loads one object
 * from a byte vector, and the test runs through that table with generated input. Loading may
 * succeed or end in a CArchiveException; another standard exception is reported under the reader's
 * name.
 */
#include "ListDatabase.h"
#include "tests/common/MappedArchive.h"

#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/NMCategory.h"
#include "materials/SimpleBanding.h"

#include <random>

namespace
{
// The mapped readers expect the identity mapper's preamble ahead of the body. Putting it in front
// keeps the random bytes for the body itself, so the rounds are not spent on failing in the
// preamble.
std::vector<BYTE> WithPreamble(const std::vector<BYTE>& body)
{
    std::vector<BYTE> bytes = MapperPreamble().data;
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// Readers of the other kinds, over the bytes they are given.
const std::vector<std::pair<const char*, std::function<void(const std::vector<BYTE>&)>>>& Readers()
{
    // Entries that call LoadMapped take a mapper and read the current form; those that call
    // LoadBytes with a schema read the older form, where the version comes from the archive's
    // schema and not from a mapped body.
    static const std::vector<std::pair<const char*, std::function<void(const std::vector<BYTE>&)>>> readers =
        {
            {"category",
             [](const std::vector<BYTE>& b) {
                 NMCategory category;
                 LoadBytes(b, [&](ArchiveWrapper& ar) { category.Serialize(ar); });
             }},
            {"category reference",
             [](const std::vector<BYTE>& b) {
                 std::shared_ptr<NMCategory> category;
                 LoadMapped(WithPreamble(b),
                            [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& m) {
                                NMCategory::SerializeRef(ar, m, category);
                            });
             }},
            {"banding",
             [](const std::vector<BYTE>& b) {
                 SimpleBanding banding;
                 LoadMapped(WithPreamble(b),
                            [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& m) {
                                banding.SerializeBody(ar, m);
                            });
             }},
            {"older banding",
             [](const std::vector<BYTE>& b) {
                 SimpleBanding banding;
                 LoadBytes(b, [&](ArchiveWrapper& ar) { banding.ReadLegacyBody(ar); });
             }},
            {"other item",
             [](const std::vector<BYTE>& b) {
                 CNonMilledMaterial item;
                 LoadMapped(WithPreamble(b),
                            [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& m) {
                                item.SerializeBody(ar, m);
                            });
             }},
            {"older other item",
             [](const std::vector<BYTE>& b) {
                 CNonMilledMaterial item;
                 LoadBytes(
                     b, [&](ArchiveWrapper& ar) { item.Serialize(ar.GetArchive()); },
                     VERSIONABLE_SCHEMA | 15);
             }},
            {"labor",
             [](const std::vector<BYTE>& b) {
                 CLaborMaterial labor;
                 LoadMapped(WithPreamble(b),
                            [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& m) {
                                labor.SerializeBody(ar, m);
                            });
             }},
            {"older labor",
             [](const std::vector<BYTE>& b) {
                 CLaborMaterial labor;
                 LoadBytes(
                     b, [&](ArchiveWrapper& ar) { labor.Serialize(ar.GetArchive()); },
                     VERSIONABLE_SCHEMA | 15);
             }},
        };
    return readers;
}
}

class OtherKindsGarbage : public ListDatabaseFixture
{
};

// Random bytes behind a plausible start either load or fail with an archive error; nothing else
// escapes and nothing crashes.
TEST_F(OtherKindsGarbage, RandomBytesFailWithArchiveErrors)
{
    // The fixed seed makes a failure repeatable. The readers share one generator, so adding or
    // moving a table entry changes the bytes that later entries receive.
    std::mt19937 random(20261216);
    for (const auto& [name, read] : Readers())
    {
        for (int round = 0; round < 200; ++round)
        {
            // A plausible version first, so the readers get past their first check now and then.
            std::vector<BYTE> bytes = {1, 0, 0, 0};
            // Gives 0 to 95 further bytes, so an input is 4 to 99 bytes long before any preamble,
            // and many inputs end in the middle of a field.
            const size_t length = random() % 96;
            // A quarter of the bytes are forced into 0 to 2, which favours valid flags, versions
            // and short lengths. With the chance hits among the others, about 26 percent of the
            // bytes fall there, so some inputs get deeper into a reader.
            for (size_t i = 0; i < length; ++i)
                bytes.push_back(static_cast<BYTE>(random() % 4 == 0 ? random() % 3 : random()));
            // The archive error is the accepted outcome and is caught first. ADD_FAILURE does not
            // stop the test, so the remaining rounds and readers still run.
            try
            {
                read(bytes);
            }
            catch (const CArchiveException&)
            {
            }
            catch (const std::exception& e)
            {
                ADD_FAILURE() << name << ": " << e.what();
            }
        }
    }
}
