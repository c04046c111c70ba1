/*
 * Checks the material bills that make up a project's BOM: which materials an entry belongs to, how
 * cost, price and taxable sums are worked out, and how bills are written to an archive and read
 * back. Entries are found by material object and not by name, so many tests use two materials with
 * equal names. The amounts were computed by hand and compared exactly as CMoney. The archive tests
 * go through the bom_fixtures helpers, which put one identity mapper at the start of each file.
 */
#include "BOMFixtures.h"

#include "foundation/CMarkup.h"
#include "foundation/ResourceText.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/CVendor.h"
#include "materials/NMCategory.h"
#include "reports/BOM.h"
#include "reports/BOMLineItemDTO.h"
#include "reports/BandingBOM.h"
#include "reports/CostPriceDTO.h"
#include "reports/LaborBOM.h"
#include "reports/NonMilledBOM.h"
#include "reports/StockBOMs.h"

#include <gtest/gtest.h>

namespace
{
// Makes a new material at each call, so two calls with the same name give two different materials.
// The markup is text: "10%" is a share of the cost, "5" an amount for each hour, and an empty text
// adds nothing.
std::shared_ptr<CLaborMaterial> Labor(const wchar_t* name, double rate, const wchar_t* markup, bool tax1,
                                      bool tax2)
{
    auto labor = std::make_shared<CLaborMaterial>(CString(name));
    labor->SetUnitCost(CMoney(rate));
    labor->SetMarkup(CMarkup(CString(markup)));
    labor->SetTaxable1(tax1);
    labor->SetTaxable2(tax2);
    return labor;
}

// Makes a new item at each call. The category may be null, for an item that belongs to none.
std::shared_ptr<CNonMilledMaterial> Item(const wchar_t* name, double cost, const wchar_t* markup,
                                         const std::shared_ptr<NMCategory>& category)
{
    auto item = std::make_shared<CNonMilledMaterial>();
    item->SetName(CString(name));
    item->SetUnitCost(CMoney(cost));
    item->SetMarkup(CMarkup(CString(markup)));
    item->SetCategory(category);
    return item;
}

// Lists the names in the bill's current order, so a sort can be checked by comparing lists.
std::vector<CString> Names(const BOMBase& bill)
{
    std::vector<CString> names;
    for (size_t i = 0; i < bill.GetCount(); ++i)
        names.push_back(bill.GetLineItemAt(i)->GetName());
    return names;
}
}

// An empty bill counts as complete although it has no content, so the two questions must not be
// answered from one another.
TEST(BOM, ANewBOMHasSixEmptyCompleteBillsAndNoCost)
{
    BOM bom;
    const std::vector<std::shared_ptr<BOMBase>> bills{bom.GetSheetGoodsBOM(),  bom.GetDimLumberBOM(),
                                                      bom.GetRoughLumberBOM(), bom.GetBandingBOM(),
                                                      bom.GetLaborBOM(),       bom.GetNonMilledBOM()};
    for (const auto& bill : bills)
    {
        ASSERT_TRUE(bill);
        EXPECT_EQ(bill->GetCount(), 0u);
        EXPECT_TRUE(bill->AreAllComplete());
        EXPECT_FALSE(bill->HasAnyContent());
    }
    EXPECT_TRUE(bom.GetTotalCost() == CMoney());
    // Both bills hold stock, and this is how they are told apart.
    EXPECT_FALSE(bom.GetSheetGoodsBOM()->IsDimLumber());
    EXPECT_TRUE(bom.GetDimLumberBOM()->IsDimLumber());
}

TEST(BOM, EntriesBelongToAMaterialByIdentityNotByName)
{
    SheetGoodsBOM bill;
    // Three separate objects: two with equal names and one that differs only in case. Each must
    // get an entry of its own.
    auto birch = std::make_shared<CSheetGoodEx>(CString(L"Birch"));
    auto otherBirch = std::make_shared<CSheetGoodEx>(CString(L"Birch"));
    auto lowerBirch = std::make_shared<CSheetGoodEx>(CString(L"birch"));

    auto first = bill.FindOrAddLineItem(birch);
    ASSERT_TRUE(first);
    // Asking again with the same object returns the existing entry and doesn't add another.
    EXPECT_EQ(bill.FindOrAddLineItem(birch), first);
    auto second = bill.FindOrAddLineItem(otherBirch);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_NE(bill.FindOrAddLineItem(lowerBirch), first);
    EXPECT_EQ(bill.GetCount(), 3u);
    EXPECT_EQ(bill.FindLineItem(otherBirch->GetIdentity()), second);
    // Entries keep the order in which they were added, so index 1 is the second material.
    EXPECT_EQ(bill.GetMaterialBOM(1)->GetMaterial(), otherBirch);
}

