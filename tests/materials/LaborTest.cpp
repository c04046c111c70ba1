/*
 * Checks labor materials from their defaults through two stored layouts, edit hints, copying and
 * the database list. MakeAssembly builds the sample and LaborFields spells out the bytes it must
 * store, so the two have to change together. The storage tests compare whole byte strings before
 * loading them back, and GetLaborEditHintBits serves there as a quick check that nothing it
 * watches has changed. The list test works on the database that the fixture installs.
 */
#include "ListDatabase.h"
#include "tests/common/MappedArchive.h"

#include "materials/CLaborMaterial.h"
#include "materials/MaterialHintWords.h"

namespace
{
// Cost, notes, markup and the second taxable flag differ from the defaults checked in
// NewLaborDefaults, so losing one of them in storing or copying shows up. The first flag stays
// true, which is why LaborFields writes 1 and then 0.
std::shared_ptr<CLaborMaterial> MakeAssembly()
{
    auto labor = std::make_shared<CLaborMaterial>(L"Assembly");
    labor->SetUnitCost(CMoney(45.5));
    labor->SetTaxable2(false);
    labor->SetSpecialNotes(L"per hour");
    labor->SetMarkup(CMarkup(L"5"));
    return labor;
}

// Cost 45.50, taxable 1 and 0, the notes and an amount markup of 5.
Bytes LaborFields(uint32_t taxable1 = 1)
{
    // The order is part of the format, because the tests compare bytes exactly. Money is stored in
    // ten-thousandths: 45.5 becomes 455000 and the markup of 5 becomes 50000. The first flag is a
    // raw integer so that a test can write a value no bool would produce.
    return Bytes()
        .Money(455000)
        .UInt(taxable1)
        .UInt(0)
        .Str(L"per hour")
        .Int(0)
        .Money(50000)
        .Float(0.0f)
        .UInt(CMarkup::Amount);
}
}

class Labor : public ListDatabaseFixture
{
};

TEST_F(Labor, NewLaborDefaults)
{
    const auto labor = CreateLaborMaterial();
    EXPECT_TRUE(labor->IsTaxable1());
    EXPECT_TRUE(labor->IsTaxable2());
    EXPECT_EQ(labor->GetUnitCost(), CMoney());
    EXPECT_EQ(labor->GetMarkup().GetKind(), CMarkup::None);
    EXPECT_TRUE(labor->GetSpecialNotes().IsEmpty());
    EXPECT_FALSE(labor->GetVendor());
    EXPECT_TRUE(labor->GetBin().IsEmpty());
    EXPECT_EQ(labor->GetTypeCode(), 6);
    EXPECT_FALSE(labor->IsBandingMaterial());
    EXPECT_FALSE(labor->IsDefaultPrototype());
    // A rename in EditHintBits and the delete command's hint are expected to give this same mask.
    EXPECT_EQ(labor->GetDeleteHintBits(),
              (MaterialHints::RawMaterialCosts | HintFlags::MaterialNames | HintFlags::Labor));
    EXPECT_EQ(labor->GetNewHintBits(), (HintFlags::MaterialNames | HintFlags::RawMaterials));
    // Setting a bin on a labor has no effect: it still reads back empty.
    labor->SetBin(L"ignored");
    EXPECT_TRUE(labor->GetBin().IsEmpty());
    labor->SetTaxable1(false);
    EXPECT_FALSE(labor->IsTaxable1());
}

