#pragma once

#include "materials/BandingInfo.h"
#include "materials/CNonMilledMaterial.h"

namespace legacy
{
// NM: non-milled, the materials of other items.
// Edge banding as older files stored it: an other item that also carries a banding value.
class CNMBanding : public CNonMilledMaterial
{
    DECLARE_SERIAL(CNMBanding)

public:
    // Deleting a banding item also touches the milled parts banded with it.
    static constexpr uint64_t DeleteHintFlags =
        MaterialHints::RawMaterialCosts | HintFlags::OtherItems | HintFlags::MilledParts;
    static constexpr uint64_t NewHintFlags = HintFlags::RawMaterials;

    CNMBanding();
    CNMBanding(const CNMBanding& other);
    CNMBanding& operator=(const CNMBanding&) = delete;
    ~CNMBanding() override = default;

    // The body older files store, through the framework archive.
    void Serialize(CArchive& ar) override;
    // The other-item body, a version and the banding value; reading takes the units text from
    // the banding's unit.
    void LoadBody(ArchiveWrapper& ar);

    std::shared_ptr<CNonMilledMaterial> Clone() const override;
    // A copy with a private vendor; the category stays shared.
    std::shared_ptr<CNonMilledMaterial> CloneDetached() const override;
    void AssignFrom(const CNonMilledMaterial& other) override;
    uint64_t GetDeleteHintFlags() const override { return DeleteHintFlags; }
    uint64_t GetNewHintFlags() const override { return NewHintFlags; }
    bool IsBandingMaterial() const override { return true; }
    bool BandingThicknessDiffers(const CNonMilledMaterial& other) const override;
    bool BandingCostDiffers(const CNonMilledMaterial& other) const override;
    const CString& GetUnits() const override { return m_unitsText; }
    int GetTypeCode() const override { return MaterialType::OtherItemBanding; }

    const BandingInfo& GetBandingInfo() const { return m_banding; }
    void SetBandingValues(const BandingInfo& banding);

private:
    BandingInfo m_banding;
    CString m_unitsText;
};
}
