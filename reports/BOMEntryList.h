/*
 * Supplies the storage half of a bill: a vector of typed entries behind the untyped interface of
 * BOMBase. Entries come in through AddLineItem, which checks their class, or through Append and
 * loading, where the type is already known. A derived bill calls SerializeEntries itself, after
 * the base part, and Entry needs a default constructor for loading.
 */
#pragma once

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "reports/BOMBase.h"
#include "reports/MaterialBOMBase.h"
#include "reports/StoredCounts.h"

#include <algorithm>
#include <memory>
#include <vector>

// The entry list that every per-kind bill keeps, of the bill's own entry class. Entries are
// written inline, once each, inside their bill.
template <class Entry, class Base = BOMBase>
class BOMEntryList : public Base
{
public:
    using Entries = std::vector<std::shared_ptr<Entry>>;

    void Clear() override { m_entries.clear(); }
    size_t GetCount() const override { return m_entries.size(); }
    std::shared_ptr<MaterialBOMBase> GetLineItemAt(size_t index) const override
    {
        // An index past the end throws std::out_of_range.
        return m_entries.at(index);
    }
    void RemoveLineItem(const std::shared_ptr<MaterialBOMBase>& entry) override
    {
        // Compares object addresses, so another entry of the same material stays.
        std::erase_if(m_entries, [&](const std::shared_ptr<Entry>& e) { return e.get() == entry.get(); });
    }
    std::shared_ptr<MaterialBOMBase> AddLineItem(const std::shared_ptr<MaterialBOMBase>& entry) override
    {
        // The cast also gives null for a null entry, so neither a null nor a foreign entry gets
        // into the list this way.
        auto typed = std::dynamic_pointer_cast<Entry>(entry);
        if (!typed)
            return nullptr;
        m_entries.push_back(typed);
        return typed;
    }
    void Sort() override { std::sort(m_entries.begin(), m_entries.end(), MaterialBOMNameLess()); }

    const Entries& GetEntries() const { return m_entries; }

protected:
    void Append(const std::shared_ptr<Entry>& entry) { m_entries.push_back(entry); }
    // The count and each entry's body.
    void SerializeEntries(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper)
    {
        if (ar.IsStoring())
        {
            ar.WriteInt(static_cast<int>(m_entries.size()));
            for (const auto& entry : m_entries)
                entry->Serialize(ar, mapper);
            return;
        }
        const int count = ReadBOMCount(ar);
        // Entries are read into a local list and moved in at the end. If a read throws halfway,
        // say at entry 3 of 5, the bill keeps its previous entries rather than a mix.
        Entries loaded;
        for (int i = 0; i < count; ++i)
        {
            auto entry = std::make_shared<Entry>();
            entry->Serialize(ar, mapper);
            loaded.push_back(entry);
        }
        m_entries = std::move(loaded);
    }

private:
    Entries m_entries;
};
