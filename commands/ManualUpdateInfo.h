/*
 * Carries rebuild answers that are fixed in advance instead of being worked out from a command's
 * data. The maker calls the setters first and then hands the object on as a DomainUpdateInfo,
 * whose interface can only ask. Every flag starts false, so an object left untouched answers like
 * NullUpdateInfo.
 */
#pragma once

#include "commands/DomainUpdateInfo.h"

// Answers the six queries its maker set; every other query is false.
class ManualUpdateInfo : public DomainUpdateInfo
{
public:
    void SetRebuildsNonMilledBOM(bool value) { m_rebuildsNonMilledBOM = value; }
    void SetUpdatesOptimizedBOMs(bool value) { m_updatesOptimizedBOMs = value; }
    void SetAffectsTarget(bool value) { m_affectsTarget = value; }
    void SetAffectsSizes(bool value) { m_affectsSizes = value; }
    void SetRecomputesOptimizedBOMs(bool value) { m_recomputesOptimizedBOMs = value; }
    void SetRebuildsRoughLumberBOM(bool value) { m_rebuildsRoughLumberBOM = value; }

    bool UpdatesOptimizedBOMs() const override { return m_updatesOptimizedBOMs; }
    bool UpdatesSheetGoodsBOM() const override { return false; }
    // The target is ignored: one flag answers for all targets alike, while AffectsSheetTarget
    // keeps the base's false.
    bool AffectsTarget(const std::shared_ptr<OptimizationTarget>&) const override { return m_affectsTarget; }
    bool AffectsSizes() const override { return m_affectsSizes; }
    bool RebuildsNonMilledBOM() const override { return m_rebuildsNonMilledBOM; }
    bool RebuildsBandingBOM() const override { return false; }
    bool RebuildsLaborBOM() const override { return false; }
    bool RebuildsRoughLumberBOM() const override { return m_rebuildsRoughLumberBOM; }
    bool RecomputesOptimizedBOMs() const override { return m_recomputesOptimizedBOMs; }

private:
    bool m_rebuildsNonMilledBOM = false;
    bool m_updatesOptimizedBOMs = false;
    bool m_affectsTarget = false;
    bool m_affectsSizes = false;
    bool m_recomputesOptimizedBOMs = false;
    bool m_rebuildsRoughLumberBOM = false;
};
