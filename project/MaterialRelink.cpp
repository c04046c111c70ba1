#include "project/MaterialRelink.h"

#include "materials/BandingCommands.h"
#include "materials/CLaborMaterial.h"
#include "materials/CMilledMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/MaterialsBase.h"
#include "project/DefaultMaterials.h"
#include "project/commands/CmdHistory.h"

namespace
{
// An empty name or the name of the defaults stands for the default material.
bool NamesDefault(const CString& name)
{
    CString trimmed = name;
    trimmed.Trim();
    return trimmed.IsEmpty() || trimmed == NotSpecifiedFileName;
}

template <class M>
void AddThroughCommand(const std::shared_ptr<M>& material)
{
    if (auto command = material->CreateNewCommand(material))
        GetCmdHistory().Execute(command);
}
} // namespace

std::shared_ptr<CMilledMaterial> RelinkMilledMaterial(const std::shared_ptr<CMilledMaterial>& material)
{
    if (!material || material->IsDefaultPrototype())
        return material ? material : GetDefaultMilledMaterial();
    if (NamesDefault(material->GetName()))
        return GetDefaultMilledMaterialOfKind(material->GetTypeCode());
    if (auto found = material->FindInDatabaseByName())
        return found;
    if (GetMaterialsDatabase())
        AddThroughCommand(material);
    return material;
}

std::shared_ptr<CMilledMaterial> RelinkPinnedMilledMaterial(const std::shared_ptr<CMilledMaterial>& material,
                                                            bool pinned)
{
    if (pinned && material && !material->IsDefaultPrototype())
        if (auto found = material->FindInDatabaseByPinId())
            return found;
    return RelinkMilledMaterial(material);
}

std::shared_ptr<CNonMilledMaterial>
RelinkNonMilledMaterial(const std::shared_ptr<CNonMilledMaterial>& material)
{
    if (!material || material->IsDefaultPrototype())
        return material ? material : GetDefaultNonMilledMaterial();
    if (NamesDefault(material->GetName()))
        return GetDefaultNonMilledMaterial();
    if (auto found = material->FindInDatabase())
        return found;
    if (GetMaterialsDatabase())
        AddThroughCommand(material);
    return material;
}

std::shared_ptr<CLaborMaterial> RelinkLaborMaterial(const std::shared_ptr<CLaborMaterial>& material)
{
    if (!material || material->IsDefaultPrototype())
        return material ? material : GetDefaultLaborMaterial();
    if (NamesDefault(material->GetName()))
        return GetDefaultLaborMaterial();
    if (auto found = material->FindInDatabase())
        return found;
    if (GetMaterialsDatabase())
        AddThroughCommand(material);
    return material;
}

std::shared_ptr<IBandingMaterial>
FindOrCreateBandingMaterial(const std::shared_ptr<IBandingMaterial>& banding, bool throughCommand)
{
    MaterialsBase* database = GetMaterialsDatabase();
    if (!banding || !database || banding->IsDefaultPrototype())
        return banding;
    if (NamesDefault(banding->GetName()))
        return GetDefaultBanding();
    if (auto found = database->FindBandingByName(banding->GetName()))
        return found;
    if (throughCommand)
        GetCmdHistory().Execute(
            std::make_shared<CMaterialNew<IBandingMaterial, BandingMaterialFactory>>(banding));
    else
        database->AddBanding(banding);
    return banding;
}
