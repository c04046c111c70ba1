/*
 * Tests sheet and board rows that charge stacks of cut layouts against the stock in hand. Adding a
 * stack books it at once, while attaching, detaching or removing one changes only the list until
 * Recalculate books it again. Quantities, money and units are read through a preference that
 * selects whole pieces or the used share, so tests set it just before reading. The last part
 * writes rows with their stacks to bytes and reads them back, whole, cut short and altered.
 */
#include "StockRowFixtures.h"

#include "foundation/CMarkup.h"
#include "foundation/PreferenceIds.h"
#include "materials/MaterialTexts.h"
#include "reports/CostPriceDTO.h"
#include "reports/DLBOMLineItem.h"
#include "reports/SGBOMLineItem.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace stock_rows;

namespace
{
constexpr int ProRate = PrefId::PickListProRateCosts;
// A marker for the case tables only; SetInventory below turns it into the unlimited state.
constexpr int Unlimited = -1;

// The cast to a reference throws if the row does not count pieces, so a wrong row type fails the
// test at once. Apart from the marker, the inventory must not be negative, or the conversion to
// unsigned would wrap to a huge count.
void SetInventory(IOptimizableSize& row, int inventory)
{
    auto& counted = dynamic_cast<IInventoryable<unsigned>&>(row);
    if (inventory == Unlimited)
        counted.SetUnlimited();
    else
        counted.SetInventory(static_cast<unsigned>(inventory));
}
}

// Stacks take the stock in hand in booking order; what is left is bought. Every sheet here
// holds one 24 x 48 part: 8 of its 32 square feet.
TEST(SGBOMLineItem, InventoryIsTakenInBookingOrder)
{
    struct Case
    {
        int inventory;
        std::vector<int> copies;
        std::vector<unsigned> piecesAfterEach;
        double toBuy;
    };
    // In the first case 3 sheets are in stock: the first stack takes 2, the second takes the last
    // 1 and leaves 1 to buy. In {4, {4, 3, 1}} the first stack uses up the stock, and the later 3
    // + 1 are all bought.
    const Case cases[] = {
        {3, {2, 2}, {2, 3}, 1}, {0, {2, 2}, {0, 0}, 4},       {Unlimited, {2, 5}, {2, 7}, 0},
        {5, {1, 1}, {1, 2}, 0}, {4, {4, 3, 1}, {4, 4, 4}, 4},
    };
    ScopedPrefs prefs;
    CMilledPart part = MakePart(1, 24, 48);
    for (const auto& c : cases)
    {
        // A new stock row and line item for each case, so that no booking carries over.
        auto row = SquareFootSheet(1.25);
        SetInventory(*row, c.inventory);
        SGBOMLineItem item(row);
        double copies = 0;
        for (size_t i = 0; i < c.copies.size(); ++i)
        {
            Sheet sheet{std::make_shared<CSheetGoodEx>(CString(L"Birch")), row};
            item.AddStack(StackOf(sheet.Spec(), {&part}, c.copies[i]));
            copies += c.copies[i];
            EXPECT_EQ(item.GetPiecesFromInventory(), c.piecesAfterEach[i]) << c.inventory << " stack " << i;
        }
        prefs.Set(ProRate, 0);
        EXPECT_DOUBLE_EQ(item.GetQuantity(), copies);
        EXPECT_DOUBLE_EQ(item.GetFromInventory(), c.piecesAfterEach.back());
        EXPECT_DOUBLE_EQ(item.GetToBuy(), c.toBuy) << c.inventory;
        prefs.Set(ProRate, 1);
        // The booked pieces stay the same and only the reading changes. A 24 x 48 part is 1152 /
        // 144 = 8 square feet, and since every sheet has the same load, all three figures grow by
        // 8.
        EXPECT_DOUBLE_EQ(item.GetQuantity(), 8 * copies);
        EXPECT_DOUBLE_EQ(item.GetFromInventory(), 8.0 * c.piecesAfterEach.back());
        EXPECT_DOUBLE_EQ(item.GetToBuy(), 8 * c.toBuy) << c.inventory;
    }
}

