/*
 * Holds the material and stock row a diagram is cut from and answers size, trim, grain and saw
 * questions by asking those two shared objects. Getters fall back to a neutral value when the
 * object they need is null, so a default or partly filled value can be queried. Serialize, Remap
 * and RelinkToDatabase replace the pointers, after which the getters answer from the new objects.
 * Pin counts are kept in the registry and not here, so callers must balance RegisterPinned with
 * UnregisterPinned.
 */
#include "diagrams/StockSpec.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "materials/CMaterialEx.h"
#include "materials/CSawSetupEx.h"
#include "materials/DimLumberSizeCost.h"
#include "materials/GrainInfo.h"
#include "materials/IMaterialData.h"
#include "materials/IOptimizableMaterial.h"
#include "materials/IOptimizableSize.h"
#include "materials/MaterialFactories.h"
#include "materials/PinnedItemsRegistry.h"
#include "materials/SheetGoodSizeCost.h"
#include "project/MaterialRelink.h"

namespace
{
IdentityMapper::Object MakeMaterial(unsigned typeCode)
{
    // The mapper works with managed identities, which the material interface does not convert to
    // by itself, hence the cast here and in Serialize.
    return std::dynamic_pointer_cast<IManagedIdentity>(CreateMaterialByTypeCode(typeCode));
}

IdentityMapper::Object MakeRow(unsigned typeCode)
{
    switch (typeCode)
    {
    case StockSpec::SheetGoodRowCode:
        return std::make_shared<SheetGoodSizeCost>();
    case StockSpec::DimLumberRowCode:
        return std::make_shared<DimLumberSizeCost>();
    default:
        // Only the two known row codes can be built; any other code yields null.
        return nullptr;
    }
}

constexpr double SquareInchesOf(double lengthInches, double widthInches)
{
    return lengthInches * widthInches;
}
}

StockSpec::StockSpec(MaterialPtr material, RowPtr row, bool isDimLumber)
    : m_material(std::move(material)), m_row(std::move(row)), m_isDimLumber(isDimLumber ? 1 : 0)
{
}

CString StockSpec::GetMaterialName() const
{
    return m_material ? m_material->GetMaterialData().GetDisplayName() : CString();
}

CString StockSpec::GetSizeDescription() const
{
    return m_row ? m_row->GetDescription() : CString();
}

CDimension StockSpec::GetStockLength() const
{
    return m_row ? m_row->GetLength() : CDimension();
}

CDimension StockSpec::GetStockWidth() const
{
    return m_row ? m_row->GetWidth() : CDimension();
}

CDimension StockSpec::GetTBTrim() const
{
    return m_row ? m_row->GetWidthTrim() : CDimension();
}

CDimension StockSpec::GetLRTrim() const
{
    return m_row ? m_row->GetLengthTrim() : CDimension();
}

CDimension StockSpec::GetNetSizeA() const
{
    // Size A is the width and size B below is the length, the reverse of the usual length by width
    // order.
    return m_row ? m_row->GetNetWidth() : CDimension();
}

CDimension StockSpec::GetNetSizeB() const
{
    return m_row ? m_row->GetNetLength() : CDimension();
}

CDimension StockSpec::GetThickness() const
{
    return m_row ? m_row->GetThickness() : CDimension();
}

double StockSpec::GetRoughArea() const
{
    // A 96 by 48 inch sheet gives 4608. Without a row both sizes are default dimensions.
    return SquareInchesOf(GetStockLength().GetInches(), GetStockWidth().GetInches());
}

const CSawSetupEx& StockSpec::GetSawSetup() const
{
    // Returns a reference, so a stock without a material needs an existing setup object to refer
    // to.
    return m_material ? m_material->GetMaterialData().GetSawSetup() : CSawSetupEx::NotApplicable();
}

bool StockSpec::HasGrain() const
{
    if (!m_material)
        return false;
    const GrainInfo& grain = m_material->GetMaterialData().GetGrainInfo();
    // The grain setting counts only where grain applies to the material at all.
    return grain.Applies() && grain.HasGrain();
}