// A material of the wrong kind gives a null entry, and the bill stays as it was.
TEST(BOM, ABillMakesNoEntryForAMaterialOfAnotherKind)
{
    SheetGoodsBOM sheets;
    DimLumberBOM lumber;
    RoughLumberBOM rough;
    auto oak = std::make_shared<CDimLumber>(CString(L"Oak"));
    EXPECT_FALSE(sheets.FindOrAddLineItem(oak));
    EXPECT_FALSE(rough.FindOrAddLineItem(oak));
    EXPECT_TRUE(lumber.FindOrAddLineItem(oak));
    EXPECT_TRUE(rough.FindOrAddLineItem(std::make_shared<CRoughLumber>(CString(L"Ash"))));
    // One entry in the dimension bill, one in the rough bill and none for the sheets, so the
    // refused calls left nothing behind.
    EXPECT_EQ(sheets.GetCount() + lumber.GetCount() + rough.GetCount(), 2u);
    // A ready-made entry is checked for its kind as well, not only a material.
    EXPECT_FALSE(sheets.AddLineItem(lumber.GetLineItemAt(0)));
}

// The comparison is by code and so puts capitals first: A is 65, a is 97 and b is 98. In the
// second case O at 79 comes before the a of ash, which a sort that ignores case would place first.
TEST(BOM, SortsByNameByCharacterCode)
{
    struct Case
    {
        std::vector<const wchar_t*> names;
        std::vector<const wchar_t*> sorted;
    };
    const Case cases[] = {{{L"b", L"A", L"a"}, {L"A", L"a", L"b"}},
                          {{L"Oak", L"ash", L"Ash"}, {L"Ash", L"Oak", L"ash"}}};
    for (const auto& c : cases)
    {
        DimLumberBOM bill;
        for (const wchar_t* name : c.names)
            bill.FindOrAddLineItem(std::make_shared<CDimLumber>(CString(name)));
        bill.Sort();
        std::vector<CString> expected(c.sorted.begin(), c.sorted.end());
        EXPECT_EQ(Names(bill), expected);
    }
}

// The other bill holds an entry for another MDF, so equal names must not be enough to remove the
// kept one.
TEST(BOM, RemovingAnEntryNotInTheListChangesNothing)
{
    SheetGoodsBOM bill;
    auto kept = bill.FindOrAddLineItem(std::make_shared<CSheetGoodEx>(CString(L"MDF")));
    SheetGoodsBOM other;
    bill.RemoveLineItem(other.FindOrAddLineItem(std::make_shared<CSheetGoodEx>(CString(L"MDF"))));
    ASSERT_EQ(bill.GetCount(), 1u);
    bill.RemoveLineItem(kept);
    EXPECT_EQ(bill.GetCount(), 0u);
}

TEST(LaborBOM, CostsPricesAndTaxesOfHandComputedCases)
{
    struct Case
    {
        double rate;
        const wchar_t* markup;
        bool tax1, tax2;
        double hours;
        double cost, price;
    };
    // The first row is 40.00 x 2.5 = 100.00, and 10% makes 110.00. In the second, 35.50 x 3 =
    // 106.50, and 5.00 for each of 3 hours adds 15.00. The third shows that four decimals are
    // kept: 27.3333 x 3 = 81.9999. The last is 18.75 x 0.25 = 4.6875, and 20% more is 5.625.
    const Case cases[] = {
        {40.00, L"10%", true, false, 2.5, 100.00, 110.00},
        {35.50, L"5", false, true, 3, 106.50, 121.50},
        {27.3333, L"", true, true, 3, 81.9999, 81.9999},
        {18.75, L"20%", false, false, 0.25, 4.6875, 5.625},
    };
    for (const auto& c : cases)
    {
        LaborBOM bill;
        auto entry = bill.FindOrAddLaborItem(Labor(L"Assembly", c.rate, c.markup, c.tax1, c.tax2));
        entry->AddHours(c.hours);
        // Asked for after the hours were added, so the totals must include them without an
        // explicit recalculation by the caller.
        const CostPriceDTO& totals = *bill.GetCostPriceDTO();
        EXPECT_TRUE(totals.Cost == CMoney(c.cost)) << totals.Cost.GetAmount();
        EXPECT_TRUE(totals.Price == CMoney(c.price)) << totals.Price.GetAmount();
        // A material enters the taxable sums in full or not at all, and separately for each of the
        // two taxes.
        EXPECT_TRUE(totals.TaxableCost1 == (c.tax1 ? CMoney(c.cost) : CMoney()));
        EXPECT_TRUE(totals.TaxablePrice1 == (c.tax1 ? CMoney(c.price) : CMoney()));
        EXPECT_TRUE(totals.TaxableCost2 == (c.tax2 ? CMoney(c.cost) : CMoney()));
        EXPECT_TRUE(totals.TaxablePrice2 == (c.tax2 ? CMoney(c.price) : CMoney()));
        EXPECT_DOUBLE_EQ(bill.GetTotalHours(), c.hours);
    }
}

