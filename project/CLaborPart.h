/*
 * Declares the labor part as a priced part whose template arguments fix its material type, default
 * material and body version.
 */
#pragma once

#include "project/CPricedPart.h"
#include "project/DefaultMaterials.h"

#include <memory>

class CLaborMaterial;

inline constexpr int LaborPartBodyVersion = 1;
using CLaborPartBase = CPricedPart<CLaborMaterial, &GetDefaultLaborMaterial, LaborPartBodyVersion>;
// Suppresses implicit instantiation in the including files, so exactly one source file has to
// instantiate this specialization explicitly.
extern template class CPricedPart<CLaborMaterial, &GetDefaultLaborMaterial, LaborPartBodyVersion>;

// A labor entry: hours of a kind of work, priced by the hour.
class CLaborPart : public CLaborPartBase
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
    CString GetKindNoun() const override;
    void SerializeOldBody(ArchiveWrapper& ar) override;
    void RelinkMaterials() override;
    void ApplyEdit(IPartsDoc& doc, const CPartEx& edited) override;

    // Returns a new object owned by the caller; a derived class must override it, or its copies
    // come back as plain labor parts.
    virtual CLaborPart* Duplicate() const;
    using CPartEx::CopyFrom;
    virtual void CopyFrom(const CLaborPart& other);
};
