#include "grids/CNMListGDM.h"

#include "foundation/StringUtilities.h"
#include "grids/AmountColumn.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/MaterialsBase.h"
#include "materials/NMCategory.h"
#include "project/DefaultMaterials.h"

namespace
{
using Part = CNonMilledPart;
using Access = FieldAccess<Part>;

namespace Heading
{
constexpr int ItemId = 4557;
constexpr int Category = 4554;
constexpr int Item = 4556;
constexpr int Description = 4555;
constexpr int Quantity = 4558;
constexpr int TotalQty = 4560;
constexpr int Units = 4561;
constexpr int Bin = 4453;
} // namespace Heading

namespace Field
{
constexpr int Category = 36;
constexpr int Units = 37;
constexpr int Bin = 38;
} // namespace Field

constexpr int kShowAllItemsText = 4559;

CString CategoryOf(const Part& part)
{
    const auto material = part.GetMaterial();
    const auto& category = material ? material->GetCategory() : nullptr;
    return category ? category->GetName() : CString();
}

// The category only filters the items offered: a paste neither needs nor sets it.
class CategoryColumn : public PartListColumns::TypedColumn<Part>
{
public:
    using Base = PartListColumns::TypedColumn<Part>::Base;
    using Row = PartListColumns::TypedColumn<Part>::Row;
    using FieldColumn<Part, GDMStorageRawPtr<Part>>::FieldColumn;
    bool SetFromField(const Row&, const CParseField&, unsigned) override { return true; }
    std::unique_ptr<Base> Clone() const override { return std::make_unique<CategoryColumn>(*this); }
};
} // namespace

CNMListGDM::CNMListGDM(CPKRDoc& doc, IPartsListHost* host) : Base(doc, host)
{
    using namespace PartListColumns;
    const void* owner = this;
    RefreshCategoryChoices();
    std::vector<std::unique_ptr<Column>> columns;
    columns.push_back(Make<PartIdColumn<Part>>(PartField::PartId, Heading::ItemId, FieldKind::Text,
                                               PartIdAccess<Part>(), true, owner));
    columns.push_back(Make<TypedColumn<Part>>(PartField::Component, PartListHeading::Component,
                                              FieldKind::Text, ComponentAccess<Part>(), true, owner));
    columns.push_back(Make<TypedColumn<Part>>(PartField::ComponentQty, PartListHeading::ComponentQty,
                                              FieldKind::Count, ComponentQtyAccess<Part>(), false, owner));
    columns.push_back(
        Make<TypedColumn<Part>>(PartField::SubAssembly, PartListHeading::SubAssembly, FieldKind::DropList,
                                SubAssemblyAccess<Part>(SubAssemblyChoices(), SubAssemblies()), true, owner));
    {
        Access a;
        a.text = [this](const Part& p) { return CategoryShown(p); };
        a.choices = [this] { return m_categoryChoices; };
        a.set = [this](Part& copy, const CString& text, const Part&) {
            if (text.IsEmpty() || text == m_editedCategory)
                return CellResultCode::Unchanged;
            // A new category clears the item; the user picks one of that category next.
            m_editedCategory = text;
            copy.SetMaterial(GetDefaultNonMilledMaterial());
            return CellResultCode::Changed;
        };
        columns.push_back(
            Make<CategoryColumn>(Field::Category, Heading::Category, FieldKind::DropList, a, true, owner));
    }
    {
        Access a;
        a.text = [](const Part& p) { return p.GetMaterialName(); };
        a.set = [](Part& copy, const CString& text, const Part&) {
            if (text == copy.GetMaterialName())
                return CellResultCode::Unchanged;
            CString name(text);
            name.Trim();
            if (name.IsEmpty())
            {
                copy.SetMaterial(GetDefaultNonMilledMaterial());
                return CellResultCode::Changed;
            }
            MaterialsBase* database = GetMaterialsDatabase();
            if (database)
                for (const auto& item : database->GetNonMilledList())
                    if (item && item->GetName().CompareNoCase(name) == 0)
                    {
                        copy.SetMaterial(item);
                        return CellResultCode::Changed;
                    }
            // An item the database does not have names no material: refused, never a null item.
            return CellResultCode::Invalid;
        };
        auto column = std::make_unique<TypedColumn<Part>>(PartField::MaterialName, Heading::Item,
                                                          FieldKind::DropList, a, owner);
        column->SetTextColumn(true);
        column->SetChoicesOfRow([this](const Part& p) { return ItemChoices(p); });
        columns.push_back(std::move(column));
    }
    columns.push_back(Make<DescriptionColumn<Part>>(PartField::Description, Heading::Description,
                                                    FieldKind::Text, DescriptionAccess<Part>(), true, owner));
    columns.push_back(Make<TypedColumn<Part>>(PartField::Quantity, Heading::Quantity, FieldKind::Money,
                                              AmountAccess<Part>(), false, owner));
    columns.push_back(Make<TypedColumn<Part>>(PartField::TotalQuantity, Heading::TotalQty, FieldKind::Money,
                                              ExtendedAmountAccess<Part>(), false, owner));
    {
        Access a;
        a.text = [](const Part& p) {
            const auto material = p.GetMaterial();
            return material ? material->GetUnits() : CString();
        };
        columns.push_back(
            Make<TypedColumn<Part>>(Field::Units, Heading::Units, FieldKind::Text, a, true, owner));
    }
    {
        Access a;
        a.text = [](const Part& p) {
            const auto material = p.GetMaterial();
            return material ? material->GetBin() : CString();
        };
        columns.push_back(Make<TypedColumn<Part>>(Field::Bin, Heading::Bin, FieldKind::Text, a, true, owner));
    }
    columns.push_back(Make<TypedColumn<Part>>(PartField::Info, PartListHeading::Info, FieldKind::Text,
                                              InfoAccess<Part>(), true, owner));
    columns.push_back(Make<NotesColumn<Part>>(PartField::Notes, PartListHeading::Notes, FieldKind::Text,
                                              NotesAccess<Part>(), true, owner));
    TakeColumns(std::move(columns));
}