// Hours add up on one entry for each material object, and a tiny remainder of hours counts as
// nothing.
TEST(LaborBOM, OneEntryPerMaterialObjectAndDropsOnlyAtTheTolerance)
{
    LaborBOM bill;
    auto a = Labor(L"Finish", 30, L"", false, false);
    auto b = Labor(L"Finish", 30, L"", false, false);
    bill.FindOrAddLaborItem(a)->AddHours(1);
    bill.FindOrAddLaborItem(a)->AddHours(2);
    bill.FindOrAddLaborItem(b)->AddHours(1);
    ASSERT_EQ(bill.GetCount(), 2u);
    // The 1 and 2 hours for the same object were summed; the equally named second material stayed
    // separate.
    EXPECT_DOUBLE_EQ(bill.GetItemAt(0)->GetQuantity(), 3.0);

    auto entry = bill.GetItemAt(1);
    // Leaves about 0.00001 of the 1 hour, which must still count as no result. The next 0.00001
    // makes about 0.00002, and that counts as content.
    entry->AddHours(-1 + 0.00001);
    EXPECT_FALSE(entry->HasResults());
    entry->AddHours(0.00001);
    EXPECT_TRUE(entry->HasContent());

    // Adding an entry the bill already holds and then removing it once leaves both original
    // entries in place.
    bill.AddLineItem(entry);
    bill.RemoveLineItem(entry);
    EXPECT_EQ(bill.GetCount(), 2u);
    // Unlike the pair above, this takes the entry out of the bill.
    bill.RemoveEntry(entry);
    EXPECT_EQ(bill.GetCount(), 1u);
    // A labor entry acts as its own single line item, so both calls lead to the same object.
    EXPECT_EQ(bill.GetItemAt(0)->GetLineItemAt(0).get(), bill.GetItemAt(0).get());
}

// Sums the items of a category by its name, with upper and lower case kept apart: Hinges and
// hinges give two totals.
TEST(NonMilledBOM, CategoryTotalsSumByCaseSensitiveName)
{
    auto hinges = std::make_shared<NMCategory>(CString(L"Hinges"));
    auto lowerHinges = std::make_shared<NMCategory>(CString(L"hinges"));
    auto pulls = std::make_shared<NMCategory>(CString(L"Pulls"));
    NonMilledBOM bill;
    bill.FindOrAddItem(Item(L"Euro hinge", 2.35, L"", hinges))->AddQuantity(8);
    bill.FindOrAddItem(Item(L"Pull", 4.10, L"20%", pulls))->AddQuantity(3);
    bill.FindOrAddItem(Item(L"Soft hinge", 3.05, L"", hinges))->AddQuantity(4);
    bill.FindOrAddItem(Item(L"Old hinge", 1, L"", lowerHinges))->AddQuantity(1);

    const auto totals = bill.GetCategoryTotals();
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_EQ(totals[0].CategoryName, CString(L"Hinges"));
    // 2.35 x 8 = 18.80 and 3.05 x 4 = 12.20. The Pull between them in the bill must not split the
    // sum.
    EXPECT_TRUE(totals[0].Cost == CMoney(31.00)) << totals[0].Cost.GetAmount();
    EXPECT_EQ(totals[1].CategoryName, CString(L"Pulls"));
    EXPECT_TRUE(totals[1].Cost == CMoney(12.30));
    EXPECT_EQ(totals[2].CategoryName, CString(L"hinges"));
    const auto costs = bill.GetCategoryCosts();
    ASSERT_EQ(costs.size(), 3u);
    // The cost of 4.10 x 3 = 12.30 with 20% markup. GetCategoryTotals is checked for costs, and
    // this call gives the price too.
    EXPECT_TRUE(costs[1].second->Price == CMoney(14.76)) << costs[1].second->Price.GetAmount();
    EXPECT_TRUE(NonMilledBOM().GetCategoryTotals().empty());
}

