#pragma once

#include "platform/core/CString.h"

#include <map>
#include <memory>
#include <vector>

class CLaborMaterial;
class CMaterialEx;
class CMilledMaterial;
class CNonMilledMaterial;
class CPKRDoc;
class CSubAssembly;
class MaterialsBase;

// What the hydrators of one parts import share: the project and the database they look names up
// in, and the sub-assemblies and materials that lines named but neither has. Those are made only
// for lines that become parts, when the import commits, so a refused line leaves nothing behind.
class PartsImportContext
{
public:
    PartsImportContext(CPKRDoc& doc, MaterialsBase* materials) : m_doc(doc), m_materials(materials) {}

    CPKRDoc& GetDoc() const { return m_doc; }
    MaterialsBase* GetMaterials() const { return m_materials; }

    // The project's sub-assembly of that name, or the one this import will add.
    std::shared_ptr<CSubAssembly> FindOrPlanSubAssembly(const CString& name);
    // The database's milled material of the kind (a MaterialType code) and name, or the one this
    // import will add; null without a database and with strict set when it has none.
    std::shared_ptr<CMilledMaterial> FindOrPlanMilledMaterial(int kind, const CString& name, bool strict);
    std::shared_ptr<CNonMilledMaterial> FindOrPlanOtherItem(const CString& name, bool strict);
    std::shared_ptr<CLaborMaterial> FindOrPlanLabor(const CString& name, bool strict);

    bool IsPlanned(const std::shared_ptr<CSubAssembly>& subAssembly) const;
    bool IsPlanned(const CMaterialEx* material) const;

private:
    static CString Key(int kind, const CString& name);

    CPKRDoc& m_doc;
    MaterialsBase* m_materials;
    std::map<CString, std::shared_ptr<CSubAssembly>> m_newSubAssemblies;
    std::map<CString, std::shared_ptr<CMaterialEx>> m_newMaterials;
};
