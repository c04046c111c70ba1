#pragma once

#include "materials/CRoughLumber.h"
#include "platform/concurrency/critical_section.h"
#include "reports/IAdjustableInventoryMatBOM.h"
#include "reports/MaterialBOMBase.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

class BOMLineItemBase;

// The rough-lumber entry of one rough lumber: the rows of its estimate and the targets that
// were estimated.
class NamedRoughLumberBOM : public MaterialBOMBase, public IAdjustableInventoryMatBOM
{
public:
    static constexpr int OwnVersion = 1;
    using Rows = std::vector<std::shared_ptr<BOMLineItemBase>>;
    using Targets = std::set<std::shared_ptr<OptTargetBase>>;
    // Makes the blank target that a stored target reference is read into; the optimization
    // manager installs it. Without one a stored target makes the file unreadable.
    using TargetFactory = std::function<std::shared_ptr<OptTargetBase>()>;
    static void SetTargetFactory(TargetFactory factory);

    NamedRoughLumberBOM();
    explicit NamedRoughLumberBOM(std::shared_ptr<CRoughLumber> material);

    CString GetName() const override { return m_material->GetName(); }
    ULONGLONG GetMaterialIdentity() const override { return m_material->GetIdentity(); }
    std::shared_ptr<CMaterialEx> GetMaterial() const override { return m_material; }
    // Every estimated target is optimized (also when there is none).
    bool IsComplete() const override;
    bool HasResults() const override { return !m_targets.empty(); }
    bool HasContent() const override { return !m_rows.empty(); }
    size_t GetLineItemCount() const override { return m_rows.size(); }
    std::shared_ptr<BOMLineItemBase> GetLineItemAt(size_t index) const override { return m_rows.at(index); }
    // Drops the rows of the target's thickness; keeps the target when it has parts.
    void UpdateForTarget(const std::shared_ptr<OptTargetBase>& target) override;

    // Under the entry's lock: appends the rows, then re-totals when complete.
    void AddLineItems(const Rows& rows);
    void AddLineItem(const std::shared_ptr<BOMLineItemBase>& row) { m_rows.push_back(row); }
    void AddTarget(const std::shared_ptr<OptTargetBase>& target) { m_targets.insert(target); }
    const Targets& GetTargets() const { return m_targets; }

    void Serialize(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    void Remap(std::shared_ptr<IdentityMapper> mapper) override;

private:
    std::shared_ptr<CRoughLumber> m_material;
    Rows m_rows;
    Targets m_targets;
    Concurrency::critical_section m_lock;
};
