#pragma once

#include "materials/CSheetGoodPS.h"
#include "materials/MaterialType.h"
#include "materials/PieceSizeCost.h"

// SG: sheet good; a size-cost record is the stored form of one stock row.
// The stored values of one sheet size of a sheet good.
class CSGSizeCost : public PieceSizeCost<CSGSizeCost, CSheetGoodPS>
{
    DECLARE_SERIAL(CSGSizeCost)

public:
    // A sheet of the default thickness with no size yet.
    CSGSizeCost();
    // A sheet of the default width and length.
    CSGSizeCost(const CDimension& size, const CMoney& price);
    CSGSizeCost(const CSGSizeCost& other) = default;
    ~CSGSizeCost() override = default;

    static const CRuntimeClass* SchemeClass() { return RUNTIME_CLASS(CSheetGoodPS); }

    CString GetNominalSizeText() const override;
    void SerializeInline(ArchiveWrapper& ar) override;

    int GetKindCode() const { return MaterialType::SheetGood; }
    CString GetInventoryText() const;
};
