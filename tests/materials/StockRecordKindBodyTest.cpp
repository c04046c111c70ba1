/*
 * Checks the bytes a rough-lumber record stores in the inline and the mapped form, and the version
 * check that board, sheet and rough-lumber records share. Expected bodies are built by hand,
 * compared with what StoreBytes captures, and read back through LoadBytes into new records. Bodies
 * of schemas 4 and 5 and bodies with a patched version go through the same inline reader, which
 * must cope with the absent amount or refuse the input.
 */
#include "tests/common/MaterialsArchiveBytes.h"

#include "foundation/IdentityMapper.h"
#include "materials/CDimLumberSizeCost.h"
#include "materials/CNominalSize.h"
#include "materials/CRoughLumberSizeCost.h"
#include "materials/CSGSizeCost.h"
#include "materials/CVendor.h"

#include <cstring>
#include <memory>

namespace
{
// Builds what an archive writes for a class on its first appearance: the mark 0xFFFF, schema 15,
// the name length and the name without a terminator. CRLPSBoardFoot thus takes 6 + 14 = 20 bytes.
Bytes SchemeTag(const std::string& name)
{
    Bytes b;
    b.Word(0xFFFF).Word(15).Word(static_cast<uint16_t>(name.size()));
    for (char c : name)
        b.Byte(static_cast<uint8_t>(c));
    return b;
}

CRoughLumberSizeCost MakeRough()
{
    CRoughLumberSizeCost rough(CDimension::FromInches(1), CMoney(3));
    auto size = NewNominalSize();
    size->SetActualThickness(CDimension::FromInches(1));
    size->SetNominalThickness(CDimension::FromInches(1.25));
    size->SetPureFractionName(L"5/4");
    rough.SetNominalSize(size);
    rough.SetYield(80);
    rough.SetInventory(12.5);
    rough.SetBin(L"B");
    rough.SetVendor(std::make_shared<CVendor>(L"Yard"));
    return rough;
}

// The base record body as written, for the rough-lumber record above.
Bytes RoughBase(int version, int64_t nominalId = 0, int64_t vendorId = 0)
{
    Bytes b;
    b.Int(version).Dim(1);
    // Version 1 holds the plain nominal size, whose own version is 0. Version 2 puts an
    // already-written flag and a number before it and uses body version 1.
    if (version == 1)
        b.Int(0);
    else
        b.Bool(false).Int64(nominalId).Int(1);
    b.Dim(1).Dim(1.25).UInt(0).Str(L"5/4").Str(L"").Str(L"");
    // Money is stored in ten-thousandths, so 3 becomes 30000. The four flags after it are
    // unlimited, deleted, offcut and can-buy-more; the two at the end are the tax flags.
    b.Money(30000).UInt(0).UInt(0).UInt(0).UInt(1).Str(L"").Str(L"B").UInt(1).UInt(1);
    b.Int(0).Money(0).Float(0).UInt(0); // no markup
    if (version == 1)
        b.Int(0).Str(L"Yard");
    else
        b.Bool(false).Int64(vendorId).Int(1).Str(L"Yard");
    return b;
}
}

