/*
 * Assembles the grid that lists banding materials: columns with their cell formatters, the context
 * menu and the clipboard format. BuildBandingGrid creates the menu manager, the row collection and
 * the grid, then passes the grid to ConfigureBandingGrid. That step must follow the creation,
 * because the menu items need a grid already owned by a shared pointer.
 */
#include "materials_window/BandingGrid.h"

#include "grids/NotesColInfo.h"
#include "materials/IBandingMaterial.h"
#include "materials/MaterialsBase.h"
#include "materials_window/MarkupCellFormatter.h"
#include "platform/ui/CClipboard.h"

namespace
{
namespace Heading
{
constexpr int Name = 4496;
constexpr int Code = 4495;
constexpr int Units = 4502;
constexpr int UnitCost = 4501;
constexpr int ThicknessDecrement = 4498;
constexpr int Overhang = 4497;
constexpr int Height = 64;
constexpr int Thickness = 162;
constexpr int Vendor = 4456;
constexpr int Bin = 4453;
constexpr int Markup = 5129;
constexpr int Tax1 = 4454;
constexpr int Tax2 = 4455;
constexpr int Roll = 135;
} // namespace Heading

// Gives an empty list when there is no database, so the drop list can be filled at any time.
// VendorChoices follows the same rule.
CString LinealUnitChoices()
{
    MaterialsBase* database = GetMaterialsDatabase();
    return database ? database->GetLinealUnitChoices() : CString();
}

CString VendorChoices()
{
    MaterialsBase* database = GetMaterialsDatabase();
    return database ? database->GetVendorChoices() : CString();
}

void AddBandingColumns(SimpleGDMsp& grid)
{
    using F = IBandingMaterial::Field;
    // One formatter object serves several columns: length four of them, flag three, left two. A
    // setting changed on one of these objects changes all the columns that use it.
    const auto left = std::make_shared<TextCellFormatter>(CellLooks::TextAlignment);
    const auto markup = std::make_shared<MarkupCellFormatter>();
    const auto name = std::make_shared<TextCellWithNotesFormatter>(IGridSource::NotesField);
    const auto money = std::make_shared<MoneyCellFormatter>();
    const auto length = std::make_shared<DimensionCellFormatter>();
    const auto flag = std::make_shared<BoolCellFormatter>();
    // Both lists are asked of the database on every fill: a vendor added later is offered, and a
    // grid built before the database has read its lists still offers the units.
    const auto units = std::make_shared<DropListCellFormatter>(LinealUnitChoices, CString());
    // The function itself is passed, not its result, which is what lets the list be asked for
    // anew.
    const auto vendors = std::make_shared<DropListCellFormatter>(VendorChoices, CString());

    auto add = [&grid](int heading, int field, std::shared_ptr<ICellFormatter> formatter) {
        grid.AddColumn(std::make_shared<SimpleColInfo>(heading, field, std::move(formatter)));
    };
    // The order of these calls gives the columns their indexes and must stay that of
    // BandingGridColumn::Index, from Name at 0 to Notes at 14. A column added in one place has to
    // be added in the other.
    add(Heading::Name, F::NameField, name);
    add(Heading::Code, F::CodeField, left);
    add(Heading::Units, F::UnitOfSaleField, units);
    add(Heading::UnitCost, F::UnitCostField, money);
    add(Heading::ThicknessDecrement, F::ThicknessDecrementField, length);
    add(Heading::Overhang, F::OverhangField, length);
    add(Heading::Height, F::HeightField, length);
    add(Heading::Thickness, F::ThicknessField, length);
    add(Heading::Vendor, F::VendorField, vendors);
    add(Heading::Bin, F::BinField, left);
    add(Heading::Markup, F::MarkupField, markup);
    add(Heading::Tax1, F::Taxable1Field, flag);
    add(Heading::Tax2, F::Taxable2Field, flag);
    add(Heading::Roll, F::RollStockField, flag);
    grid.AddColumn(std::make_shared<NotesColInfo>(IGridSource::NotesField));
}

void AddBandingMenuItems(SimpleGDMsp& grid)
{
    GridContextMenuMgr& menu = *grid.GetMenuMgr();
    // Weak, because the grid holds the menu and the menu holds its items; a shared pointer back to
    // the grid would close a cycle and keep it from being freed. shared_from_this also requires
    // that a shared_ptr already owns the grid.
    const std::weak_ptr<SimpleGDMsp> self = grid.shared_from_this();
    menu.AddItem(std::make_shared<EditNoteContextMenuItem>(self));
    menu.AddItem(std::make_shared<DeleteNoteContextMenuItem>(self));
    menu.AddItem(std::make_shared<ContextMenuItemSeparator>(self));
    menu.AddItem(std::make_shared<DeleteContextMenuItem>(self));
    menu.AddItem(std::make_shared<CutContextMenuItem>(self));
    menu.AddItem(std::make_shared<CopyContextMenuItem>(self));
    menu.AddItem(std::make_shared<PasteContextMenuItem>(self));
}

void ConfigureBandingGrid(SimpleGDMsp& grid)
{
    // Comes first, since the loop below walks the columns added here.
    AddBandingColumns(grid);
    grid.SetClipboardFormatName(BandingGridSetting::ClipboardFormatName);
    const auto& columns = grid.GetColumns();
    // Position and order are the column's own index, not a count of the visible ones. An
    // always-hidden column is passed over and its number stays unused, so the columns after it do
    // not move up.
    for (size_t i = 0; i < columns.size(); ++i)
        if (!columns[i]->IsAlwaysHidden())
        {
            columns[i]->SetHiddenFlag(false);
            columns[i]->SetPosition(static_cast<int>(i));
            columns[i]->SetOrder(static_cast<int>(i));
        }
    grid.SetReapplyPositions(true);
    AddBandingMenuItems(grid);
    grid.SetHeadingMenu(false);
    // Reads back the name set above, so that call must come earlier. Windows returns the same
    // format id for the same name in every process of the session, so a copy from one running
    // instance can be recognised in another.
    grid.SetClipboardFormat(RegisterClipboardFormat(grid.GetClipboardFormatName()));
}
} // namespace

std::shared_ptr<SimpleGDMsp> BuildBandingGrid(GridHost* host, GridSourceCollectionAdaptor::PinnedQuery pinned)
{
    auto menu = std::make_shared<GridContextMenuMgr>(BandingGridSetting::FirstMenuCommand);
    auto collection = std::make_shared<GridSourceCollectionAdaptor>(std::move(pinned));
    auto grid = std::make_shared<SimpleGDMsp>(host, collection, menu, BandingGridSetting::GridHintIndex);
    ConfigureBandingGrid(*grid);
    return grid;
}