TEST_F(Labor, StoredBodyRoundTripAndRefusedVersions)
{
    auto labor = MakeAssembly();
    const auto bytes = StoreMapped([&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        labor->SerializeBody(ar, mapper);
    });
    // The body holds two version numbers. The first belongs to the base material and is followed
    // by the name and the deleted flag; the second introduces the labor fields.
    const Bytes body = Bytes().Int(1).Str(L"Assembly").UInt(0).Int(1).Append(LaborFields());
    EXPECT_EQ(bytes, MapperPreamble().Append(body).data);

    CLaborMaterial back;
    LoadMapped(bytes, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        back.SerializeBody(ar, mapper);
    });
    EXPECT_EQ(back.GetName(), CString(L"Assembly"));
    // Zero bits show that name, cost, markup and the first taxable flag survived. A change of
    // notes raises no bit, so the notes need their own comparison.
    EXPECT_EQ(GetLaborEditHintBits(*labor, back), 0u);
    EXPECT_EQ(back.GetSpecialNotes(), CString(L"per hour"));

    // A stored taxable flag of 2 is not taxable.
    CLaborMaterial two;
    LoadMapped(MapperPreamble().Int(1).Str(L"x").UInt(0).Int(1).Append(LaborFields(2)).data,
               [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
                   two.SerializeBody(ar, mapper);
               });
    EXPECT_FALSE(two.IsTaxable1());

    // These carry labor version 0, labor version 2 and base version 2. Each must be refused
    // although the fields that follow are well formed.
    for (const Bytes& refused : {MapperPreamble().Int(1).Str(L"x").UInt(0).Int(0).Append(LaborFields()),
                                 MapperPreamble().Int(1).Str(L"x").UInt(0).Int(2).Append(LaborFields()),
                                 MapperPreamble().Int(2).Str(L"x").UInt(0).Int(1).Append(LaborFields())})
    {
        CLaborMaterial item;
        EXPECT_BAD_SCHEMA(
            LoadMapped(refused.data, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
                item.SerializeBody(ar, mapper);
            }));
    }
    auto truncated = bytes;
    // Five bytes take away the four-byte markup kind and the last byte of the float before it, so
    // the load runs out of data partway through a field.
    truncated.resize(truncated.size() - 5);
    CLaborMaterial item;
    EXPECT_THROW(LoadMapped(truncated,
                            [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
                                item.SerializeBody(ar, mapper);
                            }),
                 CArchiveException);
}

TEST_F(Labor, LegacyBody)
{
    auto labor = MakeAssembly();
    labor->SetDeleted(true);
    const auto bytes = StoreBytes([&](ArchiveWrapper& ar) { labor->Serialize(ar.GetArchive()); });
    // The legacy layout has no mapper preamble and writes 0 for both versions where the mapped
    // body writes 1. The 1 after the name is the deleted flag.
    EXPECT_EQ(bytes, Bytes().Int(0).Str(L"Assembly").UInt(1).Int(0).Append(LaborFields()).data);

    CLaborMaterial back;
    LoadBytes(
        bytes, [&](ArchiveWrapper& ar) { back.Serialize(ar.GetArchive()); }, VERSIONABLE_SCHEMA | 15);
    EXPECT_TRUE(back.IsDeleted());
    EXPECT_EQ(back.GetUnitCost(), CMoney(45.5));
    // Older schemas have no base flag, but the labor flag is always there.
    CLaborMaterial old;
    LoadBytes(
        Bytes().Str(L"Sanding").UInt(0).Int(0).Append(LaborFields()).data,
        [&](ArchiveWrapper& ar) { old.Serialize(ar.GetArchive()); }, 10);
    EXPECT_EQ(old.GetName(), CString(L"Sanding"));
    EXPECT_FALSE(old.IsTaxable2());
    // Version 1, which the mapped body requires, is refused here in either position: first as the
    // labor version, then as the base version.
    for (const Bytes& refused : {Bytes().Int(0).Str(L"x").UInt(0).Int(1).Append(LaborFields()),
                                 Bytes().Int(1).Str(L"x").UInt(0).Int(0).Append(LaborFields())})
    {
        CLaborMaterial item;
        EXPECT_BAD_SCHEMA(
            LoadBytes(refused.data, [&](ArchiveWrapper& ar) { item.Serialize(ar.GetArchive()); }));
    }
}