// Labor costs 40 x 2.5 = 100.00 and its 50% markup must not count, as this is cost and not price.
// The pulls add 2.3333 x 3 = 6.9999.
TEST(BOM, TotalCostSumsTheCostsOfEveryBill)
{
    BOM bom;
    bom.GetLaborBOM()->FindOrAddLaborItem(Labor(L"Assembly", 40, L"50%", true, false))->AddHours(2.5);
    bom.GetNonMilledBOM()->FindOrAddItem(Item(L"Pull", 2.3333, L"", nullptr))->AddQuantity(3);
    EXPECT_TRUE(bom.GetTotalCost() == CMoney(106.9999)) << bom.GetTotalCost().GetAmount();
}

TEST(BOMFile, AnEmptySheetGoodsBillWritesItsVersionsTotalsAndNoEntries)
{
    SheetGoodsBOM bill;
    const auto bytes = bom_fixtures::StoreMapped(
        [&](ArchiveWrapper& ar, const auto& mapper) { bill.Serialize(ar, mapper); });
    // The totals are a version number followed by six amounts, all zero for an empty bill.
    archive_bytes::Builder totals;
    totals.Int(1);
    for (int i = 0; i < 6; ++i)
        totals.Money(0);
    // Storing with an empty body gives just the bytes the mapper writes, so the expected file can
    // be put together without fixing their content here.
    const auto header = bom_fixtures::StoreMapped([](ArchiveWrapper&, const auto&) {});
    // After the header come the bill's version, the totals, two more version numbers and the entry
    // count of 0.
    const auto expected =
        archive_bytes::Builder().Append(header).Int(1).Append(totals).Int(1).Int(1).Int(0).Get();
    EXPECT_EQ(bytes, expected);
    SheetGoodsBOM loaded;
    // Turns true when the reader used up the whole file, which shows that reading and writing
    // agree on the length.
    bool allUsed = false;
    bom_fixtures::LoadMapped(
        bytes, [&](ArchiveWrapper& ar, const auto& mapper) { loaded.Serialize(ar, mapper); }, &allUsed);
    EXPECT_TRUE(allUsed);
    EXPECT_EQ(loaded.GetCount(), 0u);
}

// Both bills go into one file with one shared mapper, and must be read in the order they were
// written.
TEST(BOMFile, LaborAndOtherItemBillsRoundTripWithTheirMaterials)
{
    LaborBOM labor;
    auto assembly = Labor(L"Assembly", 40, L"10%", true, false);
    labor.FindOrAddLaborItem(assembly)->AddHours(2.5);
    // The same name as the first material but another object, to show that the file keeps them
    // apart.
    labor.FindOrAddLaborItem(Labor(L"Assembly", 25, L"", false, true))->AddHours(1);
    // Brings the totals up to date with the hours first, because the loaded totals are compared
    // with them below.
    labor.RecalculateTotals();
    NonMilledBOM items;
    items.FindOrAddItem(Item(L"Pull", 4.10, L"20%", nullptr))->AddQuantity(3);
    items.RecalculateTotals();

    const auto bytes = bom_fixtures::StoreMapped([&](ArchiveWrapper& ar, const auto& mapper) {
        labor.Serialize(ar, mapper);
        items.Serialize(ar, mapper);
    });
    LaborBOM laborLoaded;
    NonMilledBOM itemsLoaded;
    bool allUsed = false;
    bom_fixtures::LoadMapped(
        bytes,
        [&](ArchiveWrapper& ar, const auto& mapper) {
            laborLoaded.Serialize(ar, mapper);
            itemsLoaded.Serialize(ar, mapper);
        },
        &allUsed);
    EXPECT_TRUE(allUsed);
    ASSERT_EQ(laborLoaded.GetCount(), 2u);
    EXPECT_EQ(laborLoaded.GetItemAt(0)->GetName(), CString(L"Assembly"));
    // Equal names must not merge into one material on reading.
    EXPECT_NE(laborLoaded.GetItemAt(0)->GetMaterial(), laborLoaded.GetItemAt(1)->GetMaterial());
    EXPECT_DOUBLE_EQ(laborLoaded.GetItemAt(0)->GetQuantity(), 2.5);
    EXPECT_TRUE(*laborLoaded.GetItemAt(0)->GetCostPrice() == *labor.GetItemAt(0)->GetCostPrice());
    EXPECT_TRUE(*laborLoaded.GetCostPriceDTO() == *labor.GetCostPriceDTO());
    ASSERT_EQ(itemsLoaded.GetCount(), 1u);
    // 4.10 x 3 with 20% markup, as it was before saving.
    EXPECT_TRUE(itemsLoaded.GetEntryAt(0)->GetPrice() == CMoney(14.76));
}