TEST(StockRecordKindBodies, RoughLumberInlineAndMappedBytes)
{
    CRoughLumberSizeCost rough = MakeRough();
    const auto inlineBytes = StoreBytes([&](ArchiveWrapper& ar) { rough.SerializeInline(ar); });
    Bytes expected = RoughBase(1);
    // The kind's part follows the base: its version, the pricing scheme, the yield and the amount.
    // The inline version is 0, the mapped one 1.
    expected.Int(0).Append(SchemeTag("CRLPSBoardFoot")).Int(80).Double(12.5);
    EXPECT_EQ(inlineBytes, expected.data);

    const auto mappedBytes = StoreBytes(
        [&](ArchiveWrapper& ar) { rough.SerializeMapped(ar, std::make_shared<IdentityMapper>(nullptr)); });
    // The file numbers the nominal size and the vendor as it first meets them.
    Bytes mapped = RoughBase(2, 1, 2);
    mapped.Int(1).Append(SchemeTag("CRLPSBoardFoot")).Int(80).Double(12.5);
    EXPECT_EQ(mappedBytes, mapped.data);

    for (const auto* bytes : {&inlineBytes, &mappedBytes})
    {
        CRoughLumberSizeCost back;
        LoadBytes(*bytes, [&](ArchiveWrapper& ar) {
            if (bytes == &inlineBytes)
                back.SerializeInline(ar);
            else
                back.SerializeMapped(ar, std::make_shared<IdentityMapper>(nullptr));
        });
        EXPECT_EQ(back.GetYield(), 80);
        EXPECT_EQ(back.GetAmount(), 12.5);
        EXPECT_FALSE(back.IsUnlimited());
        EXPECT_EQ(back.GetBin(), CString(L"B"));
        EXPECT_EQ(back.GetVendor()->GetName(), CString(L"Yard"));
        EXPECT_EQ(back.GetNominalSize()->GetPureFractionName(), CString(L"5/4"));
        EXPECT_EQ(back.GetPricingScheme()->GetUnitCode(), 1);
    }
}

TEST(StockRecordKindBodies, OlderRoughLumberInlineBodies)
{
    // Schema 4 has no amount; schema 5 has one.
    Bytes v4;
    // Schema 4 starts with the size, with no version before it, and counts lengths in 1/128 inch:
    // 128 is 1 inch, 160 is 1.25.
    v4.Int(128).Int(128).Int(160).UInt(0).Str(L"5/4").Str(L"").Str(L"");
    v4.Money(20000).UInt(0).UInt(0);
    v4.Append(SchemeTag("CRLPSCubicFoot")).Int(70);
    CRoughLumberSizeCost old;
    LoadBytes(
        v4.data, [&](ArchiveWrapper& ar) { old.SerializeInline(ar); }, 4);
    EXPECT_EQ(old.GetYield(), 70);
    EXPECT_EQ(old.GetAmount(), 0.0);
    EXPECT_EQ(old.GetPricingScheme()->GetUnitCode(), 2);

    Bytes v5 = v4;
    v5.Double(7.25);
    CRoughLumberSizeCost five;
    LoadBytes(
        v5.data, [&](ArchiveWrapper& ar) { five.SerializeInline(ar); }, 5);
    EXPECT_EQ(five.GetAmount(), 7.25);
}

// In the inline form the kind's own version must be 0.
TEST(StockRecordKindBodies, InlineKindVersionOtherThanZeroIsRefused)
{
    CDimLumberSizeCost board;
    CSGSizeCost sheet;
    CRoughLumberSizeCost rough = MakeRough();
    CMaterialSizeCost* records[] = {&board, &sheet, &rough};
    for (CMaterialSizeCost* record : records)
    {
        // The qualified call stores the base part alone, so its length is the offset of the kind's
        // version in the whole body.
        const auto base =
            StoreBytes([&](ArchiveWrapper& ar) { record->CMaterialSizeCost::SerializeInline(ar); });
        const auto whole = StoreBytes([&](ArchiveWrapper& ar) { record->SerializeInline(ar); });
        ASSERT_GT(whole.size(), base.size() + 4);
        for (int version : {1, -1})
        {
            auto bad = whole;
            std::memcpy(bad.data() + base.size(), &version, 4);
            std::unique_ptr<CMaterialSizeCost> target(record->Clone());
            EXPECT_BAD_SCHEMA(LoadBytes(bad, [&](ArchiveWrapper& ar) { target->SerializeInline(ar); }));
        }
        // The unpatched bytes must load, which shows that the version alone caused the refusals.
        std::unique_ptr<CMaterialSizeCost> target(record->Clone());
        LoadBytes(whole, [&](ArchiveWrapper& ar) { target->SerializeInline(ar); });
    }
}
