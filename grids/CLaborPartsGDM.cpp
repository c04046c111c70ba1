/*
 * Builds the columns of the labor list and makes its new rows. The labor type is the one column
 * defined here, and it takes values by two paths. Text entered in a cell has to name a labor
 * material of the database, while a pasted or imported field may make a new one, for which the
 * pending additions are passed along. Both paths end by setting the material on the row they were
 * given.
 */
#include "grids/CLaborPartsGDM.h"

#include "grids/AmountColumn.h"
#include "materials/CLaborMaterial.h"
#include "materials/MaterialType.h"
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

// The database's labor material of that name (case aside, the first one), or none.
std::shared_ptr<CLaborMaterial> FindLaborMaterialByName(const CString& name)
{
    // Without a database the answer is none, the same as for an unknown name, so callers need a
    // single test.
    if (MaterialsBase* database = GetMaterialsDatabase())
        for (const auto& labor : database->GetLaborList())
            if (labor && labor->GetName().CompareNoCase(name) == 0)
                return labor;
    return nullptr;
}

// A pasted or imported labor type: a name the database lacks makes that labor type.
bool LaborTypeFromField(Part& row, const CParseField& field, unsigned flags, PendingAdditions& additions)
{
    const auto labor = MaterialNamedInField<CLaborMaterial>(
        field, flags, MaterialType::Labor, GetDefaultLaborMaterial(), FindLaborMaterialByName,
        [](const CString& name) { return std::make_shared<CLaborMaterial>(name); }, additions);
    // A refused field leaves the row's material as it was.
    if (!labor)
        return false;
    row.SetMaterial(labor);
    return true;
}

// The labor type: a drop list of the database's labor materials.
class CColInfoPartLaborType : public PartListColumns::NamedColumn<CColInfoPartLaborType, Part>
{
public:
    // The pointer is kept in the column's paste accessor and used there without a null test, so
    // the additions must exist for as long as the column does.
    CColInfoPartLaborType(PendingAdditions* additions, const void* owner)
        : NamedColumn(PartField::MaterialName, Heading::LaborType, FieldKind::DropList, MakeAccess(additions),
                      true, owner)
    {
    }

private:
    static Access MakeAccess(PendingAdditions* additions)
    {
        Access a;
        a.text = [](const Part& p) { return p.GetMaterialName(); };
        // Asked of the database at each call, so the list follows its labor materials; without a
        // database it is empty.
        a.choices = [] {
            MaterialsBase* database = GetMaterialsDatabase();
            return database ? database->GetLaborChoices() : CString();
        };
        // The code returned tells SetCellText whether the row counts as changed. The first test
        // minds case and the search does not: "welding" over "Welding" finds the same material and
        // still returns Changed.
        a.set = [](Part& copy, const CString& text, const Part&) {
            if (text == copy.GetMaterialName())
                return CellResultCode::Unchanged;
            CString name(text);
            name.Trim();
            // A row without a labor type (a spreadsheet's empty cell) is "Not Specified".
            if (name.IsEmpty())
            {
                // Clearing a cell that is already unspecified must not mark the row as changed.
                if (copy.GetMaterial() == GetDefaultLaborMaterial())
                    return CellResultCode::Unchanged;
                copy.SetMaterial(GetDefaultLaborMaterial());
                return CellResultCode::Changed;
            }
            const auto found = FindLaborMaterialByName(text);
            if (!found)
                return CellResultCode::Invalid;
            // Reached with a material in hand, so a name that is not found never clears the one
            // the row has.
            copy.SetMaterial(found);
            return CellResultCode::Changed;
        };
        a.fromField = [additions](Part& row, const CParseField& field, unsigned flags) {
            return LaborTypeFromField(row, field, flags, *additions);
        };
        return a;
    }
};
} // namespace

CLaborPartsGDM::CLaborPartsGDM(CPKRDoc& doc, IPartsListHost* host) : Base(doc, host)
{
    using namespace PartListColumns;
    const void* owner = this;
    // The order of these calls has to match ColumnIndex in the header, whose values serve as
    // column indexes. The labor type is the fifth call and so has index 4, which is LaborTypeCol.
    // A new column needs its place in both.
    std::vector<std::unique_ptr<Column>> columns;
    columns.push_back(std::make_unique<CColInfoPartID<Part>>(Heading::ItemId, owner));
    columns.push_back(std::make_unique<CColInfoComponent<Part>>(owner));
    columns.push_back(std::make_unique<CColInfoComponentQty<Part>>(owner));
    columns.push_back(
        std::make_unique<CColInfoSubAssy<Part>>(SubAssemblyChoices(), SubAssemblies(), Additions(), owner));
    columns.push_back(std::make_unique<CColInfoPartLaborType>(Additions(), owner));
    columns.push_back(std::make_unique<CColInfoPartDescription<Part>>(Heading::Description, owner));
    columns.push_back(std::make_unique<CColInfoDoubleQty<Part>>(Heading::Hours, owner));
    columns.push_back(std::make_unique<CColInfoExtQty<Part>>(Heading::TotalHours, owner));
    columns.push_back(std::make_unique<CColInfoPartUserInfo<Part>>(owner));
    columns.push_back(std::make_unique<CColInfoSpecialNotes<Part>>(owner));
    // Hands over the finished set; the local vector is not to be used after this.
    TakeColumns(std::move(columns));
}

// The part is allocated with new and the caller takes it over. It starts with an amount of 1, and
// the index plays no part.
CLaborPart* CLaborPartsGDM::MakeNewPart(long /*index*/)
{
    auto* part = new CLaborPart();
    part->SetAmount(1.0);
    return part;
}
