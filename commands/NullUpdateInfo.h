/*
 * Answers false to every pure query, and the base's defaults for the others are false too, so
 * RouteCommandUpdate starts no rebuild for it and goes straight on to merging the command's hint.
 */
#pragma once

#include "commands/DomainUpdateInfo.h"

// Nothing derived needs rebuilding.
class NullUpdateInfo : public DomainUpdateInfo
{
public:
    bool UpdatesOptimizedBOMs() const override { return false; }
    bool UpdatesSheetGoodsBOM() const override { return false; }
    bool AffectsTarget(const std::shared_ptr<OptimizationTarget>&) const override { return false; }
    bool AffectsSizes() const override { return false; }
    bool RebuildsNonMilledBOM() const override { return false; }
    bool RebuildsBandingBOM() const override { return false; }
    bool RebuildsLaborBOM() const override { return false; }
    bool RebuildsRoughLumberBOM() const override { return false; }
    bool RecomputesOptimizedBOMs() const override { return false; }
};
