#pragma once

#include <memory>

class OptimizationTarget;
class CMaterialEx;

// What a command changed as far as the derived project data go: the document asks these
// after every execute, undo and redo to decide which bills and targets to rebuild.
class DomainUpdateInfo
{
public:
    virtual ~DomainUpdateInfo() = default;

    virtual bool UpdatesOptimizedBOMs() const = 0;
    virtual bool UpdatesSheetGoodsBOM() const = 0;
    virtual bool RechecksOptimizedBOMs() const { return false; }
    virtual bool AffectsTarget(const std::shared_ptr<OptimizationTarget>& target) const = 0;
    virtual bool AffectsSheetTarget(const std::shared_ptr<OptimizationTarget>& /*target*/) const
    {
        return false;
    }
    virtual bool AffectsSizes() const = 0;
    virtual bool RebuildsNonMilledBOM() const = 0;
    virtual bool RebuildsBandingBOM() const = 0;
    virtual bool RebuildsLaborBOM() const = 0;
    virtual bool RebuildsRoughLumberBOM() const = 0;
    virtual bool AffectsMaterial(const std::shared_ptr<CMaterialEx>& /*material*/) const { return false; }
    virtual bool RecomputesOptimizedBOMs() const = 0;
    virtual bool RebuildsTargets() const { return false; }
    virtual bool DiscardsResults() const { return false; }
};