bool StockSpec::IsRotatedByDefault() const
{
    const bool longerHorizontal =
        m_material && m_material->GetMaterialData().GetGrainInfo().GetLongerDimensionHorizontal();
    // False only when the length is less than the width and the material wants its longer
    // dimension horizontal. A 48 long by 96 wide stock with that setting gives false; a 96 by 48
    // one gives true with or without it, as does a stock without a material.
    return !(GetStockLength().IsLess(GetStockWidth()) && longerHorizontal);
}

void StockSpec::RegisterPinned(PinnedItemsRegistry& registry, int count) const
{
    // Besides skipping empty requests, this keeps a negative count from turning into a huge
    // unsigned one below: -1 would become 4294967295 with a 32-bit unsigned.
    if (count <= 0)
        return;
    // The identities are ensured before the uses are counted, so the registry receives objects
    // that already carry them.
    if (m_material)
        m_material->EnsurePinnableID();
    if (m_row)
        m_row->EnsurePinnableID();
    registry.AddMaterialUse(m_material, count);
    registry.AddStockUse(m_row, static_cast<unsigned>(count));
}

void StockSpec::UnregisterPinned(PinnedItemsRegistry& registry, int count) const
{
    if (count <= 0)
        return;
    // Pass the same count that was registered, and call this before the material or row is
    // replaced; otherwise the removal names other objects than the registration did.
    registry.RemoveMaterialUse(m_material, count);
    registry.RemoveStockUse(m_row.get(), static_cast<unsigned>(count));
}

void StockSpec::Serialize(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper)
{
    if (ar.IsStoring())
    {
        // The loading branch below reads in exactly this order: version, material, row, kind flag.
        // A change here needs the same change there.
        ar.WriteInt(Version);
        IdentityMapper::SerializeNewRef(ar, mapper, MakeMaterial,
                                        std::dynamic_pointer_cast<IManagedIdentity>(m_material));
        IdentityMapper::SerializeNewRef(ar, mapper, MakeRow, m_row);
        ar.WriteUnsigned(m_isDimLumber);
        return;
    }
    ReadSchemaVersion(ar, Version);
    // Everything is read into locals and assigned at the end, so an exception halfway leaves the
    // present material, row and flag together.
    auto material = IdentityMapper::CastRef<IOptimizableMaterial>(
        ar, IdentityMapper::SerializeNewRef(ar, mapper, MakeMaterial, nullptr));
    auto row = IdentityMapper::CastRef<IOptimizableSize>(
        ar, IdentityMapper::SerializeNewRef(ar, mapper, MakeRow, nullptr));
    unsigned isDimLumber = 0;
    ar.ReadUnsigned(isDimLumber);
    m_material = std::move(material);
    m_row = std::move(row);
    m_isDimLumber = isDimLumber;
}

void StockSpec::Remap(const std::shared_ptr<IdentityMapper>& mapper)
{
    if (!mapper)
        return;
    // A mapping that yields null or an object of another type keeps the present pointer, so Remap
    // never empties a reference.
    if (m_material)
        if (auto mapped = std::dynamic_pointer_cast<IOptimizableMaterial>(
                IdentityMapper::RemapRef(mapper, std::dynamic_pointer_cast<IManagedIdentity>(m_material))))
            m_material = std::move(mapped);
    if (m_row)
        if (auto mapped =
                std::dynamic_pointer_cast<IOptimizableSize>(IdentityMapper::RemapRef(mapper, m_row)))
            m_row = std::move(mapped);
}

void StockSpec::RelinkToDatabase()
{
    if (!m_material)
        return;
    m_material = FindOrAddDatabaseMaterial(m_material);
    // The material must be replaced first, because the row is looked up under the database's
    // material and not under the stored one.
    m_row = FindOrAddSizeCostRow(m_material, m_row);
}