// Damages a good file in two ways, with wrong numbers at known places and by cutting it short, and
// expects reading to fail with an archive exception each time.
TEST(BOMFile, BadVersionsCountsAndTruncationFailWithTheArchiveError)
{
    LaborBOM labor;
    labor.FindOrAddLaborItem(Labor(L"Assembly", 40, L"10%", true, false))->AddHours(2.5);
    const auto good = bom_fixtures::StoreMapped(
        [&](ArchiveWrapper& ar, const auto& mapper) { labor.Serialize(ar, mapper); });
    // Reads into a fresh bill at each call, so a failed read can't influence the next one. The
    // result is the cause of the error, or -1 when the file reads well.
    auto load = [](const archive_bytes::Bytes& bytes) {
        LaborBOM loaded;
        return bom_fixtures::LoadError(
            bytes, [&](ArchiveWrapper& ar, const auto& mapper) { loaded.Serialize(ar, mapper); });
    };
    // The untouched bytes must load; otherwise the failures below would prove nothing.
    ASSERT_EQ(load(good), -1);
    const size_t header = bom_fixtures::StoreMapped([](ArchiveWrapper&, const auto&) {}).size();
    // A 4-byte version and six amounts of 12 bytes make 76 bytes, used to find the fields that
    // follow.
    const size_t totalsSize = 4 + 6 * 12;
    struct Patch
    {
        size_t offset;
        int32_t value;
    };
    // The offsets are the bill's version, the version after the totals, and the entry count 4
    // bytes further on. Only 1 is a good version, so 2 and 0 must fail. A negative count and one
    // of two billion must be refused as bad data.
    const Patch patches[] = {{header, 2},
                             {header, 0},
                             {header + 4 + totalsSize, 2},
                             {header + 8 + totalsSize, -1},
                             {header + 8 + totalsSize, 2'000'000'000}};
    for (const auto& p : patches)
    {
        auto bytes = good;
        // Copied as bytes, because the offset needn't be aligned for a 32-bit integer.
        std::memcpy(bytes.data() + p.offset, &p.value, sizeof p.value);
        EXPECT_EQ(load(bytes), CArchiveException::badSchema) << p.offset << " " << p.value;
    }
    // Cuts the file at every length from the bare header to one byte short of complete. Only some
    // error is required, since the cause may depend on the place of the cut.
    for (size_t n = header; n < good.size(); ++n)
        EXPECT_NE(load(archive_bytes::Bytes(good.begin(), good.begin() + static_cast<long>(n))), -1) << n;
}

TEST(NonMilledBOM, RowTextsComeFromTheMaterialAndADeletedVendorShowsAsDeleted)
{
    auto vendor = std::make_shared<CVendor>(CString(L"Acme"));
    auto pull = Item(L"Pull", 4.10, L"", nullptr);
    pull->SetVendor(vendor);
    pull->SetBin(CString(L"B7"));
    pull->SetUnits(CString(L"Each"));
    // An entry made straight from a material works without a bill around it.
    NamedNonMilledBOM entry(pull);
    entry.AddQuantity(2);
    const auto dto = entry.MakeDTO();
    EXPECT_EQ(dto->VendorText, CString(L"Acme"));
    EXPECT_EQ(dto->BinText, CString(L"B7"));
    EXPECT_EQ(dto->UnitsText, CString(L"Each"));
    EXPECT_DOUBLE_EQ(dto->Quantity, 2);
    EXPECT_DOUBLE_EQ(dto->ToBuy, 0);
    EXPECT_TRUE(dto->UnitCost == CMoney(4.10));
    // The vendor is marked after the entry and its row were made. The entry works out the text
    // when asked, so it must now give the resource text for a deleted vendor instead of Acme.
    vendor->SetDeleted(true);
    EXPECT_EQ(entry.GetVendorText(), GetResourceText(4542));
}
