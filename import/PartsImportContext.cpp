/*
 * Resolves the names in import lines to objects, first among what the project and database hold,
 * then among those planned by earlier lines. A name found in neither gets a new object, which is
 * kept in a map and given to later lines with the same name. Because they share that one object,
 * IsPlanned can tell a planned one by comparing pointers. Nothing here adds to the project or the
 * database.
 */
#include "import/PartsImportContext.h"

#include "document/CPKRDoc.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/MaterialsBase.h"

namespace
{
// Labor shares m_newMaterials with the other kinds, so this prefix must differ from the
// MaterialType codes used there.
constexpr int LaborKey = 100;

template <class List>
auto FindNamed(List& list, const CString& name) -> typename List::value_type
{
    // Deleted items are passed over, so a name that only a deleted item bears is planned anew
    // unless strict is set.
    for (const auto& item : list)
        if (item && !item->IsDeleted() && item->GetName().CompareNoCase(name) == 0)
            return item;
    return nullptr;
}
} // namespace

CString PartsImportContext::Key(int kind, const CString& name)
{
    // Kind 100 and the name Sanding give 100:sanding, so names match without regard to case and
    // equal names of two kinds stay apart. The copy is needed because MakeLower changes its string
    // in place.
    CString key;
    key.Format(L"%d:", kind);
    CString lower = name;
    return key + lower.MakeLower();
}

std::shared_ptr<CSubAssembly> PartsImportContext::FindOrPlanSubAssembly(const CString& name)
{
    for (const auto& subAssembly : m_doc.GetSubAssemblies())
        if (subAssembly && subAssembly->GetName().CompareNoCase(name) == 0)
            return subAssembly;
    auto& planned = m_newSubAssemblies[Key(0, name)];
    if (!planned)
        planned = std::make_shared<CSubAssembly>(name);
    return planned;
}

std::shared_ptr<CMilledMaterial> PartsImportContext::FindOrPlanMilledMaterial(int kind, const CString& name,
                                                                              bool strict)
{
    if (!m_materials)
        return nullptr;
    std::shared_ptr<CMilledMaterial> found;
    // Any kind other than rough or dimensioned lumber is treated as a sheet good, here and where
    // the object is made below; the two chains must agree.
    if (kind == MaterialType::RoughLumber)
        found = m_materials->FindRoughLumber(name);
    else if (kind == MaterialType::DimLumber)
        found = m_materials->FindDimLumber(name);
    else
        found = m_materials->FindSheetGood(name);
    if (found || strict)
        return found;
    auto& planned = m_newMaterials[Key(kind, name)];
    if (!planned)
    {
        if (kind == MaterialType::RoughLumber)
            planned = std::make_shared<CRoughLumber>(name);
        else if (kind == MaterialType::DimLumber)
            planned = std::make_shared<CDimLumber>(name);
        else
            planned = std::make_shared<CSheetGoodEx>(name);
    }
    // The key starts with the kind, so the entry was made as a milled material and the unchecked
    // cast holds.
    return std::static_pointer_cast<CMilledMaterial>(planned);
}

std::shared_ptr<CNonMilledMaterial> PartsImportContext::FindOrPlanOtherItem(const CString& name, bool strict)
{
    if (!m_materials)
        return nullptr;
    if (auto found = FindNamed(m_materials->GetNonMilledList(), name); found || strict)
        return found;
    auto& planned = m_newMaterials[Key(MaterialType::OtherItem, name)];
    if (!planned)
        planned = std::make_shared<CNonMilledMaterial>(name);
    return std::static_pointer_cast<CNonMilledMaterial>(planned);
}

std::shared_ptr<CLaborMaterial> PartsImportContext::FindOrPlanLabor(const CString& name, bool strict)
{
    if (!m_materials)
        return nullptr;
    if (auto found = FindNamed(m_materials->GetLaborList(), name); found || strict)
        return found;
    auto& planned = m_newMaterials[Key(LaborKey, name)];
    if (!planned)
        planned = std::make_shared<CLaborMaterial>(name);
    return std::static_pointer_cast<CLaborMaterial>(planned);
}

bool PartsImportContext::IsPlanned(const std::shared_ptr<CSubAssembly>& subAssembly) const
{
    for (const auto& [key, planned] : m_newSubAssemblies)
        if (planned == subAssembly)
            return true;
    return false;
}

bool PartsImportContext::IsPlanned(const CMaterialEx* material) const
{
    for (const auto& [key, planned] : m_newMaterials)
        if (planned.get() == material)
            return true;
    return false;
}