TEST_F(Labor, EditHintBits)
{
    const auto before = MakeAssembly();
    struct Case
    {
        // A plain function pointer is enough because the lambdas capture nothing. Each one edits a
        // fresh clone, so no case builds on another.
        void (*change)(CLaborMaterial&);
        uint64_t bits;
    };
    const Case cases[] = {
        {[](CLaborMaterial&) {}, 0},
        {[](CLaborMaterial& l) { l.SetMarkup(CMarkup(L"10%")); }, MaterialHints::RawMaterialPrices},
        {[](CLaborMaterial& l) { l.SetTaxable1(false); }, MaterialHints::RawMaterialPrices},
        {[](CLaborMaterial& l) { l.SetUnitCost(CMoney(50.0)); }, MaterialHints::RawMaterialCosts},
        {[](CLaborMaterial& l) { l.SetSpecialNotes(L"other"); }, 0},
        {[](CLaborMaterial& l) { l.SetName(L"Finishing"); },
         (MaterialHints::RawMaterialCosts | HintFlags::MaterialNames | HintFlags::Labor)},
        {[](CLaborMaterial& l) {
             // With all three changed, the expected mask is that of the rename alone.
             l.SetName(L"Finishing");
             l.SetUnitCost(CMoney(50.0));
             l.SetMarkup(CMarkup());
         },
         (MaterialHints::RawMaterialCosts | HintFlags::MaterialNames | HintFlags::Labor)},
    };
    for (const auto& c : cases)
    {
        auto after = before->Clone();
        c.change(*after);
        EXPECT_EQ(GetLaborEditHintBits(*before, *after), c.bits);
    }
    EXPECT_EQ(GetLaborRowHintBits(), 0u);
}

TEST_F(Labor, CopiesAndAssignment)
{
    const auto labor = MakeAssembly();
    labor->SetDeleted(true);
    const auto copy = labor->Clone();
    // A clone takes over the fields and the deleted flag but gets an identity of its own.
    // AssignFrom, below, likewise copies fields yet leaves the target's identity alone.
    EXPECT_NE(copy->GetIdentity(), labor->GetIdentity());
    EXPECT_TRUE(copy->IsDeleted());
    EXPECT_EQ(GetLaborEditHintBits(*labor, *copy), 0u);
    EXPECT_EQ(copy->GetSpecialNotes(), labor->GetSpecialNotes());

    CLaborMaterial target(L"Other");
    const auto identity = target.GetIdentity();
    target.AssignFrom(*labor);
    EXPECT_EQ(target.GetIdentity(), identity);
    EXPECT_EQ(target.GetName(), CString(L"Assembly"));
    EXPECT_FALSE(target.IsTaxable2());
    EXPECT_EQ(target.GetMarkup(), labor->GetMarkup());

    // The result has to be cast back to the labor type; a wrong type would give null, which the
    // ASSERT stops before it is dereferenced.
    const auto locked = std::dynamic_pointer_cast<CLaborMaterial>(labor->CloneForLock(nullptr));
    ASSERT_TRUE(locked);
    EXPECT_NE(locked, labor);
    EXPECT_EQ(locked->GetUnitCost(), labor->GetUnitCost());
}

TEST_F(Labor, DatabaseListAddRemoveAndFind)
{
    const auto labor = MakeAssembly();
    const auto other = CreateLaborMaterial();
    // The labor is listed twice on purpose: removal must take out both entries and mark it
    // deleted. Adding it again clears the mark and appends it at the end.
    database->labor = {labor, other, labor};
    RemoveLaborMaterial(labor);
    EXPECT_TRUE(labor->IsDeleted());
    ASSERT_EQ(database->labor.size(), 1u);
    EXPECT_EQ(database->labor[0], other);
    AddLaborMaterial(labor);
    EXPECT_FALSE(labor->IsDeleted());
    ASSERT_EQ(database->labor.size(), 2u);
    EXPECT_EQ(database->labor[1], labor);

    // The lookup ignores case but passes over a deleted labor even while it is still in the list.
    CLaborMaterial probe(L"ASSEMBLY");
    EXPECT_EQ(probe.FindInDatabase(), labor);
    labor->SetDeleted(true);
    EXPECT_FALSE(probe.FindInDatabase());

    const auto appended = CreateLaborMaterial();
    appended->SetDeleted(true);
    // AppendToDatabase keeps the deleted flag as it is, whereas AddLaborMaterial clears it.
    appended->AppendToDatabase(appended);
    EXPECT_EQ(database->labor.back(), appended);
    EXPECT_TRUE(appended->IsDeleted());
}
