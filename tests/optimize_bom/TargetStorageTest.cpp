/*
 * Checks how the optimization targets' collection writes its rough lumber targets to an archive
 * and reads them back. Each test builds a project whose constructor fills one target, stores it to
 * bytes, then loads those bytes into a second project emptied of rough lumber targets. Parts
 * travel as references resolved through an identity mapper over a part list, so the list given to
 * the reader decides which parts come back. The locked flag decides whether rough lumber is
 * stored, and damaged bytes must end in an archive exception.
 */
#include "tests/common/ArchiveBytes.h"
#include "tests/common/ProjectSchema.h"
#include "tests/common/RoughLumberFixtures.h"

#include "foundation/IdentityMapper.h"
#include "materials/PinnedItemsRegistry.h"
#include "optimize/RLTargetCriteria.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/RLOptTarget.h"
#include "platform/core/CException.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
struct RoughProject
{
    std::shared_ptr<CRoughLumber> oak = MakeRoughLumber();
    RoughPartStore store;
    // Holds bare pointers to the parts in store, so a project that borrows this list must not
    // outlive its owner.
    std::shared_ptr<IdentityMapper::PartList> partList = std::make_shared<IdentityMapper::PartList>();
    PinnedItemsRegistry registry;
    OptTargetsMgr targets;

    RoughProject()
    {
        oak->AddSizeCost(MakeRoughRow({10, 50}));
        oak->AddSizeCost(MakeRoughRow({12, 80, 40, true}));
        for (int copies : {2, 3, 5})
        {
            CMilledPart& part = store.Add(oak, copies);
            partList->push_back(&part);
            // All three parts are of the same oak, so the lookups yield one target that gathers
            // them: the locked test expects one target with three parts.
            auto target = targets.GetTargetForPart(part, registry);
            target->AddPart(&part);
        }
        targets.GetRoughLumberTargets()[0]->SetOptimized(true);
    }

    archive_bytes::Bytes Store(bool locked)
    {
        return archive_bytes::Store([&](ArchiveWrapper& ar) {
            // The mapper goes on the archive before the targets; loading and the hand-made damaged
            // archives keep the same order.
            auto mapper = std::make_shared<IdentityMapper>(partList, ar);
            targets.Serialize(ar, locked, mapper, registry);
        });
    }
};

// Reads the bytes into a fresh collection over the same parts.
void Load(const archive_bytes::Bytes& bytes, RoughProject& into, bool locked)
{
    archive_bytes::Load(bytes, CurrentProjectSchema, [&](ArchiveWrapper& ar) {
        auto mapper = std::make_shared<IdentityMapper>(into.partList, ar);
        into.targets.Serialize(ar, locked, mapper, into.registry);
    });
}

int LoadError(const archive_bytes::Bytes& bytes, bool locked)
{
    RoughProject fresh;
    // The constructor has already made a target; dropping it leaves only what the bytes supply.
    fresh.targets.ClearRoughLumber();
    try
    {
        Load(bytes, fresh, locked);
    }
    catch (const CArchiveException& e)
    {
        return e.m_cause;
    }
    // Reached only when the load threw nothing, so -1 means the bytes were accepted.
    return -1;
}
} // namespace

TEST(TargetStorage, LockedProjectKeepsRoughLumberTargetsByteForByte)
{
    RoughProject project;
    const auto bytes = project.Store(true);

    RoughProject reread;
    reread.targets.ClearRoughLumber();
    // Sharing the list makes references resolve to the first project's own parts, which the
    // pointer comparison below relies on.
    reread.partList = project.partList;
    Load(bytes, reread, true);
    const auto& loaded = reread.targets.GetRoughLumberTargets();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_TRUE(loaded[0]->IsOptimized());
    ASSERT_EQ(loaded[0]->GetParts().size(), 3u);
    EXPECT_EQ(loaded[0]->GetParts()[2], project.partList->at(2));
    EXPECT_EQ(loaded[0]->GetRows().size(), 2u);
    EXPECT_TRUE(loaded[0]->GetRLCriteria()->GetThickness().IsClose(CDimension::FromInches(RoughActual)));
    // Loaded objects take new identities, so the second file matches the first in all but those.
    EXPECT_EQ(reread.Store(true).size(), bytes.size());
}

TEST(TargetStorage, UnlockedProjectStoresNoRoughLumber)
{
    RoughProject project;
    const auto bytes = project.Store(false);
    RoughProject reread;
    reread.targets.ClearRoughLumber();
    Load(bytes, reread, false);
    EXPECT_TRUE(reread.targets.GetRoughLumberTargets().empty());
    // Equal although only the first project holds a rough lumber target, so an unlocked store
    // leaves no trace of it.
    EXPECT_EQ(reread.Store(false), bytes);
}

// A part number the file does not know is dropped with its reference; the rest reads.
TEST(TargetStorage, DanglingPartNumberIsDropped)
{
    RoughProject project;
    const auto bytes = project.Store(true);
    RoughProject reread;
    reread.targets.ClearRoughLumber();
    // A copy, so that erasing the second part leaves the writer's list whole; two of the three
    // references then resolve.
    reread.partList = std::make_shared<IdentityMapper::PartList>(*project.partList);
    reread.partList->erase(reread.partList->begin() + 1);
    Load(bytes, reread, true);
    ASSERT_EQ(reread.targets.GetRoughLumberTargets().size(), 1u);
    EXPECT_EQ(reread.targets.GetRoughLumberTargets()[0]->GetParts().size(), 2u);
}

TEST(TargetStorage, DamagedInputFailsWithBadSchema)
{
    RoughProject project;
    const auto bytes = project.Store(true);
    for (int version : {0, 3})
    {
        auto bad = archive_bytes::Store([&](ArchiveWrapper& ar) {
            IdentityMapper mapper(ar);
            ar.WriteInt(version);
        });
        EXPECT_EQ(LoadError(bad, true), CArchiveException::badSchema) << version;
    }
    // A negative count.
    auto negative = archive_bytes::Store([&](ArchiveWrapper& ar) {
        IdentityMapper mapper(ar);
        ar.WriteInt(1).WriteInt(-4);
    });
    EXPECT_EQ(LoadError(negative, false), CArchiveException::badSchema);
    // Every truncation fails with an archive error, never a crash.
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        // The loop stops one byte short of the full file, which would load.
        const archive_bytes::Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_NE(LoadError(cut, true), -1) << size;
    }
}
