#pragma once

#include "diagrams/IDiagramStackMgr.h"
#include "materials/PinnedItemsRegistry.h"
#include "reports/IOptimizedBOMOwner.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

class ArchiveWrapper;
class BOM;
class BOMBase;
class CLaborPart;
class CMaterialEx;
class CMilledPart;
class CNonMilledPart;
class CPKRDoc;
class DomainUpdateInfo;
class IdenticalDiagramStack;
class IdentityMapper;
class IOptimizableMaterial;
class IOptimizedBOMLineItem;
class IOptimizedMaterialBOM;
class IOptimizedTopLevelBOM;
class MaterialBOMBase;
class OptimizationResults;
class OptimizationTarget;
class OptTargetBase;
class OptTargetsMgr;
class ReportsData;
struct OptJobSettings;

// BOM: bill of materials; Opt: optimization; Mgr: manager. The document's owner of everything
// optimization and the bills produce: the six bills, the optimization targets, the pinned-items
// registry and the report data. The document reports its part changes here, the run optimizes
// each target through it and the project file keeps its record; the diagram commands and the
// optimized bills, which sit below, reach it through their interfaces. UI thread only, except
// OptimizeTarget, which the run calls for different targets on worker threads.
class BOMOptMgr : public std::enable_shared_from_this<BOMOptMgr>,
                  public IDiagramStackMgr,
                  public IOptimizedBOMOwner
{
public:
    using TargetPtr = std::shared_ptr<OptTargetBase>;
    using StackPtr = IDiagramStackMgr::StackPtr;
    using Stacks = IDiagramStackMgr::Stacks;
    using ResultsList = std::vector<std::shared_ptr<OptimizationResults>>;

    // Format flags of the record: 1 every bill, 2 (older) the sheet goods alone.
    static constexpr int FormatAllBills = 1;
    static constexpr int FormatSheetGoodsOnly = 2;
    // Quantities of labor and other items at or below this leave the bill.
    static constexpr double EmptyQuantity = 0.00001;

    BOMOptMgr();
    ~BOMOptMgr() override;
    BOMOptMgr(const BOMOptMgr&) = delete;
    BOMOptMgr& operator=(const BOMOptMgr&) = delete;

    virtual void RefreshTargetInBill(const TargetPtr& target, bool dropEmptyBill);
    virtual void AddNonMilledPart(const CNonMilledPart& part);
    virtual void AddLaborPart(const CLaborPart& part);
    virtual void AddMilledPart(CMilledPart& part);
    virtual void AddPartBanding(const CMilledPart& part, bool addToBill);
    virtual void RemoveNonMilledPart(const CNonMilledPart& part);
    virtual void RemoveLaborPart(const CLaborPart& part);
    virtual void RemoveMilledPart(CMilledPart& part);
    virtual void RemovePartBanding(const CMilledPart& part);
    // 0 everything, 1 keeps the diagram names, 2 keeps the targets that hold pinned stacks.
    virtual void Reset(int mode);
    virtual void AddDocumentParts(const CPKRDoc& document);

    void RebuildAll(const CPKRDoc& document);
    void CollectTargetsToDo(int kindMask, std::vector<TargetPtr>& out) const;
    bool AreBillsComplete() const;
    // On a worker thread: the target's job runs and delivers to the target's material bill.
    // False when the job did not finish (cancelled, or no bill of its kind).
    bool OptimizeTarget(const TargetPtr& target, const OptJobSettings& settings);
    // The diagram names of all results, after a run and after the part commands.
    void CommitResults();
    void CommitResultsFor(const StackPtr& stack) override;
    void ReaddTargetParts(const TargetPtr& target);
    void ReaddTargetParts(const std::shared_ptr<OptimizationTarget>& target) override;
    void ResetFromFlag(bool keepNames);
    void InvalidateTarget(CMilledPart& part);
    void RegroupLumberTargets();
    void RegroupRoughLumberTargets();
    void RecalculateCosts();
    void RebuildBanding(const CPKRDoc& document);
    void RebuildBandingStatistics(const CPKRDoc& document);
    void RebuildLabor(const CPKRDoc& document);
    void RebuildNonMilled(const CPKRDoc& document);
    void LockProject(const std::shared_ptr<IdentityMapper>& mapper);
    void Serialize(ArchiveWrapper& ar, bool locked, const std::shared_ptr<IdentityMapper>& mapper);
    bool HasCheckedDiagrams(bool firstCopyOnly) const;
    bool HasOptimizedContent() const;
    void SetFancyAnnotationStyle(bool sheetGoods, bool fancy);
    // A change the notice names puts the sheet-good targets whose parts it affects out of date
    // (the first), or every sheet-good and dimensioned-lumber target it affects (the second).
    void UpdateSheetGoodTargets(const DomainUpdateInfo& notice);
    void UpdateOptimizedTargets(const DomainUpdateInfo& notice);

    void CollectSheetGoodDiagramStacks(Stacks& out) const override;
    void CollectDimLumberDiagramStacks(Stacks& out) const override;
    void CollectUnpinnedStacks(Stacks& out, bool sheetGoods) const;
    void CollectAllUnpinnedStacks(Stacks& out) const;
    void PinDiagramStack(const StackPtr& stack) override;
    void UnpinDiagramStack(const StackPtr& stack) override;
    void UnpinAndInvalidate(const StackPtr& stack) override;
    void RepinAndInvalidate(const StackPtr& stack) override;
    void AddSpawnedStack(const StackPtr& stack) override;
    void RemoveSpawnedStack(const StackPtr& stack) override;
    void RemoveEmptyStack(const StackPtr& stack, int count,
                          const std::shared_ptr<OptimizationResults>& results) override;
    void RestoreEmptyStack(const StackPtr& stack, int count,
                           const std::shared_ptr<OptimizationResults>& results) override;
    // Unpinned stacks of the materials the notice names take their saw setup's preferred style
    // where they have a layout in it.
    void ApplySawSetupStyle(const DomainUpdateInfo& notice);
    void
    CollectUnpinnedStacksOfMaterial(Stacks& out,
                                    const std::shared_ptr<IOptimizableMaterial>& material) const override;
    void CollectAllPinnedStacks(Stacks& out) const override;
    void CollectPinnedStacksMatching(Stacks& out,
                                     const std::shared_ptr<IOptimizableMaterial>& material) const override;
    void CollectPinnedStacks(Stacks& out, bool dimLumber) const override;
    void CollectPinnedStacksWithPart(Stacks& out, const CMilledPart* part) const override;

    // The optimized results the bills hold for the engine-optimized targets, in the targets'
    // order whichever job finished first; results of targets the collection no longer holds
    // (a locked project's file keeps them) follow in the bills' order.
    ResultsList GetResults(bool dimLumber) const;
    std::shared_ptr<OptimizationResults> GetResultsFor(const OptimizationTarget* target) const;

    const std::shared_ptr<BOM>& GetBOM() const { return m_bom; }
    const std::shared_ptr<ReportsData>& GetReportsData() const { return m_reportsData; }
    const std::shared_ptr<OptTargetsMgr>& GetOptTargets() const { return m_targets; }
    PinnedItemsRegistry& GetPinnedItemsRegistry() override { return m_pinnedItems; }
    const PinnedItemsRegistry& GetPinnedItemsRegistry() const { return m_pinnedItems; }
    void ClearPinnedItems() { m_pinnedItems.Clear(); }
    bool IsLocked() const { return m_locked; }

private:
    class ResultsRelay;

    std::shared_ptr<BOMBase> SelectTopLevelBill(const OptTargetBase& target) const;
    std::shared_ptr<MaterialBOMBase> FindOrAddMaterialBill(const OptTargetBase& target) const;
    static bool NeedsBanding(const CMilledPart& part);
    void AddTargetsForParts(const std::vector<CMilledPart*>& parts);
    std::shared_ptr<IOptimizedTopLevelBOM> OptimizedBill(bool dimLumber) const;
    std::shared_ptr<OptimizationTarget> TargetOfStack(const StackPtr& stack) const;
    std::shared_ptr<IOptimizedMaterialBOM> MaterialBillOfStack(const StackPtr& stack) const;
    std::shared_ptr<OptimizationResults> ResultsHoldingStack(const StackPtr& stack) const;

    std::shared_ptr<BOM> m_bom;
    std::shared_ptr<ReportsData> m_reportsData;
    std::shared_ptr<OptTargetsMgr> m_targets;
    PinnedItemsRegistry m_pinnedItems;
    bool m_locked = false;
    std::vector<std::shared_ptr<BOMBase>> m_bills;
    // Rough-lumber estimates run one at a time: their entries share one bill.
    std::mutex m_roughLumberRun;
    // The bill rows that removing an empty stack took out of the bills, for its undo.
    std::map<StackPtr, std::shared_ptr<IOptimizedBOMLineItem>> m_removedStackRows;
};
