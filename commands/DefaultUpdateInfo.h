/*
 * Answers the update questions in favour of a full rebuild. The answers are constants that ignore
 * their arguments, so a null target or material gets the same reply as a real one.
 */
#pragma once

#include "commands/DomainUpdateInfo.h"

// Everything may have changed: rebuild all derived data.
class DefaultUpdateInfo : public DomainUpdateInfo
{
public:
    bool UpdatesOptimizedBOMs() const override { return true; }
    bool UpdatesSheetGoodsBOM() const override { return true; }
    // False although the optimized bills are affected: RecomputesOptimizedBOMs below already
    // answers true for them.
    bool RechecksOptimizedBOMs() const override { return false; }
    bool AffectsTarget(const std::shared_ptr<OptimizationTarget>&) const override { return true; }
    bool AffectsSheetTarget(const std::shared_ptr<OptimizationTarget>&) const override { return false; }
    bool AffectsSizes() const override { return true; }
    bool RebuildsNonMilledBOM() const override { return true; }
    bool RebuildsBandingBOM() const override { return true; }
    bool RebuildsLaborBOM() const override { return true; }
    bool RebuildsRoughLumberBOM() const override { return true; }
    bool AffectsMaterial(const std::shared_ptr<CMaterialEx>&) const override { return false; }
    bool RecomputesOptimizedBOMs() const override { return true; }
    bool RebuildsTargets() const override { return true; }
    bool DiscardsResults() const override { return true; }
};
