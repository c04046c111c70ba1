/*
 * Creates raw materials and categories, each only once a database is present and the caller's
 * check permits the change. The three typed creators share one template that names the material
 * and adds it through the command history. Creation by kind builds on them and gives a sheet good
 * its first stock row by a further command.
 */
#include "materials_edit/NewMaterials.h"

#include "commands/CmdHistory.h"
#include "foundation/ResourceText.h"
#include "materials/CMaterialSCNew.h"
#include "materials/CNMCatCommands.h"
#include "materials/DefaultStockSizes.h"
#include "materials/MilledKindTraits.h"
#include "materials/SizeCostFactories.h"

namespace
{
constexpr int TextNew = 4546;

template <class M>
std::shared_ptr<M> CreateNamedAndAdd(const MayEditMaterials& mayEdit)
{
    // The database is tested first, so without one the check is not called and shows no message.
    if (!GetMaterialsDatabase() || !MayEdit(mayEdit))
        return nullptr;
    auto material = std::make_shared<M>(GetResourceText(TextNew));
    // The name is made unique before the command adds the material.
    material->SetName(material->MakeUniqueName(material->GetName()));
    GetCmdHistory().Execute(std::make_shared<CMaterialNew<M, M>>(material));
    return material;
}
} // namespace

std::shared_ptr<CRoughLumber> CreateNewRoughLumber(const MayEditMaterials& mayEdit)
{
    return CreateNamedAndAdd<CRoughLumber>(mayEdit);
}

std::shared_ptr<CDimLumber> CreateNewDimLumber(const MayEditMaterials& mayEdit)
{
    return CreateNamedAndAdd<CDimLumber>(mayEdit);
}

std::shared_ptr<CSheetGoodEx> CreateNewSheetGood(const MayEditMaterials& mayEdit)
{
    return CreateNamedAndAdd<CSheetGoodEx>(mayEdit);
}

std::shared_ptr<CMilledMaterial> CreateNewMaterialOfKind(int kind, const MayEditMaterials& mayEdit)
{
    switch (kind)
    {
    case NewMaterialKind::RoughLumber:
        return CreateNewRoughLumber(mayEdit);
    case NewMaterialKind::DimLumber:
        return CreateNewDimLumber(mayEdit);
    case NewMaterialKind::SheetGoods:
        break;
    default:
        return nullptr;
    }
    auto sheet = CreateNewSheetGood(mayEdit);
    if (!sheet)
        return nullptr;
    auto row = CreateDefaultSGSC();
    // Both sides are changed in a local copy, which must be set back to reach the row.
    TrimmedSize size = row->GetTrimmedSize();
    size.SetSizeA(GetDefaultSheetWidth());
    size.SetSizeB(GetDefaultSheetLength());
    row->SetTrimmedSize(size);
    GetCmdHistory().Execute(std::make_shared<CMaterialSCNew<CSheetGoodEx, ISGSC>>(sheet, row));
    return sheet;
}

std::shared_ptr<NMCategory> CreateNewCategoryChecked(const MayEditMaterials& mayEdit)
{
    if (!GetMaterialsDatabase() || !MayEdit(mayEdit))
        return nullptr;
    return CreateNewCategory();
}
