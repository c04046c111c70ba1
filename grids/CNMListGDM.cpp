/*
 * Builds the list of other items, in which a category narrows the items a row offers. The chosen
 * category is not stored in the part: the edit context holds it for the row being edited, from the
 * start of the edit until the copy is released or discarded. CategoryShown reads it from there for
 * that row and from the material for other rows, and ItemChoices filters by the result. An item
 * entered in a cell must exist in the database, while a pasted one may be made.
 */
#include "grids/CNMListGDM.h"

#include "foundation/StringUtilities.h"
#include "grids/AmountColumn.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/FindByName.h"
#include "materials/MaterialType.h"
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

// The Category list's first choice: a filter that offers every item, never a category of its own.
CString ShowAllItemsText()
{
    // The same text is the choice on show and the value ItemChoices compares with, so both have to
    // come from here.
    return GetResourceText(kShowAllItemsText);
}

// The database's other item of that name (case aside, the first one), or none.
std::shared_ptr<CNonMilledMaterial> FindNonMilledMaterialByName(const CString& name)
{
    MaterialsBase* database = GetMaterialsDatabase();
    return database ? FindByName(database->GetNonMilledList(), name) : nullptr;
}

// The Category list's choices: the filter, then every category of the database.
CString OtherItemsCategoryChoices()
{
    std::vector<CString> names;
    if (MaterialsBase* database = GetMaterialsDatabase())
        for (const auto& category : database->GetCategoryList())
            if (category)
                names.push_back(category->GetName());
    // The filter is put in front after sorting, so it stays first whatever the categories are
    // called. Categories Glue and Bolts give three lines: the filter, Bolts, Glue.
    return ShowAllItemsText() + L"\n" + JoinSortedLines(names);
}

constexpr int kEachText = 4569;

// A pasted or imported item: a name the database lacks makes that item, counted in Each.
bool ItemFromField(Part& row, const CParseField& field, unsigned flags, PendingAdditions& additions)
{
    const auto item = MaterialNamedInField<CNonMilledMaterial>(
        field, flags, MaterialType::OtherItem, GetDefaultNonMilledMaterial(), FindNonMilledMaterialByName,
        [](const CString& name) {
            // A new item is known by its name alone, so its units have to be filled in here.
            auto made = std::make_shared<CNonMilledMaterial>(name);
            made->SetUnits(GetResourceText(kEachText));
            return made;
        },
        additions);
    // Without an item the field is refused and the row keeps its material.
    if (!item)
        return false;
    row.SetMaterial(item);
    return true;
}

CString CategoryOf(const Part& part)
{
    // A part without a material and a material without a category both give an empty text, which
    // ItemChoices takes as no filter.
    const auto material = part.GetMaterial();
    const auto& category = material ? material->GetCategory() : nullptr;
    return category ? category->GetName() : CString();
}

// The category only filters the items offered: a paste neither needs nor sets it. What it shows
// and takes depends on the row the list is editing, so the list gives its accessors.
class CColInfoCategory : public PartListColumns::NamedColumn<CColInfoCategory, Part>
{
public:
    CColInfoCategory(Access access, const void* owner)
        : NamedColumn(Field::Category, Heading::Category, FieldKind::DropList, std::move(access), true, owner)
    {
    }
    // Reports the field as taken although nothing is stored, so a category does not make the
    // pasted row fail.
    bool SetFromField(const Row&, const CParseField&, unsigned) override { return true; }
};

// The item: a material of the database, offered from the category chosen.
class CColInfoItem : public PartListColumns::NamedColumn<CColInfoItem, Part>
{
public:
    CColInfoItem(Access access, const void* owner)
        : NamedColumn(PartField::MaterialName, Heading::Item, FieldKind::DropList, std::move(access), true,
                      owner)
    {
    }
};

// What the item's material is counted in.
class CColInfoUnits : public PartListColumns::NamedColumn<CColInfoUnits, Part>
{
public:
    explicit CColInfoUnits(const void* owner)
        : NamedColumn(Field::Units, Heading::Units, FieldKind::Text, MakeAccess(), true, owner)
    {
    }

private:
    static Access MakeAccess()
    {
        // Has no setter, because the units belong to the material and not to the part. They follow
        // when another item is picked.
        Access a;
        a.text = [](const Part& p) {
            const auto material = p.GetMaterial();
            return material ? material->GetUnits() : CString();
        };
        return a;
    }
};

// Where the item's material is kept.
class CColInfoNMBin : public PartListColumns::NamedColumn<CColInfoNMBin, Part>
{
public:
    explicit CColInfoNMBin(const void* owner)
        : NamedColumn(Field::Bin, Heading::Bin, FieldKind::Text, MakeAccess(), true, owner)
    {
    }

private:
    static Access MakeAccess()
    {
        // Read from the material like the units, with no setter; a part without a material shows
        // an empty cell.
        Access a;
        a.text = [](const Part& p) {
            const auto material = p.GetMaterial();
            return material ? material->GetBin() : CString();
        };
        return a;
    }
};
} // namespace

