/*
 * Holds one material with a running quantity and answers both as the bill's entry and as the
 * single row below it. AddQuantity changes the sum and re-totals the entry, while cost and price
 * are worked out from the material at each call. Storing and loading go through the same sequence:
 * base data, version, quantity, material reference. Since the object hands itself out as its row,
 * a shared_ptr must own it.
 */
#pragma once

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/CMarkup.h"
#include "foundation/IdentityMapper.h"
#include "reports/BOMLineItemBase.h"
#include "reports/MaterialBOMBase.h"

#include <memory>

// The entry of a material priced by unit (labor by the hour, other items by their unit): at once
// the material's entry and its single row.
template <class Material>
class NamedQuantityBOM : public MaterialBOMBase,
                         public BOMLineItemBase,
                         public std::enable_shared_from_this<NamedQuantityBOM<Material>>
{
public:
    using MaterialClass = Material;
    static constexpr int OwnVersion = 1;
    // Quantities at or below this count as none.
    static constexpr double QuantityTolerance = 0.00001;

    // For loading: a placeholder material that the stored reference replaces.
    NamedQuantityBOM() : m_material(std::make_shared<Material>()) {}
    explicit NamedQuantityBOM(std::shared_ptr<Material> material) : m_material(std::move(material)) {}

    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    // The quantity grows by delta (which may be negative); the entry re-totals.
    void AddQuantity(double delta)
    {
        m_quantity += delta;
        // Comes after the sum has changed, because cost and price are products of m_quantity.
        RecalculateCosts();
    }

    // MaterialBOMBase
    bool HasResults() const override { return m_quantity > QuantityTolerance; }
    // Goes by the tolerance, so a remainder such as 0.000001 left by adding and subtracting
    // fractions does not count as content.
    bool HasContent() const override { return HasResults(); }
    CString GetName() const override { return m_material->GetName(); }
    ULONGLONG GetMaterialIdentity() const override { return m_material->GetIdentity(); }
    size_t GetLineItemCount() const override { return 1; }
    std::shared_ptr<BOMLineItemBase> GetLineItemAt(size_t index) const override
    {
        // The base class decides what an index other than 0 gives.
        if (index != 0)
            return MaterialBOMBase::GetLineItemAt(index);
        // In a const method shared_from_this gives a pointer to const, hence the cast. The row
        // shares ownership with the entry; without an owning shared_ptr the call throws
        // std::bad_weak_ptr.
        return std::const_pointer_cast<NamedQuantityBOM>(this->shared_from_this());
    }
    void Remap(std::shared_ptr<IdentityMapper> mapper) override
    {
        // When the mapper gives null or an object of another type, the present material stays, so
        // m_material does not become null here.
        if (auto mapped = std::dynamic_pointer_cast<Material>(IdentityMapper::RemapRef(mapper, m_material)))
            m_material = mapped;
    }
    void Serialize(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override
    {
        MaterialBOMBase::Serialize(ar, mapper);
        if (ar.IsStoring())
        {
            ar.WriteInt(OwnVersion);
            ar.WriteDouble(m_quantity);
        }
        else
        {
            ReadSchemaVersion(ar, OwnVersion);
            ar.ReadDouble(m_quantity);
        }
        // One call serves both directions: the held material goes out, or a blank one is passed to
        // be read into. It has to stay behind the quantity in both, as values are read in the
        // order they were written.
        auto material = IdentityMapper::SerializeRef(
            ar, mapper, ar.IsStoring() ? m_material : std::make_shared<Material>());
        if (!ar.IsStoring())
            m_material = IdentityMapper::CastRef<Material>(ar, material);
    }

protected:
    std::shared_ptr<CostPriceDTO> GetRowCostPrice(size_t) const override { return GetCostPriceDTO(); }

public:
    // BOMLineItemBase
    CMoney GetCost() const override { return GetUnitCost().MultiplyBy(m_quantity); }
    CMoney GetPrice() const override
    {
        // The markup is applied to one unit and the result multiplied: a unit cost of 10 marked up
        // to 12 gives 36 for 3 units.
        return m_material->GetMarkup().Apply(GetUnitCost()).MultiplyBy(m_quantity);
    }
    bool IsTaxable1() const override { return m_material->IsTaxable1(); }
    bool IsTaxable2() const override { return m_material->IsTaxable2(); }
    double GetQuantity() const override { return m_quantity; }
    // The whole quantity counts as taken from inventory, which matches the zero in GetToBuy: the
    // two add up to the quantity.
    double GetFromInventory() const override { return m_quantity; }
    double GetToBuy() const override { return 0.0; }
    CString GetSizeText() const override { return CString(); }
    double GetThickness() const override { return 0.0; }
    CMoney GetUnitCost() const override { return m_material->GetUnitCost(); }
    // The row caches no amounts, so there is nothing to refresh.
    void Recalculate() override {}

private:
    std::shared_ptr<Material> m_material;
    double m_quantity = 0.0;
};
