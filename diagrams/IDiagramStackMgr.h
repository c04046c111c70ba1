#pragma once

#include <functional>
#include <memory>
#include <vector>

class CMilledPart;
class IDoc;
class IdenticalDiagramStack;
class IOptimizableMaterial;
class OptimizationResults;
class PinnedItemsRegistry;

// What the diagram commands ask of the project's optimization and bills manager (BOMOptMgr),
// which holds the targets, their results and the pinned-items registry.
class IDiagramStackMgr
{
public:
    using StackPtr = std::shared_ptr<IdenticalDiagramStack>;
    using Stacks = std::vector<StackPtr>;

    virtual ~IDiagramStackMgr() = default;

    virtual PinnedItemsRegistry& GetPinnedItemsRegistry() = 0;

    // Pins the stack with the registry and puts it in its target's pinned list; and back.
    virtual void PinDiagramStack(const StackPtr& stack) = 0;
    virtual void UnpinDiagramStack(const StackPtr& stack) = 0;
    // The same, and the stack's target is to be optimized again.
    virtual void UnpinAndInvalidate(const StackPtr& stack) = 0;
    virtual void RepinAndInvalidate(const StackPtr& stack) = 0;

    // A stack split off by a command joins its material's bill (and its target's pinned list
    // when pinned), and leaves them on undo.
    virtual void AddSpawnedStack(const StackPtr& stack) = 0;
    virtual void RemoveSpawnedStack(const StackPtr& stack) = 0;
    // Renumbers the diagrams after a part was added to or removed from the stack.
    virtual void CommitResultsFor(const StackPtr& stack) = 0;

    // With count equal to the stack's copies the stack leaves the results and its bill;
    // otherwise it loses one copy. Restore is the undo.
    virtual void RemoveEmptyStack(const StackPtr& stack, int count,
                                  const std::shared_ptr<OptimizationResults>& results) = 0;
    virtual void RestoreEmptyStack(const StackPtr& stack, int count,
                                   const std::shared_ptr<OptimizationResults>& results) = 0;

    virtual void CollectSheetGoodDiagramStacks(Stacks& out) const = 0;
    virtual void CollectDimLumberDiagramStacks(Stacks& out) const = 0;
    virtual void
    CollectUnpinnedStacksOfMaterial(Stacks& out,
                                    const std::shared_ptr<IOptimizableMaterial>& material) const = 0;
    virtual void CollectAllPinnedStacks(Stacks& out) const = 0;
    virtual void CollectPinnedStacks(Stacks& out, bool dimLumber) const = 0;
    virtual void CollectPinnedStacksMatching(Stacks& out,
                                             const std::shared_ptr<IOptimizableMaterial>& material) const = 0;
    virtual void CollectPinnedStacksWithPart(Stacks& out, const CMilledPart* part) const = 0;
};

// The document as the diagram commands see it, beside IDoc: the document implements both.
class IDiagramDoc
{
public:
    virtual ~IDiagramDoc() = default;
    virtual IDiagramStackMgr* GetDiagramStackMgr() = 0;
};

// The manager of the document a command runs on; a document without one is a programming error.
IDiagramStackMgr& DiagramStackMgrOf(IDoc* doc);

// How a document that is no IDiagramDoc hands out its manager: the project document sits below the
// diagrams, so the optimization manager above both installs this.
using DiagramStackMgrSource = std::function<IDiagramStackMgr*(IDoc*)>;
void SetDiagramStackMgrSource(DiagramStackMgrSource source);
