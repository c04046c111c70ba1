#include "grids/CLaborPartsGDM.h"

#include "grids/AmountColumn.h"
#include "materials/CLaborMaterial.h"
#include "materials/MaterialsBase.h"
#include "project/DefaultMaterials.h"

namespace
{
using Part = CLaborPart;
using Access = FieldAccess<Part>;

namespace Heading
{
constexpr int ItemId = 4403;
constexpr int LaborType = 4402;
constexpr int Description = 4399;
constexpr int Hours = 4400;
constexpr int TotalHours = 4401;
} // namespace Heading

std::shared_ptr<CLaborMaterial> FindLabor(const CString& name)
{
    if (MaterialsBase* database = GetMaterialsDatabase())
        for (const auto& labor : database->GetLaborList())
            if (labor && labor->GetName().CompareNoCase(name) == 0)
                return labor;
    return nullptr;
}

Access LaborTypeAccess()
{
    Access a;
    a.text = [](const Part& p) { return p.GetMaterialName(); };
    a.choices = [] {
        MaterialsBase* database = GetMaterialsDatabase();
        return database ? database->GetLaborChoices() : CString();
    };
    a.set = [](Part& copy, const CString& text, const Part&) {
        if (text == copy.GetMaterialName())
            return CellResultCode::Unchanged;
        CString name(text);
        name.Trim();
        // A row without a labor type (a spreadsheet's empty cell) is "Not Specified".
        if (name.IsEmpty())
        {
            if (copy.GetMaterial() == GetDefaultLaborMaterial())
                return CellResultCode::Unchanged;
            copy.SetMaterial(GetDefaultLaborMaterial());
            return CellResultCode::Changed;
        }
        const auto found = FindLabor(text);
        if (!found)
            return CellResultCode::Invalid;
        copy.SetMaterial(found);
        return CellResultCode::Changed;
    };
    return a;
}
} // namespace

CLaborPartsGDM::CLaborPartsGDM(CPKRDoc& doc, IPartsListHost* host) : Base(doc, host)
{
    using namespace PartListColumns;
    const void* owner = this;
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
    columns.push_back(Make<TypedColumn<Part>>(PartField::MaterialName, Heading::LaborType,
                                              FieldKind::DropList, LaborTypeAccess(), true, owner));
    columns.push_back(Make<DescriptionColumn<Part>>(PartField::Description, Heading::Description,
                                                    FieldKind::Text, DescriptionAccess<Part>(), true, owner));
    columns.push_back(Make<TypedColumn<Part>>(PartField::Quantity, Heading::Hours, FieldKind::Money,
                                              AmountAccess<Part>(), false, owner));
    columns.push_back(Make<TypedColumn<Part>>(PartField::TotalQuantity, Heading::TotalHours, FieldKind::Money,
                                              ExtendedAmountAccess<Part>(), false, owner));
    columns.push_back(Make<TypedColumn<Part>>(PartField::Info, PartListHeading::Info, FieldKind::Text,
                                              InfoAccess<Part>(), true, owner));
    columns.push_back(Make<NotesColumn<Part>>(PartField::Notes, PartListHeading::Notes, FieldKind::Text,
                                              NotesAccess<Part>(), true, owner));
    TakeColumns(std::move(columns));
}

CLaborPart* CLaborPartsGDM::MakeNewPart(long /*index*/)
{
    auto* part = new CLaborPart();
    part->SetAmount(1.0);
    return part;
}

void CLaborPartsGDM::OnNoteTypeChanged()
{
    static_cast<PartListColumns::PartIdColumn<Part>*>(GetColumn(ItemIdCol))->SetNoteType(GetNoteType());
}

void CLaborPartsGDM::HideComponentColumns()
{
    for (const int column : {ComponentCol, ComponentQtyCol, TotalHoursCol})
        ToggleColumn(column, true);
    PlaceColumns();
}

void CLaborPartsGDM::ShowComponentColumns(bool all)
{
    ToggleColumn(ComponentCol, false);
    if (all)
    {
        ToggleColumn(ComponentQtyCol, false);
        ToggleColumn(TotalHoursCol, false);
    }
    PlaceColumns();
}
