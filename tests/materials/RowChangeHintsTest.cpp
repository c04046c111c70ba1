/*
 * Checks what an edit of a stock row reports to the rest of the program. A row is cloned, one
 * property of the clone is changed, and the pair is compared to give two words of hint flags and
 * an update information object. The words say what has to be refreshed, and the object says
 * whether optimized bills of materials are updated or just repriced and whether sizes are
 * affected. Dimensioned lumber, sheet goods and rough lumber follow rules of their own, so they
 * are tested apart.
 */
#include "tests/common/FakeDatabase.h"

#include "materials/CDimLumber.h"
#include "materials/CNominalSize.h"
#include "materials/CSheetGoodEx.h"
#include "materials/DLSCUpdateInfo.h"
#include "materials/DimLumberSizeCost.h"
#include "materials/MaterialHintWords.h"
#include "materials/RoughLumberSizeCost.h"
#include "materials/SGSizeCostUpdateInfo.h"
#include "materials/SheetGoodSizeCost.h"
#include "materials/StockRowChangeHints.h"

#include <functional>

namespace
{
// Leaves the nominal width at its default, which the nominal width case below then changes.
std::shared_ptr<DimLumberSizeCost> Board()
{
    auto row = std::make_shared<DimLumberSizeCost>();
    auto size = NewNominalSize();
    size->SetActualThickness(CDimension::FromInches(0.75));
    row->SetNominalSize(size);
    TrimmedSize trimmed;
    trimmed.SetSizeA(CDimension::FromInches(3.5));
    trimmed.SetSizeB(CDimension::FromInches(96));
    row->SetTrimmedSize(trimmed);
    row->SetUnitCost(CMoney(2));
    return row;
}
}

TEST(RowChangeHints, DimensionedLumberEditWords)
{
    struct Case
    {
        const char* what;
        std::function<void(IDLSC&)> edit;
        uint64_t wordA, wordB;
        bool changed, prices, size;
    };
    // The cases fall into three groups. Vendor, bin and notes refresh the lists without touching
    // any bill. Unit cost, length and nominal width are cost changes that also rebuild layouts.
    // Markup changes prices and leaves layouts alone. Of these edits, length is the one that
    // affects sizes; a new nominal width changes cost but not the size that is cut.
    const Case cases[] = {
        {"vendor", [](IDLSC& r) { r.SetVendor(std::make_shared<CVendor>(L"New")); }, HintFlags::RawMaterials,
         ExtraHintFlags::StockCosts, false, false, false},
        {"bin and notes",
         [](IDLSC& r) {
             r.SetBin(L"B");
             r.SetSpecialNotes(L"n");
         },
         HintFlags::RawMaterials, ExtraHintFlags::StockCosts, false, false, false},
        {"unit cost", [](IDLSC& r) { r.SetUnitCost(CMoney(3)); }, MaterialHints::RawMaterialCosts,
         (ExtraHintFlags::StockCosts | ExtraHintFlags::RebuildLayouts), true, false, false},
        {"markup", [](IDLSC& r) { r.SetMarkup(CMarkup(L"10%")); }, MaterialHints::RawMaterialPrices,
         ExtraHintFlags::StockCosts, false, true, false},
        {"length",
         [](IDLSC& r) {
             // Edits a copy of the whole size and sets it back, so the width stays 3.5 and the
             // length alone differs.
             TrimmedSize s = r.GetTrimmedSize();
             s.SetSizeB(CDimension::FromInches(120));
             r.SetTrimmedSize(s);
         },
         MaterialHints::RawMaterialCosts, ExtraHintFlags::StockCosts | ExtraHintFlags::RebuildLayouts, true,
         false, true},
        {"nominal width", [](IDLSC& r) { r.SetNominalWidth(CDimension::FromInches(4)); },
         MaterialHints::RawMaterialCosts, (ExtraHintFlags::StockCosts | ExtraHintFlags::RebuildLayouts), true,
         false, false},
    };
    auto material = std::make_shared<CDimLumber>(L"Pine");
    for (const Case& c : cases)
    {
        auto before = Board();
        std::shared_ptr<IDLSC> after(before->Clone());
        c.edit(*after);
        EXPECT_EQ(GetDLSCEditWordA(*before, *after), c.wordA) << c.what;
        EXPECT_EQ(GetDLSCEditWordB(*before, *after), c.wordB) << c.what;
        const auto info = MakeDLSCEditUpdateInfo(material, *before, after);
        EXPECT_EQ(info->UpdatesOptimizedBOMs(), c.changed) << c.what;
        EXPECT_EQ(info->RecomputesOptimizedBOMs(), c.prices) << c.what;
        EXPECT_EQ(info->AffectsSizes(), c.size) << c.what;
        EXPECT_EQ(info->GetScope(), OptimizableSizeCostUpdateInfo::DimLumberEdit);
    }
}

