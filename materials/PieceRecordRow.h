#pragma once

#include "foundation/CDimension.h"
#include "foundation/TrimmedSize.h"
#include "materials/RecordRow.h"

#include <memory>
#include <utility>

// A row of stock counted in whole pieces of a trimmed size: boards and sheets.
template <class RowInterface, class Record>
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

    // Joins the database's vendors and nominal sizes as a row of its own.
    void AttachToDatabase() override
    {
        this->ClearPinnableID();
        this->m_record->ResolveReferences();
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
    explicit PieceRecordRow(std::shared_ptr<Record> record) : Base(std::move(record)) {}
    PieceRecordRow(const PieceRecordRow& other) : IManagedIdentity(), Base(other) {}
};
