#pragma once

#include "foundation/CDimension.h"
#include "foundation/ManagedIdentity.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"

#include <cstdint>
#include <memory>

class ArchiveWrapper;
class CArchive;

// A lumber thickness as the yard names it (5/4, 1-1/4", 32mm) tied to its dressed thickness.
class CNominalSize : public CObject,
                     public ManagedIdentityRemappedOnLockProject,
                     public std::enable_shared_from_this<CNominalSize>
{
    DECLARE_SERIAL(CNominalSize)

public:
    CNominalSize() = default;
    // A copy is another database item: it takes a new identity.
    CNominalSize(const CNominalSize& other);
    CNominalSize& operator=(const CNominalSize&) = delete;
    ~CNominalSize() override = default;

    // Copies every value and keeps this size's identity.
    void Assign(const CNominalSize& other);
    CNominalSize* Clone() const { return new CNominalSize(*this); }

    void Serialize(CArchive& ar) override;
    // The plain body, as stored inside an archived object.
    void Serialize(ArchiveWrapper& ar);

    // Identity-mapped body and lock copy.
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    static constexpr int TypeTag = 1;
    int GetTypeCode() const override { return TypeTag; }
    std::shared_ptr<IManagedIdentity> CloneForLock(std::shared_ptr<IdentityMapper> mapper) override;

    // The name in a nominal-size format 1 to 4; 0 takes the program-wide format.
    CString GetName(int format = 0) const;
    // The name followed by the actual thickness in parentheses.
    CString GetNameWithActual() const;

    const CDimension& GetActualThickness() const { return m_actual; }
    void SetActualThickness(const CDimension& value) { m_actual = value; }
    const CDimension& GetNominalThickness() const { return m_nominal; }
    void SetNominalThickness(const CDimension& value) { m_nominal = value; }
    const CString& GetPureFractionName() const { return m_pureFraction; }
    void SetPureFractionName(const CString& name) { m_pureFraction = name; }
    const CString& GetMixedFractionName() const { return m_mixedFraction; }
    void SetMixedFractionName(const CString& name) { m_mixedFraction = name; }
    const CString& GetMetricName() const { return m_metric; }
    const CString& GetUnitlessMetricName() const { return m_unitlessMetric; }
    // Sets the unitless metric name and the metric name with "mm" after it.
    void SetMetricName(const CString& unitless);
    bool IsDeleted() const { return m_deleted != 0; }
    void SetDeleted(bool deleted) { m_deleted = deleted ? 1 : 0; }

    static bool HasSameActualThickness(const CNominalSize& a, const CNominalSize& b);
    static bool IsThinnerThan(const CNominalSize& a, const CNominalSize& b);

private:
    void WriteFields(ArchiveWrapper& ar) const;
    void ReadFields(ArchiveWrapper& ar);

    int32_t m_deleted = 0;
    CDimension m_actual;
    CDimension m_nominal;
    CString m_pureFraction;
    CString m_mixedFraction;
    CString m_metric;
    CString m_unitlessMetric;
};

// A default nominal size in a new shared pointer.
std::shared_ptr<CNominalSize> NewNominalSize();