// The preference picks whole pieces or the used share without a recalculation; the money of
// each is hand-computed from the stock row's unit cost and a 50% markup.
TEST(StockBOMLineItem, ThePreferenceSwitchesBetweenWholePiecesAndTheUsedShare)
{
    ScopedPrefs prefs;
    // Two 24 x 48 parts a sheet (16 sq ft), 3 sheets, 1 in stock; $1.25 a square foot, $40 a sheet.
    CMilledPart panel = MakePart(1, 24, 48);
    auto sheetRow = SquareFootSheet(1.25);
    sheetRow->SetMarkup(CMarkup(L"50%"));
    sheetRow->SetInventory(1);
    SGBOMLineItem sheets(sheetRow);
    sheets.AddStack(StackOf(StockSpec(std::make_shared<CSheetGoodEx>(CString(L"Birch")), sheetRow, false),
                            {&panel, &panel}, 3));
    // A 6 x 12 part is half a board foot; 4 boards, 1 in stock; $2.50 a board foot, $10 a board.
    CMilledPart rail = MakePart(2, 6, 12);
    auto boardRow = BoardFootBoard(2.50);
    boardRow->SetMarkup(CMarkup(L"50%"));
    boardRow->SetInventory(1);
    DLBOMLineItem boards(boardRow);
    boards.AddStack(
        StackOf(StockSpec(std::make_shared<CDimLumber>(CString(L"Oak")), boardRow, true), {&rail}, 4));

    struct Expected
    {
        const StockBOMLineItem* item;
        bool proRate;
        double quantity, fromInventory, toBuy;
        double unitCost, cost, price;
        CString units;
    };
    // Three sheets at 40 cost 120, or 180 with the markup; by used share they are 3 x 16 = 48
    // square feet at 1.25, so 60 and 90. Four boards use 4 x 0.5 = 2 board feet at 2.50. Cost
    // covers the full quantity, including what comes from stock. The first case returns at the end
    // to show that switching back restores the whole-piece figures.
    const Expected cases[] = {
        {&sheets, false, 3, 1, 2, 40, 120, 180, MaterialText(TextId::UnitSheets)},
        {&sheets, true, 48, 16, 32, 1.25, 60, 90, MaterialText(TextId::UnitSquareFeet)},
        {&boards, false, 4, 1, 3, 10, 40, 60, MaterialText(TextId::UnitBoards)},
        {&boards, true, 2, 0.5, 1.5, 2.50, 5, 7.5, MaterialText(TextId::UnitBoardFeet)},
        {&sheets, false, 3, 1, 2, 40, 120, 180, MaterialText(TextId::UnitSheets)},
    };
    for (const auto& c : cases)
    {
        prefs.Set(ProRate, c.proRate ? 1 : 0);
        EXPECT_DOUBLE_EQ(c.item->GetQuantity(), c.quantity) << c.units.GetString();
        EXPECT_DOUBLE_EQ(c.item->GetFromInventory(), c.fromInventory) << c.units.GetString();
        EXPECT_DOUBLE_EQ(c.item->GetToBuy(), c.toBuy) << c.units.GetString();
        EXPECT_TRUE(c.item->GetUnitCost() == CMoney(c.unitCost)) << c.item->GetUnitCost().GetAmount();
        EXPECT_TRUE(c.item->GetCost() == CMoney(c.cost)) << c.item->GetCost().GetAmount();
        EXPECT_TRUE(c.item->GetPrice() == CMoney(c.price)) << c.item->GetPrice().GetAmount();
        EXPECT_EQ(c.item->GetUnitsText(), c.units);
        EXPECT_TRUE(c.item->GetCostPriceDTO()->Price == CMoney(c.price));
    }
    // A board is described by its nominal size, a sheet by its thickness.
    EXPECT_EQ(boards.GetSizeText(), boardRow->GetNominalSize()->GetName());
    EXPECT_EQ(sheets.GetSizeText(), CDimension::FromInches(0.75).Format());
    EXPECT_DOUBLE_EQ(sheets.GetThickness(), 0.75);
    EXPECT_DOUBLE_EQ(boards.GetPieceCount(), 4);
    // The line item gives out the stock row itself, not a copy, so an adjustment made through this
    // pointer reaches the real inventory.
    EXPECT_EQ(boards.GetAdjustableInventory().get(), static_cast<IAdjustableInventory*>(boardRow.get()));
}

