#pragma once

#include "materials/CSGSizeCost.h"
#include "materials/ISGSC.h"
#include "materials/PieceRecordRow.h"

#include <memory>

// The one kind of sheet-good row: a thin object over its stored record.
// The answers boards and sheets give alike from their record come from PieceRecordRow.
class SheetGoodSizeCost : public PieceRecordRow<SheetGoodSizeCost, ISGSC, CSGSizeCost>,
                          public std::enable_shared_from_this<SheetGoodSizeCost>
{
public:
    using Interface = ISGSC;

    // Default thickness and sheet size, zero cost, per sheet.
    SheetGoodSizeCost();
    explicit SheetGoodSizeCost(const CDimension& thickness);
    explicit SheetGoodSizeCost(std::shared_ptr<CSGSizeCost> record);
    // Over a copy of the record: new identity, no pin identity, no pending adjustment.
    SheetGoodSizeCost(const SheetGoodSizeCost& other);
    ~SheetGoodSizeCost() override = default;

    // IOptimizableSize
    CString GetDescription() const override;
    const std::shared_ptr<CNominalSize>& GetNominalSize() const override
    {
        return m_record->GetNominalSize();
    }
    void SetNominalSize(const std::shared_ptr<CNominalSize>& size) override
    {
        m_record->SetNominalSize(size);
    }
    const CDimension& GetThickness() const override { return m_record->GetSize(); }
    CString GetThicknessText() const override;
    CString GetNominalSizeText() const override { return m_record->GetNominalSizeText(); }

    // ISheetPriceable
    const CMoney& GetUnitCost() const override { return m_record->GetPrice(); }
    const TrimmedSize& GetTrimmedSize() const override { return m_record->GetTrimmedSize(); }

    // ISGSC
    bool IsSameRow(const ISGSC& other) const override;
    CSheetGoodPS* GetPricingScheme() const override { return m_record->GetPricingScheme(); }
    void SetPricingScheme(CSheetGoodPS* scheme) override { m_record->SetPricingScheme(scheme); }
    void SetTrimmedSize(const TrimmedSize& size) override { m_record->SetTrimmedSize(size); }
    void AttachDirect() override;
    void SetThickness(const CDimension& thickness) override { m_record->SetSize(thickness); }
    void SetUnitCost(const CMoney& cost) override { m_record->SetPrice(cost); }
    CMoney GetUnitPrice() const override { return m_record->GetMarkedUpPrice(); }
    CDimension GetNominalWidth() const override { return CDimension(); }

    // Managed identity; the tag is stored before each row of a material body.
    static constexpr int TypeTag = 1;
    int GetTypeCode() const override { return TypeTag; }
};
