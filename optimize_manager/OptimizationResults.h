#pragma once

#include "foundation/IdentityMapper.h"
#include "platform/core/CString.h"

#include <memory>
#include <vector>

class ArchiveWrapper;
class DisplayDiagram;
class IdenticalDiagramStack;
class IOptimizedBOMLineItem;
class OptTargetBase;
class OptTargetCriteria;
class OptimizationTarget;

// What one optimization of one sheet-good or dimensioned-lumber target left behind: the target,
// its diagram stacks (in the order the naming gives them) and the bill rows that count the stock
// those stacks use, one row per stock row. A stack belongs to the first row whose stock row is the
// very row object of the stack's stock; a stack whose row has no bill row belongs to none.
class OptimizationResults
{
public:
    static constexpr int Version = 1;
    // The type tags of the bill rows a file may hold: sheet goods, dimensioned lumber, rough lumber.
    static constexpr unsigned SheetGoodLineItemTag = 1;
    static constexpr unsigned DimLumberLineItemTag = 2;
    static constexpr unsigned RoughLumberLineItemTag = 3;

    using StackPtr = std::shared_ptr<IdenticalDiagramStack>;
    using Stacks = std::vector<StackPtr>;
    using LineItemPtr = std::shared_ptr<IOptimizedBOMLineItem>;
    using LineItems = std::vector<LineItemPtr>;
    // Makes the empty bill row of a type tag when loading (the bills own the row classes); a row
    // it does not make, or that is no row that counts stock, is a damaged file.
    using LineItemFactory = IdentityMapper::Factory;

    // Before loading: a placeholder target that loading fills or replaces.
    OptimizationResults();
    explicit OptimizationResults(std::shared_ptr<OptimizationTarget> target);
    // Orders its copy of the stacks; the rows keep the order given.
    OptimizationResults(std::shared_ptr<OptimizationTarget> target, Stacks stacks, LineItems lineItems);
    virtual ~OptimizationResults();

    OptimizationResults(const OptimizationResults&) = delete;
    OptimizationResults& operator=(const OptimizationResults&) = delete;

    virtual bool IsPending() const { return false; }
    // The target's thickness.
    virtual void GetDescription(CString& text) const;

    const std::shared_ptr<OptimizationTarget>& GetTarget() const { return m_target; }
    std::shared_ptr<OptTargetCriteria> GetCriteria() const;
    const Stacks& GetDiagramStacks() const { return m_diagramStacks; }
    Stacks& GetDiagramStacks() { return m_diagramStacks; }
    const LineItems& GetBOMLineItems() const { return m_lineItems; }
    LineItems& GetBOMLineItems() { return m_lineItems; }
    bool HasDiagramStacks() const { return !m_diagramStacks.empty(); }
    bool HasCheckedStack(bool firstCopyOnly) const;
    // Equal criteria: two target objects of one material and thickness share one entry.
    bool IsForTarget(const std::shared_ptr<OptTargetBase>& target) const;
    // The first row, in list order, whose stock row is the stack's.
    LineItemPtr FindLineItem(const StackPtr& stack) const;

    // A stack made by a hand edit: listed by its row, which counts it at its next recalculation.
    void AddStack(const StackPtr& stack);
    // Undo of removing an empty diagram: true when the given row had to join the results (the
    // caller then adds it to the material bill); false when the stack's row was already here.
    bool AddStackToLineItem(const StackPtr& stack, const LineItemPtr& lineItem);
    void RemoveStack(const StackPtr& stack);
    // Answers the stack's row (none when it had none); a row left without stacks leaves the
    // results, and the caller takes it off the material bill too.
    LineItemPtr RemoveStackAndLineItem(const StackPtr& stack);
    void SetFancyAnnotationStyleForAll(bool fancy);
    // Unpinned stacks that hold a layout in the style show it; the others keep theirs.
    void ApplyPreferredStyle(int style);
    // Enters the stacks into the open project's naming, which orders and numbers them.
    void Reindex();
    // On locking the project: the target keeps its place and re-points its own references.
    void RemapReferences(const std::shared_ptr<IdentityMapper>& mapper);
    void Serialize(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                   const LineItemFactory& lineItems);

private:
    void RemoveFromStacks(const StackPtr& stack);

    std::shared_ptr<OptimizationTarget> m_target;
    Stacks m_diagramStacks;
    LineItems m_lineItems;
};

// The results of a target not optimized yet: "Pending", without stacks or rows.
class OptResultsPending : public OptimizationResults
{
public:
    explicit OptResultsPending(std::shared_ptr<OptimizationTarget> target);

    bool IsPending() const override { return true; }
    void GetDescription(CString& text) const override;
};

// The order of two results by their targets' criteria (the layouts tree sorts with it).
bool ResultsCriteriaLess(const std::shared_ptr<OptimizationResults>& a,
                         const std::shared_ptr<OptimizationResults>& b);

// The user picks a layout style for a displayed copy. A manual layout the diagram does not hold
// yet is made by an undoable command, which also pins the stack: then the answer is true.
bool SwitchDiagramStyle(const DisplayDiagram& displayDiagram, int style);
