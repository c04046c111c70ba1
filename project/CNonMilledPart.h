#pragma once

#include "project/CPartEx.h"

#include <memory>

class CNonMilledMaterial;

// An other item: bought ready-made and counted in the other-items bill.
class CNonMilledPart : public CPartEx
{
    DECLARE_SERIAL(CNonMilledPart)

public:
    CNonMilledPart();
    explicit CNonMilledPart(const CPartID& id);
    CNonMilledPart(const CNonMilledPart& other);
    ~CNonMilledPart() override;

    void Serialize(CArchive& ar) override;

    // CPartEx
    CPartEx* Clone() const override;
    unsigned GetTypeCode() const override { return PartType::OtherItem; }
    uint64_t GetListHintFlag() const override;
    uint64_t GetChangeFlags(const CPartEx& edited) const override;
    bool IsSame(const CPartEx& other) const override;
    CString GetKindNoun() const override;
    int SerializeBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) override;
    void SerializeOldBody(ArchiveWrapper& ar) override;
    void RelinkMaterials() override;
    void ApplyEdit(IPartsDoc& doc, const CPartEx& edited) override;
    void RemapMaterials(const std::shared_ptr<IdentityMapper>& mapper) override;

    using CPartEx::CopyFrom;
    virtual void CopyFrom(const CNonMilledPart& other);
    virtual CNonMilledPart* Duplicate() const;

    std::shared_ptr<CNonMilledMaterial> GetMaterial() const { return m_material; }
    // Null stands for the default other item.
    void SetMaterial(const std::shared_ptr<CNonMilledMaterial>& material);
    double GetAmount() const { return m_amount; }
    void SetAmount(double amount) { m_amount = amount; }
    CString FormatAmount() const;
    double GetExtendedAmount() const;
    CString FormatExtendedAmount() const;
    CString GetMaterialName() const;
    bool DiffersInMaterialOrAmount(const CNonMilledPart& other) const;

private:
    std::shared_ptr<CNonMilledMaterial> m_material;
    double m_amount = 1.0;
};