// Stacks appended or taken away leave the totals alone until the row is recalculated, which
// books the list again in order against the inventory as it is then.
TEST(StockBOMLineItem, RecalculationRebooksTheListAgainstTheCurrentInventory)
{
    ScopedPrefs prefs;
    CMilledPart part = MakePart(1, 24, 48);
    auto row = SquareFootSheet(1);
    row->SetInventory(2);
    const StockSpec stock(std::make_shared<CSheetGoodEx>(CString(L"Birch")), row, false);
    SGBOMLineItem item(row);
    auto first = StackOf(stock, {&part}, 2);
    auto second = StackOf(stock, {&part}, 3);
    // The first stack takes both sheets in stock and the second gets none. The used share is (2 +
    // 3) x 8 = 40.
    item.AddStack(first);
    item.AddStack(second);
    EXPECT_EQ(item.GetPiecesFromInventory(), 2u);

    item.RemoveStack(first);
    EXPECT_EQ(item.GetStacks(), IOptimizedBOMLineItem::Stacks{second});
    EXPECT_EQ(item.GetPiecesFromInventory(), 2u) << "removing does not book";
    EXPECT_DOUBLE_EQ(item.GetProRatedQuantity(), 40);
    // Now the 3 sheets of the second stack are booked alone: 3 x 8 = 24 in use, of which the 2 in
    // stock cover 16.
    item.Recalculate();
    EXPECT_EQ(item.GetPiecesFromInventory(), 2u);
    EXPECT_DOUBLE_EQ(item.GetProRatedQuantity(), 24);
    EXPECT_DOUBLE_EQ(item.GetProRatedFromInventory(), 16);

    // The same stack may be listed twice, and each entry is booked separately.
    item.AttachStack(first);
    item.AttachStack(first);
    EXPECT_DOUBLE_EQ(item.GetProRatedQuantity(), 24) << "appending does not book";
    row->SetInventory(6);
    item.Recalculate();
    EXPECT_EQ(item.GetStacks(), (IOptimizedBOMLineItem::Stacks{second, first, first}));
    EXPECT_EQ(item.GetPiecesFromInventory(), 6u) << "3, then 2, then 1 of the last 2";
    // 3 + 2 + 2 = 7 sheets are needed and 6 are in stock.
    EXPECT_DOUBLE_EQ(item.GetToBuy(), 1);
    item.DetachStack(first);
    EXPECT_EQ(item.GetStacks(), IOptimizedBOMLineItem::Stacks{second}) << "every occurrence goes";
}

