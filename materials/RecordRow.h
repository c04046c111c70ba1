/*
 * Forwards a stock row's getters and setters to its record, so the values live there and the row
 * itself adds only the pending adjustment. A derived kind supplies the interface and record
 * classes and the answers that differ between kinds. Callers set or add to the adjustment first
 * and then apply it, which is when the record's inventory moves. A row built on a given record
 * shares it, while a copied row works on a clone.
 */
#pragma once

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/ManagedIdentity.h"
#include "platform/core/CString.h"

#include <memory>
#include <utility>

class CMarkup;
class CNominalSize;
class IdentityMapper;
class CVendor;

// A stock row that is a thin object over its stored record: the parts every kind's row answers
// alike from the record, and the pending inventory adjustment.
template <class RowInterface, class Record>
class RecordRow : public RowInterface
{
public:
    // Default assignment would leave two rows writing to one record, so it is ruled out; copying
    // goes through the constructor, which clones.
    RecordRow& operator=(const RecordRow&) = delete;
    ~RecordRow() override = default;

    // The reference follows a later SetRecord; copy the pointer to hold on to the present record.
    const std::shared_ptr<Record>& GetRecord() const { return m_record; }
    void SetRecord(std::shared_ptr<Record> record)
    {
        // Null is ignored because the forwarding methods use m_record unchecked. The pending
        // adjustment carries over to the new record.
        if (record)
            m_record = std::move(record);
    }

    // IInventoryable
    CString GetInventoryText() const override { return m_record->GetInventoryText(); }
    bool IsUnlimited() const override { return m_record->IsUnlimited(); }
    bool CanBuyMore() const override { return m_record->CanBuyMore(); }
    bool IsOffcut() const override { return m_record->IsOffcut(); }
    void SetUnlimited() override { m_record->SetUnlimited(); }
    void SetCanBuyMore(bool canBuy) override { m_record->SetCanBuyMore(canBuy); }
    void SetOffcut(bool offcut) override { m_record->SetOffcut(offcut); }

    // IBasicStockInfo
    std::shared_ptr<CVendor> GetVendor() const override { return m_record->GetVendor(); }
    const CString& GetSpecialNotes() const override { return m_record->GetSpecialNotes(); }
    const CString& GetBin() const override { return m_record->GetBin(); }
    bool IsTaxable1() const override { return m_record->IsTaxable1(); }
    bool IsTaxable2() const override { return m_record->IsTaxable2(); }
    const CMarkup& GetMarkup() const override { return m_record->GetMarkup(); }
    void SetVendor(const std::shared_ptr<CVendor>& vendor) override { m_record->SetVendor(vendor); }
    void SetSpecialNotes(const CString& notes) override { m_record->SetSpecialNotes(notes); }
    void SetBin(const CString& bin) override { m_record->SetBin(bin); }
    void SetTaxable1(bool taxable) override { m_record->SetTaxable1(taxable); }
    void SetTaxable2(bool taxable) override { m_record->SetTaxable2(taxable); }
    void SetMarkup(const CMarkup& markup) override { m_record->SetMarkup(markup); }

    // IAdjustableInventory
    void SetAdjustment(double value) override { m_adjustment = value; }
    // Only the pending amount grows, say from 5 to 8; the record is untouched until
    // ApplyAdjustment.
    void AddToAdjustment(double value) override { m_adjustment += value; }
    double GetAdjustment() const override { return m_adjustment; }
    void ApplyAdjustment(bool increase) override
    {
        // A pending 5 is passed on as 5 or -5. It is not reset afterwards, so a second call passes
        // it again.
        m_record->AdjustInventory(increase ? m_adjustment : -m_adjustment);
    }

    CString GetCommandName() const override { return m_record->GetCommandName(); }
    bool IsDeleted() const override { return m_record->IsDeleted(); }
    void SetDeleted(bool deleted) override { m_record->SetDeleted(deleted); }
    // This form has no leading version number, unlike SerializeBody, so data written by one cannot
    // be read by the other.
    void SerializeLegacyBody(ArchiveWrapper& ar) override { m_record->SerializeInline(ar); }
    std::shared_ptr<CNominalSize> DetachNominalSize() override
    {
        // Detaching comes first, so the caller gets the size that the record holds afterwards.
        m_record->DetachNominalSize();
        return m_record->GetNominalSize();
    }

    // Managed identity: version 1, then the record's mapped form.
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override
    {
        // The number takes the same place in both directions; leaving it out of one would make the
        // record's reading start at the wrong position.
        if (ar.IsStoring())
            ar.WriteInt(1);
        else
            ReadSchemaVersion(ar, 1);
        m_record->SerializeMapped(ar, mapper);
    }

protected:
    // No record stands for a new default one.
    explicit RecordRow(std::shared_ptr<Record> record)
        : m_record(record ? std::move(record) : std::make_shared<Record>())
    {
    }
    // Over a copy of the record, with no pending adjustment.
    RecordRow(const RecordRow& other)
        : IManagedIdentity(), RowInterface(other), m_record(static_cast<Record*>(other.m_record->Clone()))
    {
    }

    std::shared_ptr<Record> m_record;
    // Held by the row alone: neither serialized form includes it.
    double m_adjustment = 0.0;
};