CNonMilledPart* CNMListGDM::MakeNewPart(long /*index*/)
{
    auto* part = new CNonMilledPart();
    part->SetAmount(1.0);
    return part;
}

void CNMListGDM::OnNoteTypeChanged()
{
    static_cast<PartListColumns::PartIdColumn<Part>*>(GetColumn(ItemIdCol))->SetNoteType(GetNoteType());
}

void CNMListGDM::OnRowEditBegun()
{
    m_editedItem = GetEditCopy();
    m_editedCategory = m_editedItem ? CategoryOf(*m_editedItem) : CString();
}

void CNMListGDM::ReleaseEditCopy()
{
    m_editedItem = nullptr;
    Base::ReleaseEditCopy();
}

void CNMListGDM::DiscardEditCopy()
{
    m_editedItem = nullptr;
    Base::DiscardEditCopy();
}

void CNMListGDM::RefreshCategoryChoices()
{
    std::vector<CString> names;
    if (MaterialsBase* database = GetMaterialsDatabase())
        for (const auto& category : database->GetCategoryList())
            if (category)
                names.push_back(category->GetName());
    m_categoryChoices = GetResourceText(kShowAllItemsText) + L"\n" + JoinSortedLines(names);
    if (IGridControl* grid = GetGridControl())
        grid->RedrawGrid();
}

CString CNMListGDM::CategoryShown(const CNonMilledPart& part) const
{
    return &part == m_editedItem ? m_editedCategory : CategoryOf(part);
}

CString CNMListGDM::ItemChoices(const CNonMilledPart& part) const
{
    const CString category = CategoryShown(part);
    const bool all = category.IsEmpty() || category == GetResourceText(kShowAllItemsText);
    std::vector<CString> names;
    if (MaterialsBase* database = GetMaterialsDatabase())
        for (const auto& item : database->GetNonMilledList())
        {
            if (!item || item->IsDeleted())
                continue;
            const auto& itemCategory = item->GetCategory();
            if (all || (itemCategory && itemCategory->GetName() == category))
                names.push_back(item->GetName());
        }
    return JoinSortedLines(names);
}

void CNMListGDM::HideComponentColumns()
{
    for (const int column : {ComponentCol, ComponentQtyCol, TotalQtyCol})
        ToggleColumn(column, true);
    PlaceColumns();
}

void CNMListGDM::ShowComponentColumns(bool all)
{
    ToggleColumn(ComponentCol, false);
    if (all)
    {
        ToggleColumn(ComponentQtyCol, false);
        ToggleColumn(TotalQtyCol, false);
    }
    PlaceColumns();
}

void CNMListGDM::SortByComponentAndItemId()
{
    int columns[] = {ComponentCol, ItemIdCol};
    SortBy(columns, 2, UG_SORT_ASCENDING);
}
