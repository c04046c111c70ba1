#pragma once

#include "foundation/CDimension.h"
#include "foundation/TrimmedSize.h"
#include "materials/RecordRow.h"

#include <memory>
#include <utility>

// A row of stock counted in whole pieces of a trimmed size: boards and sheets. Derived is the
// kind's own row class, which the copies are made as.
template <class Derived, class RowInterface, class Record>
class PieceRecordRow : public RecordRow<RowInterface, Record>
{
    using Base = RecordRow<RowInterface, Record>;

public:
    // The count an unlimited row reports.
    static constexpr unsigned UnlimitedCount = 2147483647u;

    // IInventoryable: a negative stored count reads as none.
    unsigned GetInventory() const override
    {
        if (this->IsUnlimited())
            return UnlimitedCount;
        const int count = this->m_record->GetCount();
        return count < 0 ? 0u : static_cast<unsigned>(count);
    }
    void SetInventory(unsigned value) override { this->m_record->SetInventory(static_cast<int>(value)); }

    // IOptimizableSize
    const CDimension& GetWidth() const override { return this->GetTrimmedSize().GetSizeA(); }
    const CDimension& GetLength() const override { return this->GetTrimmedSize().GetSizeB(); }
    const CDimension& GetWidthTrim() const override { return this->GetTrimmedSize().GetTrimA(); }
    const CDimension& GetLengthTrim() const override { return this->GetTrimmedSize().GetTrimB(); }
    CDimension GetNetWidth() const override { return this->GetTrimmedSize().GetNetSizeA(); }
    CDimension GetNetLength() const override { return this->GetTrimmedSize().GetNetSizeB(); }
    unsigned GetInventoryCount() const override { return GetInventory(); }
    std::shared_ptr<IOptimizableSize> CloneRow() const override { return std::make_shared<Derived>(Self()); }
    CMoney GetStockCost() const override
    {
        const auto* scheme = this->GetPricingScheme();
        return scheme ? scheme->GetStockCost(Self()) : CMoney();
    }

    // The kind's row interface: a copy over a copy of the record, and one over a deep copy that
    // shares nothing with this row.
    std::unique_ptr<RowInterface> Clone() const override { return std::make_unique<Derived>(Self()); }
    std::unique_ptr<RowInterface> CloneDetached() const override
    {
        auto row = std::make_unique<Derived>();
        row->SetRecord(std::shared_ptr<Record>(static_cast<Record*>(this->m_record->CloneDeep())));
        return row;
    }

    // Joins the database's vendors and nominal sizes as a row of its own.
    void AttachToDatabase() override
    {
        this->ClearPinnableID();
        this->m_record->ResolveReferences();
    }

    // Managed identity: a copy that keeps this row's pin identity, its references mapped.
    std::shared_ptr<IManagedIdentity> CloneForLock(std::shared_ptr<IdentityMapper> mapper) override
    {
        auto copy = std::make_shared<Derived>(Self());
        copy->SetValue(this->GetPinnableID());
        copy->m_record->RemapReferences(mapper);
        return copy;
    }
    // Managed identity: the record's body, then the pin identity.
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override
    {
        Base::SerializeBody(ar, std::move(mapper));
        this->SerializePinnableID(ar);
    }

    // IAdjustableInventory
    double GetInventoryAfterAdjustment() const override
    {
        return static_cast<double>(GetInventory()) - this->m_adjustment;
    }
    bool HasEnoughInventory() const override
    {
        return this->IsUnlimited() || this->m_adjustment <= static_cast<double>(GetInventory());
    }

protected:
    const Derived& Self() const { return static_cast<const Derived&>(*this); }

    explicit PieceRecordRow(std::shared_ptr<Record> record) : Base(std::move(record)) {}
    PieceRecordRow(const PieceRecordRow& other) : IManagedIdentity(), Base(other) {}
};
