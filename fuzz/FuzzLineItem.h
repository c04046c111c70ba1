/*
 * Stands in for a bill row when optimization results are written or read, holding one shared stock
 * row and a list of diagram stacks. On loading, Make turns a type tag into an empty item, and
 * SerializeBody then fills in its stock row. The stacks live in memory only: SerializeBody neither
 * writes nor reads them.
 */
#pragma once

#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "materials/IOptimizableSize.h"
#include "optimize/StockRowComparisons.h"
#include "optimize_manager/IOptimizedBOMLineItem.h"

#include <algorithm>
#include <memory>

// A bill row that counts one stock row, whose record is that row as a typed reference: what the
// results' reader needs of a row, without the bills. Type tag 1.
class FuzzLineItem : public IOptimizedBOMLineItem, public ManagedIdentityNotRemappedOnLockProject
{
public:
    static constexpr unsigned TypeTag = 1;

    FuzzLineItem() = default;
    explicit FuzzLineItem(std::shared_ptr<IOptimizableSize> row) : m_row(std::move(row)) {}

    static IdentityMapper::Object Make(unsigned tag)
    {
        // An unknown tag, such as 0 or 2, gives null rather than an item.
        return tag == TypeTag ? std::make_shared<FuzzLineItem>() : nullptr;
    }

    std::shared_ptr<IOptimizableSize> GetSizeRow() const override { return m_row; }
    const Stacks& GetStacks() const override { return m_stacks; }
    void AddStack(const StackPtr& stack) override { m_stacks.push_back(stack); }
    void AttachStack(const StackPtr& stack) override { m_stacks.push_back(stack); }
    void DetachStack(const StackPtr& stack) override { RemoveStack(stack); }
    void RemoveStack(const StackPtr& stack) override
    {
        // Drops every entry equal to the pointer, so a stack added twice goes completely; one that
        // is not in the list changes nothing.
        m_stacks.erase(std::remove(m_stacks.begin(), m_stacks.end(), stack), m_stacks.end());
    }

    int GetTypeCode() const override { return static_cast<int>(TypeTag); }
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override
    {
        if (ar.IsStoring())
        {
            IdentityMapper::SerializeNewRef(ar, mapper, CreateOptimizableSize, m_row);
            return;
        }
        // Nothing is passed in when loading; the row comes back as the mapper's object and has to
        // be cast to the stock row interface.
        m_row = IdentityMapper::CastRef<IOptimizableSize>(
            ar, IdentityMapper::SerializeNewRef(ar, mapper, CreateOptimizableSize, nullptr));
    }
    void KeepRef(std::shared_ptr<IdentityMapper>) override {}

private:
    std::shared_ptr<IOptimizableSize> m_row;
    Stacks m_stacks;
};