CNMListGDM::CNMListGDM(CPKRDoc& doc, IPartsListHost* host) : Base(doc, host)
{
    using namespace PartListColumns;
    const void* owner = this;
    // Fills the text that the Category column reads each time it offers its choices, so a later
    // refresh needs no new columns.
    RefreshCategoryChoices();
    std::vector<std::unique_ptr<Column>> columns;
    columns.push_back(std::make_unique<CColInfoPartID<Part>>(Heading::ItemId, owner));
    columns.push_back(std::make_unique<CColInfoComponent<Part>>(owner));
    columns.push_back(std::make_unique<CColInfoComponentQty<Part>>(owner));
    columns.push_back(
        std::make_unique<CColInfoSubAssy<Part>>(SubAssemblyChoices(), SubAssemblies(), Additions(), owner));
    {
        Access a;
        // This and the other accessors that capture the list call back into it, so the columns
        // must not outlive it.
        a.text = [this](const Part& p) { return CategoryShown(p); };
        a.choices = [this] { return m_categoryChoices; };
        a.set = [this](Part& copy, const CString& text, const Part&) {
            // Compared with the category chosen in this edit, not with the material's. An empty
            // text is ignored, so the category cannot be blanked.
            if (text.IsEmpty() || text == m_editContext.category)
                return CellResultCode::Unchanged;
            // A new category clears the item; the user picks one of that category next.
            m_editContext.category = text;
            // Whatever category the default material has, the row goes on showing the chosen one,
            // since CategoryShown takes it from the edit context. Choosing "Hinges" thus leaves
            // the default item in the row and offers the hinges next.
            copy.SetMaterial(GetDefaultNonMilledMaterial());
            return CellResultCode::Changed;
        };
        columns.push_back(std::make_unique<CColInfoCategory>(std::move(a), owner));
    }
    {
        Access a;
        a.text = [](const Part& p) { return p.GetMaterialName(); };
        a.fromField = [this](Part& row, const CParseField& field, unsigned flags) {
            return ItemFromField(row, field, flags, *Additions());
        };
        // Picking an item leaves the chosen category alone. If the filter for all items was
        // chosen, the row shows that text until the edit context is cleared, and then the item's
        // own category.
        a.set = [](Part& copy, const CString& text, const Part&) {
            if (text == copy.GetMaterialName())
                return CellResultCode::Unchanged;
            CString name(text);
            name.Trim();
            if (name.IsEmpty())
            {
                // An empty cell means the default material, so the part is never left with a null
                // one.
                copy.SetMaterial(GetDefaultNonMilledMaterial());
                return CellResultCode::Changed;
            }
            // An item the database does not have names no material: refused, never a null item.
            const auto found = FindNonMilledMaterialByName(name);
            if (!found)
                return CellResultCode::Invalid;
            copy.SetMaterial(found);
            return CellResultCode::Changed;
        };
        auto column = std::make_unique<CColInfoItem>(std::move(a), owner);
        // The choices depend on the row's category, and the plain choices accessor is not given a
        // row.
        column->SetChoicesOfRow([this](const Part& p) { return ItemChoices(p); });
        columns.push_back(std::move(column));
    }
    columns.push_back(std::make_unique<CColInfoPartDescription<Part>>(Heading::Description, owner));
    columns.push_back(std::make_unique<CColInfoDoubleQty<Part>>(Heading::Quantity, owner));
    columns.push_back(std::make_unique<CColInfoExtQty<Part>>(Heading::TotalQty, owner));
    columns.push_back(std::make_unique<CColInfoUnits>(owner));
    columns.push_back(std::make_unique<CColInfoNMBin>(owner));
    columns.push_back(std::make_unique<CColInfoPartUserInfo<Part>>(owner));
    columns.push_back(std::make_unique<CColInfoSpecialNotes<Part>>(owner));
    TakeColumns(std::move(columns));
}

// The caller takes over the new part, which starts with an amount of 1.
CNonMilledPart* CNMListGDM::MakeNewPart(long /*index*/)
{
    auto* part = new CNonMilledPart();
    part->SetAmount(1.0);
    return part;
}

// Notes which part is being edited and starts from its material's category. Null clears both
// values.
void OtherItemsEditContext::Remember(const CNonMilledPart* edited)
{
    item = edited;
    category = edited ? CategoryOf(*edited) : CString();
}

void CNMListGDM::OnRowEditBegun()
{
    // Runs after the copy is made, which matters: making it first discards the previous copy, and
    // that clears the context.
    m_editContext.Remember(GetEditCopy());
}

void CNMListGDM::ReleaseEditCopy()
{
    // Once released, the copy is no longer the row being edited, so it has to show its material's
    // category again.
    m_editContext.Remember(nullptr);
    Base::ReleaseEditCopy();
}

void CNMListGDM::DiscardEditCopy()
{
    // Cleared before the copy goes. A later part could be allocated at the same address and would
    // then be taken for the edited one, with its old category.
    m_editContext.Remember(nullptr);
    Base::DiscardEditCopy();
}

// The choices are a stored text, so this has to be called again after the database's categories
// change. Without a grid the text is still renewed.
void CNMListGDM::RefreshCategoryChoices()
{
    m_categoryChoices = OtherItemsCategoryChoices();
    if (IGridControl* grid = GetGridControl())
        grid->RedrawGrid();
}

// Compares addresses, not contents: the edit copy shows the chosen category, while the stored row
// it was copied from still shows its own.
CString CNMListGDM::CategoryShown(const CNonMilledPart& part) const
{
    return &part == m_editContext.item ? m_editContext.category : CategoryOf(part);
}

CString CNMListGDM::ItemChoices(const CNonMilledPart& part) const
{
    const CString category = CategoryShown(part);
    // Either an empty category or the filter's text offers all items.
    const bool all = category.IsEmpty() || category == ShowAllItemsText();
    std::vector<CString> names;
    if (MaterialsBase* database = GetMaterialsDatabase())
        for (const auto& item : database->GetNonMilledList())
        {
            // Deleted items can still be in the database's list but are not offered.
            if (!item || item->IsDeleted())
                continue;
            const auto& itemCategory = item->GetCategory();
            // An item without a category appears only when all are offered, since no category
            // chosen by name can match it.
            if (all || (itemCategory && itemCategory->GetName() == category))
                names.push_back(item->GetName());
        }
    return JoinSortedLines(names);
}
