#pragma once

#include "reports/BOMEntryList.h"

#include <memory>

// The bill of a kind priced by unit: its entries come and go only through its own operations.
template <class Entry>
class QuantityBOM : public BOMEntryList<Entry>
{
public:
    static constexpr int OwnVersion = 1;

    void RemoveLineItem(const std::shared_ptr<MaterialBOMBase>&) override {}
    std::shared_ptr<MaterialBOMBase> AddLineItem(const std::shared_ptr<MaterialBOMBase>&) override
    {
        return nullptr;
    }

    // The entry of this very material object; a new one with no quantity when there is none.
    std::shared_ptr<Entry> FindOrAddEntry(const std::shared_ptr<typename Entry::MaterialClass>& material)
    {
        for (const auto& entry : this->GetEntries())
            if (entry->GetMaterial() == material)
                return entry;
        auto entry = std::make_shared<Entry>(material);
        this->Append(entry);
        return entry;
    }
    std::shared_ptr<Entry> GetEntryAt(size_t index) const { return this->GetEntries().at(index); }
    void RemoveEntry(const std::shared_ptr<Entry>& entry) { BOMEntryList<Entry>::RemoveLineItem(entry); }
    // The bill's totals stay as they are; the caller re-totals.
    void ClearEntries() { this->Clear(); }
    double GetTotalQuantity() const
    {
        double total = 0.0;
        for (const auto& entry : this->GetEntries())
            total += entry->GetQuantity();
        return total;
    }

    void Serialize(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override
    {
        BOMBase::Serialize(ar, mapper);
        if (ar.IsStoring())
            ar.WriteInt(OwnVersion);
        else
            ReadSchemaVersion(ar, OwnVersion);
        this->SerializeEntries(ar, mapper);
    }
};
