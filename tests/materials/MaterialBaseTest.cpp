/*
 * Checks what the material kinds have in common: copying, name order, the stored base body,
 * cutting comparison, unique names and creation by type code. The base body is tested by itself
 * here, in the mapped and the legacy form, because derived materials store it ahead of their own
 * fields. The factory tests end with references written and read through an IdentityMapper, which
 * relies on the factory to build the right class for each stored code.
 */
#include "tests/common/MaterialsArchiveBytes.h"

#include "materials/CLumberEx.h"
#include "materials/CMilledMaterial.h"
#include "materials/GrainInfo.h"

#include <vector>

TEST(CMaterialEx, CopiesAndNames)
{
    CMaterialEx walnut(L"Walnut");
    walnut.SetDeleted(true);
    // The copy keeps the name and the deleted flag but is a separate material with a new identity.
    CMaterialEx copy(walnut);
    EXPECT_EQ(copy.GetName(), CString(L"Walnut"));
    EXPECT_TRUE(copy.IsDeleted());
    EXPECT_NE(copy.GetIdentity(), walnut.GetIdentity());
    EXPECT_TRUE(copy.GetDisplayName().IsEmpty());
    EXPECT_FALSE(copy.GetGrainInfo().Applies());
    EXPECT_FALSE(copy.GetSawSetup().Applies());

    // By character code a lowercase a sorts after an uppercase B, so this holds only if case is
    // ignored. Names differing just in case are then equal, and neither may be less than the
    // other.
    EXPECT_TRUE(CMaterialEx(L"ash").LessByName(CMaterialEx(L"Birch")));
    EXPECT_FALSE(CMaterialEx(L"oak").LessByName(CMaterialEx(L"OAK")));
    EXPECT_FALSE(CMaterialEx(L"OAK").LessByName(CMaterialEx(L"oak")));
}

TEST(CMaterialEx, NotSpecifiedIsTheExactText)
{
    CMaterialEx deleted(L"Maple");
    deleted.SetDeleted(true);
    EXPECT_FALSE(IsNotSpecified(deleted));
    // Unlike the name order, this comparison respects case, and being deleted does not make a
    // material unspecified.
    EXPECT_TRUE(IsNotSpecified(CMaterialEx(L"Not Specified")));
    EXPECT_FALSE(IsNotSpecified(CMaterialEx(L"not specified")));
}

TEST(CMaterialEx, MappedAndLegacyBodies)
{
    CMaterialEx material(L"Birch");
    const auto mapped = StoreBytes([&](ArchiveWrapper& ar) { material.SerializeBody(ar, nullptr); });
    // Version 1, name, deleted flag. The base body stores without a mapper, hence the null
    // argument.
    EXPECT_EQ(mapped, Bytes().Int(1).Str(L"Birch").UInt(0).data);
    CMaterialEx back;
    LoadBytes(mapped, [&](ArchiveWrapper& ar) { back.SerializeBody(ar, nullptr); });
    EXPECT_EQ(back.GetName(), CString(L"Birch"));
    // The versions on either side of 1 must both be refused.
    for (int version : {0, 2})
        EXPECT_BAD_SCHEMA(LoadBytes(Bytes().Int(version).Str(L"x").UInt(0).data,
                                    [&](ArchiveWrapper& ar) { back.SerializeBody(ar, nullptr); }));

    const auto legacy = StoreBytes([&](ArchiveWrapper& ar) { material.SerializeLegacyBody(ar); });
    EXPECT_EQ(legacy, Bytes().Int(0).Str(L"Birch").UInt(0).data);
    // Schema 10 data begins directly with the name. At schema 11 the version is read first, and
    // the 1 in the last check below is refused because the legacy form writes 0.
    LoadBytes(
        Bytes().Str(L"Old").UInt(1).data, [&](ArchiveWrapper& ar) { back.SerializeLegacyBody(ar); }, 10);
    EXPECT_EQ(back.GetName(), CString(L"Old"));
    EXPECT_TRUE(back.IsDeleted());
    EXPECT_BAD_SCHEMA(LoadBytes(
        Bytes().Int(1).Str(L"x").UInt(0).data, [&](ArchiveWrapper& ar) { back.SerializeLegacyBody(ar); },
        11));
}

