#pragma once

#include "materials/CDimLumberSizeCost.h"
#include "materials/IDLSC.h"
#include "materials/PieceRecordRow.h"

#include <memory>

// The one kind of dimensioned-lumber row: a thin object over its stored record.
// The answers boards and sheets give alike from their record come from PieceRecordRow.
class DimLumberSizeCost : public PieceRecordRow<DimLumberSizeCost, IDLSC, CDimLumberSizeCost>,
                          public std::enable_shared_from_this<DimLumberSizeCost>
{
public:
    using Interface = IDLSC;

    // Zero sizes and cost, per board foot.
    DimLumberSizeCost();
    explicit DimLumberSizeCost(const CDimension& size);
    explicit DimLumberSizeCost(std::shared_ptr<CDimLumberSizeCost> record);
    // Over a copy of the record: new identity, no pin identity, no pending adjustment.
    DimLumberSizeCost(const DimLumberSizeCost& other);
    ~DimLumberSizeCost() override = default;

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
    const CDimension& GetThickness() const override { return m_record->GetSizeKey(); }
    CString GetThicknessText() const override;
    CString GetNominalSizeText() const override { return m_record->GetNominalSizeText(); }

    // IDLSC
    bool IsSameRow(const IDLSC& other) const override;
    CDimLumberPS* GetPricingScheme() const override { return m_record->GetPricingScheme(); }
    void SetPricingScheme(CDimLumberPS* scheme) override { m_record->SetPricingScheme(scheme); }
    void RegisterNominalSize() override { m_record->ResolveNominalSize(); }
    void AttachDirect() override;
    const TrimmedSize& GetTrimmedSize() const override { return m_record->GetTrimmedSize(); }
    void SetTrimmedSize(const TrimmedSize& size) override { m_record->SetTrimmedSize(size); }
    CDimension GetNominalWidth() const override { return m_record->GetNominalWidth(); }
    void SetNominalWidth(const CDimension& width) override { m_record->SetNominalWidth(width); }
    const CMoney& GetUnitCost() const override { return m_record->GetPrice(); }
    void SetUnitCost(const CMoney& cost) override { m_record->SetPrice(cost); }
    CMoney GetUnitPrice() const override { return m_record->GetMarkedUpPrice(); }

    // Managed identity; the tag is stored before each row of a material body.
    static constexpr int TypeTag = 2;
    int GetTypeCode() const override { return TypeTag; }
};
