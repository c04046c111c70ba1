#pragma once

#include "commands/CommandBase.h"
#include "commands/DomainUpdateInfo.h"
#include "document/ProjSettings.h"

#include <functional>
#include <memory>

class CPKRDoc;

// What a settings edit changes for the optimization: a new rotation mode changes how sheet-good
// parts may be placed, so sheet-good targets are redone.
class ProjSettingsUpdateInfo : public DomainUpdateInfo
{
public:
    // Whether a target is one of sheet goods; until optimization management answers, every target is
    // taken for one, which redoes more than needed but never too little.
    using SheetGoodTargetTest = std::function<bool(const std::shared_ptr<OptimizationTarget>&)>;
    static void SetSheetGoodTargetTest(SheetGoodTargetTest test);

    explicit ProjSettingsUpdateInfo(bool rotationChanged) : m_rotationChanged(rotationChanged) {}

    bool UpdatesOptimizedBOMs() const override { return m_rotationChanged; }
    bool UpdatesSheetGoodsBOM() const override { return false; }
    bool AffectsTarget(const std::shared_ptr<OptimizationTarget>& target) const override;
    bool AffectsSizes() const override { return false; }
    bool RebuildsNonMilledBOM() const override { return false; }
    bool RebuildsBandingBOM() const override { return false; }
    bool RebuildsLaborBOM() const override { return false; }
    bool RebuildsRoughLumberBOM() const override { return false; }
    bool RecomputesOptimizedBOMs() const override { return false; }

private:
    bool m_rotationChanged;
};

// Gives the project new settings and a new component ID, undoably.
class ProjSettingsEditCmd : public CommandBase
{
public:
    static constexpr int DescriptionId = 5174;

    ProjSettingsEditCmd(CPKRDoc& doc, const ProjSettings& settings, const CString& componentId);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;

private:
    void Apply(const ProjSettings& settings, const CString& componentId);

    ProjSettings m_before;
    ProjSettings m_after;
    CString m_idBefore;
    CString m_idAfter;
};
