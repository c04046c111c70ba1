#pragma once

#include "project/CPartEx.h"

#include <memory>

class CLaborMaterial;

// A labor entry: hours of a kind of work, priced by the hour.
class CLaborPart : public CPartEx
{
    DECLARE_SERIAL(CLaborPart)

public:
    CLaborPart();
    explicit CLaborPart(const CPartID& id);
    CLaborPart(const CLaborPart& other);
    ~CLaborPart() override;

    void Serialize(CArchive& ar) override;

    // CPartEx
    CPartEx* Clone() const override;
    unsigned GetTypeCode() const override { return PartType::Labor; }
    uint64_t GetListHintFlag() const override;
    uint64_t GetChangeFlags(const CPartEx& edited) const override;
    bool IsSame(const CPartEx& other) const override;
    CString GetKindNoun() const override;
    int SerializeBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) override;
    void SerializeOldBody(ArchiveWrapper& ar) override;
    void RelinkMaterials() override;
    void ApplyEdit(IPartsDoc& doc, const CPartEx& edited) override;
    void RemapMaterials(const std::shared_ptr<IdentityMapper>& mapper) override;

    virtual CLaborPart* Duplicate() const;
    using CPartEx::CopyFrom;
    virtual void CopyFrom(const CLaborPart& other);

    std::shared_ptr<CLaborMaterial> GetMaterial() const { return m_material; }
    // Null stands for the default labor material.
    void SetMaterial(const std::shared_ptr<CLaborMaterial>& material);
    double GetAmount() const { return m_amount; }
    void SetAmount(double amount) { m_amount = amount; }
    CString FormatAmount() const;
    double GetExtendedAmount() const;
    CString FormatExtendedAmount() const;
    CString GetMaterialName() const;
    bool DiffersInMaterialOrAmount(const CLaborPart& other) const;

private:
    std::shared_ptr<CLaborMaterial> m_material;
    double m_amount = 1.0;
};
