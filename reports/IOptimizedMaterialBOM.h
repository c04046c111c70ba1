#pragma once

#include "platform/concurrency/critical_section.h"
#include "reports/MaterialBOMBase.h"

#include <memory>
#include <vector>

class BOMLineItemBase;
class CMaterialEx;
class OptimizationResults;

// The entry of a material that the layout engine optimizes (sheet goods, dimensioned lumber):
// it gathers the rows of its targets' results. Results are delivered by the run's workers,
// under the entry's lock (GetDeliveryLock); nothing else of the entry takes it.
class IOptimizedMaterialBOM : public MaterialBOMBase
{
public:
    static constexpr int OptimizedVersion = 1;
    using Rows = std::vector<std::shared_ptr<BOMLineItemBase>>;
    using ResultsList = std::vector<std::shared_ptr<OptimizationResults>>;

    // 2 dimensioned lumber, 3 sheet goods.
    virtual int GetMaterialKind() const = 0;
    virtual std::shared_ptr<CMaterialEx> GetMaterial() const = 0;

    bool HasLineItems() const { return !m_rows.empty(); }
    bool HasContent() const override { return HasLineItems(); }
    size_t GetLineItemCount() const override { return m_rows.size(); }
    std::shared_ptr<BOMLineItemBase> GetLineItemAt(size_t index) const override { return m_rows.at(index); }
    const Rows& GetLineItems() const { return m_rows; }
    // One results set per target of the material, in arrival order.
    const ResultsList& GetResults() const { return m_results; }
    ResultsList& GetResults() { return m_results; }
    // Appends the rows in order.
    void AddLineItems(const Rows& rows);
    void AddLineItem(const std::shared_ptr<BOMLineItemBase>& row);
    // Removes every occurrence of each given row object.
    void RemoveLineItems(const Rows& rows);
    // Every row rebuilds its booked totals.
    void RecalculateLineItems() override;

    Concurrency::critical_section& GetDeliveryLock() { return m_deliveryLock; }

protected:
    // The rows as identity-mapped references: the count, then each row.
    void SerializeRows(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper, int rowKind);
    void RemapRows(const std::shared_ptr<IdentityMapper>& mapper);

private:
    Rows m_rows;
    ResultsList m_results;
    Concurrency::critical_section m_deliveryLock;
};