TEST(CMilledMaterial, DefaultsAndCuttingAlike)
{
    auto a = std::make_shared<CLumberEx>(L"A");
    auto b = std::make_shared<CLumberEx>(L"B");
    EXPECT_TRUE(a->GetSawSetup().Applies());
    EXPECT_EQ(a->GetSawSetup().GetKerf().GetFixedValue(), 2048);
    EXPECT_TRUE(a->UsesNominalSizes());
    EXPECT_EQ(a->AllowsPartRotation(), 0);
    EXPECT_FALSE(a->TakesBanding());
    EXPECT_TRUE(MilledMaterialsCutAlike(a, b));
    // The geometry style may differ without affecting how two materials cut, but the first cut
    // direction may not. The names A and B play no part.
    CSawSetupEx styled;
    styled.SetGeometryStyle(2);
    b->SetSawSetup(styled);
    EXPECT_TRUE(MilledMaterialsCutAlike(a, b));
    CSawSetupEx otherCut;
    otherCut.SetFirstCutDirection(1);
    b->SetSawSetup(otherCut);
    EXPECT_FALSE(MilledMaterialsCutAlike(a, b));
    EXPECT_FALSE(MilledMaterialsCutAlike(a, nullptr));
}

TEST(CMilledMaterial, UniqueNames)
{
    auto self = std::make_shared<CMilledMaterial>(L"Oak");
    // Names clash regardless of case, so Birch is taken by birch, Birch (1) is taken too, and the
    // result is Birch (2). Oak is held only by the material being named, which does not count as a
    // clash.
    std::vector<std::shared_ptr<CMilledMaterial>> list{std::make_shared<CMilledMaterial>(L"birch"),
                                                       std::make_shared<CMilledMaterial>(L"Birch (1)"), self};
    EXPECT_EQ(MakeUniqueNameIn(list, self.get(), L"Birch"), CString(L"Birch (2)"));
    EXPECT_EQ(MakeUniqueNameIn(list, self.get(), L"Oak"), CString(L"Oak"));
    EXPECT_EQ(MakeUniqueNameIn(list, self.get(), L"Cherry"), CString(L"Cherry"));
}

#include "foundation/IdentityMapper.h"
#include "materials/CDimLumber.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/MaterialFactories.h"

TEST(MaterialFactories, TypeCodes)
{
    // Codes 1 to 6 are the whole range, with 0 and 7 just outside it. The narrower factories
    // return null for a code of the other group, such as 4 for milled or 3 for non-milled.
    for (unsigned code = 1; code <= 6; ++code)
    {
        auto material = CreateMaterialByTypeCode(code);
        ASSERT_TRUE(material) << code;
        EXPECT_EQ(static_cast<unsigned>(material->GetTypeCode()), code);
    }
    EXPECT_FALSE(CreateMaterialByTypeCode(0));
    EXPECT_FALSE(CreateMaterialByTypeCode(7));
    EXPECT_TRUE(CreateMilledMaterialByTypeCode(3));
    EXPECT_FALSE(CreateMilledMaterialByTypeCode(4));
    EXPECT_TRUE(CreateNonMilledMaterialByType(5));
    EXPECT_FALSE(CreateNonMilledMaterialByType(3));
}

TEST(MaterialFactories, TypedReferencesRoundTripEveryMilledKind)
{
    std::vector<std::shared_ptr<CMaterialEx>> materials{std::make_shared<CSheetGoodEx>(L"Birch"),
                                                        std::make_shared<CDimLumber>(L"Pine"),
                                                        std::make_shared<CRoughLumber>(L"Oak")};
    const IdentityMapper::Factory factory = [](unsigned code) { return CreateMaterialByTypeCode(code); };
    const auto bytes = StoreBytes([&](ArchiveWrapper& ar) {
        // One mapper serves all references of an archive, and loading starts with a fresh one so
        // that nothing is carried over from storing.
        auto mapper = std::make_shared<IdentityMapper>(nullptr);
        for (const auto& material : materials)
            IdentityMapper::SerializeNewRef(ar, mapper, factory, material);
    });
    std::vector<std::shared_ptr<CMaterialEx>> back;
    LoadBytes(bytes, [&](ArchiveWrapper& ar) {
        auto mapper = std::make_shared<IdentityMapper>(nullptr);
        // The same call stores and loads: the archive decides the direction, and null is passed
        // when there is no object yet. The references must be read in the order they were written.
        for (size_t i = 0; i < materials.size(); ++i)
            back.push_back(IdentityMapper::CastRef<CMaterialEx>(
                ar, IdentityMapper::SerializeNewRef(ar, mapper, factory, nullptr)));
    });
    ASSERT_EQ(back.size(), 3u);
    for (size_t i = 0; i < back.size(); ++i)
    {
        EXPECT_EQ(back[i]->GetTypeCode(), materials[i]->GetTypeCode());
        EXPECT_EQ(back[i]->GetName(), materials[i]->GetName());
    }
    // An unknown type code fails as a damaged file.
    Bytes unknown;
    // The last value, 9, is the type code, and it lies outside the range the factory can build.
    unknown.Bool(false).Int64(7).UInt(9);
    EXPECT_BAD_SCHEMA(LoadBytes(unknown.data, [&](ArchiveWrapper& ar) {
        IdentityMapper::SerializeNewRef(ar, std::make_shared<IdentityMapper>(nullptr), factory, nullptr);
    }));
}
