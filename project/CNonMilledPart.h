/*
 * Declares the other-item part as a thin class over the CPricedPart template, which is bound here
 * to the material type, the function giving the default material, and the body version.
 */
#pragma once

#include "project/CPricedPart.h"
#include "project/DefaultMaterials.h"

#include <memory>

class CNonMilledMaterial;

inline constexpr int NonMilledPartBodyVersion = 3;
using CNonMilledPartBase =
    CPricedPart<CNonMilledMaterial, &GetDefaultNonMilledMaterial, NonMilledPartBodyVersion>;
// Keeps files that include this header from instantiating the template themselves; one source file
// has to hold the matching explicit instantiation.
extern template class CPricedPart<CNonMilledMaterial, &GetDefaultNonMilledMaterial, NonMilledPartBodyVersion>;

// An other item: bought ready-made and counted in the other-items bill.
class CNonMilledPart : public CNonMilledPartBase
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
    CString GetKindNoun() const override;
    void SerializeOldBody(ArchiveWrapper& ar) override;
    void RelinkMaterials() override;
    void ApplyEdit(IPartsDoc& doc, const CPartEx& edited) override;

    using CPartEx::CopyFrom;
    // An overload for the exact type, not an override; the using declaration above keeps the base
    // overloads visible beside it.
    virtual void CopyFrom(const CNonMilledPart& other);
    virtual CNonMilledPart* Duplicate() const;
};