TEST(StockBOMLineItemFile, RowsWithTheirStacksRoundTrip)
{
    ScopedPrefs prefs;
    CMilledPart a = MakePart(1, 24, 48);
    CMilledPart b = MakePart(2, 6, 12);
    // Writing and reading get this same list of parts, so the stacks read back refer to these
    // parts.
    std::vector<CMilledPart*> parts{&a, &b};
    auto sheetRow = SquareFootSheet(1.25);
    sheetRow->SetInventory(3);
    auto sheet = std::make_shared<SGBOMLineItem>(sheetRow);
    const StockSpec sheetStock(std::make_shared<CSheetGoodEx>(CString(L"Birch")), sheetRow, false);
    auto shared = StackOf(sheetStock, {&a}, 2);
    sheet->AddStack(shared);
    // Two panels a sheet here against one in the stack above: 2 x 8 + 4 x 16 = 80 square feet in
    // all. Of the 3 sheets in stock, the first stack takes 2 and this one takes 1.
    sheet->AddStack(StackOf(sheetStock, {&a, &a}, 4));
    auto boardRow = BoardFootBoard(2.5);
    auto board = std::make_shared<DLBOMLineItem>(boardRow);
    board->AddStack(
        StackOf(StockSpec(std::make_shared<CDimLumber>(CString(L"Oak")), boardRow, true), {&b}, 5));

    auto write = [&](const std::shared_ptr<SGBOMLineItem>& s, const std::shared_ptr<DLBOMLineItem>& d) {
        return ::StoreWithParts(parts, [&](ArchiveWrapper& ar, const auto& mapper) {
            s->Serialize(ar, mapper);
            d->Serialize(ar, mapper);
        });
    };
    // The sheet row goes first and the board row second. Reading has to follow the same order.
    const auto bytes = write(sheet, board);
    auto sheetIn = std::make_shared<SGBOMLineItem>();
    auto boardIn = std::make_shared<DLBOMLineItem>();
    bool allUsed = false;
    // The value -1 means that the load raised no error. The test stops here otherwise, since the
    // checks below index into the stacks that were read.
    ASSERT_EQ(LoadErrorWithParts(
                  bytes, parts,
                  [&](ArchiveWrapper& ar, const auto& mapper) {
                      sheetIn->Serialize(ar, mapper);
                      boardIn->Serialize(ar, mapper);
                  },
                  &allUsed),
              -1);
    EXPECT_TRUE(allUsed);
    // Objects read take new identities, so the second writing matches in length and values.
    EXPECT_EQ(write(sheetIn, boardIn).size(), bytes.size());
    ASSERT_EQ(sheetIn->GetStacks().size(), 2u);
    EXPECT_EQ(sheetIn->GetStacks()[0]->GetCount(), 2);
    EXPECT_EQ(sheetIn->GetPiecesFromInventory(), 3u);
    EXPECT_DOUBLE_EQ(sheetIn->GetProRatedQuantity(), 80);
    EXPECT_DOUBLE_EQ(boardIn->GetProRatedQuantity(), 2.5);
    EXPECT_EQ(sheetIn->GetStacks()[0]->GetDiagram()->GetStockSpec().GetStockSize(), sheetIn->GetSizeRow())
        << "the stack and the row name one stock row, read once";
    EXPECT_EQ(boardIn->GetStockRow()->GetNominalSize()->GetPureFractionName(), CString(L"1x6"));
    // Recalculating works the share out again from the stacks. If they had come back without their
    // parts, the 80 would not be reached again.
    sheetIn->Recalculate();
    EXPECT_DOUBLE_EQ(sheetIn->GetProRatedQuantity(), 80) << "the stacks read keep their parts";

    auto load = [&](const archive_bytes::Bytes& input) {
        auto s = std::make_shared<SGBOMLineItem>();
        auto d = std::make_shared<DLBOMLineItem>();
        return LoadErrorWithParts(input, parts, [&](ArchiveWrapper& ar, const auto& mapper) {
            s->Serialize(ar, mapper);
            d->Serialize(ar, mapper);
        });
    };
    // The length of what is written before the first row. Both loops below count from it, so that
    // they damage the rows and not the fixture's own data.
    const size_t header = ::StoreWithParts(parts, [](ArchiveWrapper&, const auto&) {}).size();
    for (size_t n = header; n < bytes.size(); ++n)
        EXPECT_NE(load(archive_bytes::Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n))), -1) << n;
    for (int32_t version : {0, 2, -1})
    {
        auto bad = bytes;
        // The sheet row begins with a 32-bit schema number. Overwriting it leaves the length and
        // all later bytes as they were, so the refusal can come only from this number.
        std::memcpy(bad.data() + header, &version, sizeof version);
        EXPECT_EQ(load(bad), CArchiveException::badSchema) << version;
    }
    // A board row where the file names a sheet row is a damaged file, not a crash.
    auto swapped = ::StoreWithParts(parts, [&](ArchiveWrapper& ar, const auto& mapper) {
        sheet->Serialize(ar, mapper);
        sheet->Serialize(ar, mapper);
    });
    EXPECT_EQ(load(swapped), CArchiveException::badSchema);
}

// The factory returns the base type, so the casts check that each kind builds its own class and
// not just some row.
TEST(BOMLineItemKinds, SheetAndBoardKindsMakeTheirRows)
{
    EXPECT_TRUE(
        std::dynamic_pointer_cast<SGBOMLineItem>(CreateBOMLineItemByKind(BOMLineItemKind::SheetGood)));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<DLBOMLineItem>(CreateBOMLineItemByKind(BOMLineItemKind::DimLumber)));
}
