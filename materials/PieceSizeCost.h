#pragma once

#include "foundation/ArchiveWrapper.h"
#include "foundation/RealArchive.h"
#include "foundation/TrimmedSize.h"
#include "materials/CMaterialSizeCost.h"
#include "materials/I2DSizeCost.h"
#include "materials/KindBodyVersion.h"
#include "materials/OwnedPricingScheme.h"
#include "platform/core/CArchive.h"

#include <cmath>
#include <cstdint>

// The stored values of one size of stock counted in pieces (a board, a sheet): its trimmed size,
// its pricing scheme and the count in stock. Derived is the kind's record class; it gives its
// scheme's class (SchemeClass), how older files stored it (SerializeInline) and what it stores of
// its own between the size and the scheme (SerializeOwnFields, AssignOwnFields).
template <class Derived, class Scheme>
class PieceSizeCost : public CMaterialSizeCost, public I2DSizeCost
{
public:
    void Serialize(CArchive& ar) override
    {
        RealArchive wrapper(ar);
        SerializeInline(wrapper);
    }
    void SerializeMapped(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) override
    {
        CMaterialSizeCost::SerializeMapped(ar, mapper);
        KindBodyVersion::Serialize(ar, 1, [&](int version) { SerializeKindBody(ar, version); });
    }

    void Assign(const CMaterialSizeCost& other) override
    {
        if (&other == this)
            return;
        CMaterialSizeCost::Assign(other);
        if (const auto* piece = dynamic_cast<const Derived*>(&other))
        {
            m_scheme = piece->m_scheme;
            m_trimmedSize = piece->m_trimmedSize;
            m_count = piece->m_count;
            AssignOwnFields(*piece);
        }
    }
    CMaterialSizeCost* Clone() const override { return new Derived(static_cast<const Derived&>(*this)); }
    double GetInventoryAmount() const override { return IsUnlimited() ? UnlimitedInventory : m_count; }
    CMoney GetExtraCost() const override { return CMaterialSizeCost::GetExtraCost(); }
    CString GetNominalSizeText() const override { return CMaterialSizeCost::GetNominalSizeText(); }
    void AdjustInventory(double delta) override
    {
        if (IsUnlimited())
            return;
        m_count = static_cast<int32_t>(ClampInventory(m_count + std::trunc(delta)));
    }

    // The two-dimensional view answers from the record.
    const TrimmedSize& GetTrimmedSize() const override { return m_trimmedSize; }
    const CMoney& GetPrice() const override { return CMaterialSizeCost::GetPrice(); }
    const std::shared_ptr<CVendor>& GetVendor() const override { return CMaterialSizeCost::GetVendor(); }
    const CString& GetBin() const override { return CMaterialSizeCost::GetBin(); }
    bool IsOffcut() const override { return CMaterialSizeCost::IsOffcut(); }
    bool CanBuyMore() const override { return CMaterialSizeCost::CanBuyMore(); }
    bool IsUnlimited() const override { return CMaterialSizeCost::IsUnlimited(); }

    void SetTrimmedSize(const TrimmedSize& size) { m_trimmedSize = size; }
    int GetCount() const { return m_count; }
    // Stores the count and ends the unlimited state.
    void SetInventory(int count)
    {
        m_count = count;
        ClearUnlimited();
    }
    Scheme* GetPricingScheme() const { return static_cast<Scheme*>(m_scheme.Get()); }
    // Takes the scheme over; the one held before is deleted.
    void SetPricingScheme(Scheme* scheme) { m_scheme.Replace(scheme); }

protected:
    explicit PieceSizeCost(Scheme* scheme) : m_scheme(scheme) {}
    PieceSizeCost(const PieceSizeCost& other)
        : CMaterialSizeCost(other), I2DSizeCost(), m_scheme(other.m_scheme),
          m_trimmedSize(other.m_trimmedSize), m_count(other.m_count)
    {
    }

    virtual void SerializeOwnFields(ArchiveWrapper& /*ar*/) {}
    virtual void AssignOwnFields(const Derived& /*other*/) {}

    // The body of the current form, behind its own version.
    void SerializeKindBody(ArchiveWrapper& ar, int version)
    {
        CArchive& archive = ar.GetArchive();
        if (ar.IsStoring())
        {
            ar.WriteInt(version);
            m_trimmedSize.Serialize(ar);
            SerializeOwnFields(ar);
            m_scheme.Write(ar);
            archive << static_cast<int>(m_count);
            return;
        }
        m_trimmedSize.Serialize(ar);
        SerializeOwnFields(ar);
        m_scheme.Read(ar, Derived::SchemeClass());
        int count = 0;
        archive >> count;
        m_count = count;
    }

    OwnedPricingScheme m_scheme;
    TrimmedSize m_trimmedSize;
    int32_t m_count = 0;
};
