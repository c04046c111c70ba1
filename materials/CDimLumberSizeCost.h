/*
 * Adds a nominal width to the shared size-and-cost storage and binds it to the dimensioned-lumber
 * pricing schemes. The base template reaches the extra field through SerializeOwnFields and
 * AssignOwnFields, so another stored field has to be handled in both.
 */
#pragma once

#include "materials/CDimLumberPS.h"
#include "materials/MaterialType.h"
#include "materials/PieceSizeCost.h"

// The stored values of one board size of dimensioned lumber.
class CDimLumberSizeCost : public PieceSizeCost<CDimLumberSizeCost, CDimLumberPS>
{
    DECLARE_SERIAL(CDimLumberSizeCost)

public:
    CDimLumberSizeCost();
    CDimLumberSizeCost(const CDimension& size, const CMoney& price);
    CDimLumberSizeCost(const CDimLumberSizeCost& other) = default;
    ~CDimLumberSizeCost() override = default;

    // Names the family's base class, since the stored scheme can be any of its units.
    static const CRuntimeClass* SchemeClass() { return RUNTIME_CLASS(CDimLumberPS); }

    const CDimension& GetSizeKey() const override;
    void SerializeInline(ArchiveWrapper& ar) override;

    int GetKindCode() const { return MaterialType::DimLumber; }
    const CDimension& GetNominalWidth() const { return m_nominalWidth; }
    void SetNominalWidth(const CDimension& width) { m_nominalWidth = width; }
    CString GetInventoryText() const;

protected:
    void SerializeOwnFields(ArchiveWrapper& ar) override { m_nominalWidth.Serialize(ar); }
    void AssignOwnFields(const CDimLumberSizeCost& other) override { m_nominalWidth = other.m_nominalWidth; }

private:
    // Computed from the actual width when a schema 4 object is loaded.
    CDimension m_nominalWidth;
};