TEST(RowChangeHints, SheetAndRoughEditWords)
{
    auto sheet = std::make_shared<SheetGoodSizeCost>();
    std::shared_ptr<ISGSC> offcut(sheet->Clone());
    // The offcut flag counts as a cost change although no amount was edited, and it rebuilds
    // layouts.
    offcut->SetOffcut(true);
    EXPECT_EQ(GetSGSCEditWordA(*sheet, *offcut), MaterialHints::RawMaterialCosts);
    EXPECT_EQ(GetSGSCEditWordB(*sheet, *offcut),
              (ExtraHintFlags::StockCosts | ExtraHintFlags::RebuildLayouts));
    EXPECT_TRUE(HasSGSCChanged(*sheet, *offcut));

    RoughLumberSizeCost rough;
    std::shared_ptr<IRLSC> yielded(rough.Clone());
    yielded->SetYield(75);
    EXPECT_EQ(GetRLSCEditWordA(rough, *yielded), MaterialHints::RawMaterialCosts);
    // A new yield changes rough-lumber costs but asks for no layouts, so the second word stays
    // empty.
    EXPECT_EQ(GetRLSCEditWordB(rough, *yielded), 0u);
    std::shared_ptr<IRLSC> tracked(rough.Clone());
    tracked->SetInventory(2147483647.0);
    tracked->SetCanBuyMore(true);
    // The row counts as changed, yet its edit word below carries no cost flag. The two answers
    // therefore cannot stand in for each other.
    EXPECT_TRUE(HasRLSCChanged(rough, *tracked));
    EXPECT_EQ(GetRLSCEditWordA(rough, *tracked),
              HintFlags::RawMaterials); // the unlimited flag alone does not count here

    // The edit flags belong to the first hint word and the row flags to the second. Rough lumber
    // has no row flags, in line with the empty second word of the yield edit above.
    EXPECT_EQ(GetDLSCEditHintBits(), MaterialHints::RawMaterialCosts);
    EXPECT_EQ(GetDLSCRowHintBits(), ExtraHintFlags::RebuildLayouts);
    EXPECT_EQ(GetRLSCRowHintBits(), 0u);
}

TEST(RowChangeHints, UpdateInformationOfRowCommands)
{
    auto material = std::make_shared<CSheetGoodEx>(L"Birch");
    auto row = std::make_shared<SheetGoodSizeCost>();
    // A new row brings a new size to choose from, so bills are updated and sizes affected, not
    // merely repriced.
    const auto newRow = SGSizeCostUpdateInfo::ForNewRow(material, row);
    EXPECT_TRUE(newRow->UpdatesOptimizedBOMs());
    EXPECT_TRUE(newRow->AffectsSizes());
    EXPECT_FALSE(newRow->RecomputesOptimizedBOMs());
    EXPECT_EQ(newRow->GetRows().size(), 1u);

    // The same row given twice is kept twice; the list does not drop duplicates.
    const auto pasted = SGSizeCostUpdateInfo::ForRows(material, {row, row});
    EXPECT_EQ(pasted->GetRows().size(), 2u);

    // An edit keeps a snapshot of the row before, and the edited row only when the thickness moved.
    std::shared_ptr<ISGSC> same(row->Clone());
    same->SetBin(L"x");
    const auto keep = SGSizeCostUpdateInfo::ForEdit(material, *row, same);
    EXPECT_EQ(keep->GetRows().size(), 1u);
    EXPECT_NE(keep->GetRows()[0].get(), static_cast<IOptimizableSize*>(row.get()));
    EXPECT_FALSE(keep->UpdatesOptimizedBOMs());
    std::shared_ptr<ISGSC> thicker(row->Clone());
    thicker->SetThickness(CDimension::FromInches(1));
    const auto moved = SGSizeCostUpdateInfo::ForEdit(material, *row, thicker);
    // The next line reads the second entry, so the test must stop here if it is absent.
    ASSERT_EQ(moved->GetRows().size(), 2u);
    // The snapshot comes first and the edited row second, as the very object passed in and not a
    // copy.
    EXPECT_EQ(moved->GetRows()[1].get(), static_cast<IOptimizableSize*>(thicker.get()));
    EXPECT_TRUE(moved->UpdatesOptimizedBOMs());
    // Thickness is not part of the size in this sense: the bills are updated, but sizes are not
    // reported as affected.
    EXPECT_FALSE(moved->AffectsSizes());
}
