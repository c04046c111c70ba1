/*
 * Changes a project's settings and component ID as one undoable step. The constructor copies both
 * states and derives the hints and update info from their differences; Do and Undo then only hand
 * one of the copies to the document through Apply. The sheet-good test is shared by all update
 * infos and looked up each time a target is judged.
 */
#include "document/ProjSettingsEditCmd.h"

#include "commands/UpdateHint.h"
#include "document/CPKRDoc.h"
#include "foundation/ResourceText.h"

#include <stdexcept>

namespace
{
ProjSettingsUpdateInfo::SheetGoodTargetTest& SheetGoodTest()
{
    static ProjSettingsUpdateInfo::SheetGoodTargetTest test;
    return test;
}

constexpr uint64_t ComponentIdFlags =
    HintFlags::PartReports | HintFlags::MilledParts | HintFlags::OtherItems | HintFlags::Labor;
} // namespace

void ProjSettingsUpdateInfo::SetSheetGoodTargetTest(SheetGoodTargetTest test)
{
    SheetGoodTest() = std::move(test);
}

bool ProjSettingsUpdateInfo::AffectsTarget(const std::shared_ptr<OptimizationTarget>& target) const
{
    const auto& test = SheetGoodTest();
    return test ? test(target) : true;
}

// The earlier state is copied from the document here, so the command must be built before the
// document is changed.
ProjSettingsEditCmd::ProjSettingsEditCmd(CPKRDoc& doc, const ProjSettings& settings,
                                         const CString& componentId)
    : CommandBase(0, 0, 0, 0), m_before(doc.GetProjSettings()), m_after(settings),
      m_idBefore(doc.GetProjectComponentId()), m_idAfter(componentId)
{
    const uint64_t flags = ProjSettings::GetChangeHint(m_before, m_after);
    const uint64_t extra = ProjSettings::GetChangeExtraHint(m_before, m_after);
    // Flags are passed as 32-bit halves, low half first. A material change alone gives 0x43A019,
    // so the low half is 0x43A019 and the high half 0.
    AddHintFlags(static_cast<uint32_t>(flags), static_cast<uint32_t>(flags >> 32));
    AddExtraHintFlags(static_cast<uint32_t>(extra), static_cast<uint32_t>(extra >> 32));
    const bool rotationChanged =
        m_before.GetOptimizationOptions().rotationMode != m_after.GetOptimizationOptions().rotationMode;
    SetUpdateInfo(std::make_shared<ProjSettingsUpdateInfo>(rotationChanged));
    if (m_idBefore != m_idAfter)
    {
        AddHintFlags(static_cast<uint32_t>(ComponentIdFlags), 0);
        AddExtraHintFlags(static_cast<uint32_t>(ExtraHintFlags::PartNumbers), 0);
    }
}

CString ProjSettingsEditCmd::GetDescription() const
{
    return GetResourceText(DescriptionId);
}

void ProjSettingsEditCmd::Do()
{
    Apply(m_after, m_idAfter);
}

void ProjSettingsEditCmd::Undo()
{
    Apply(m_before, m_idBefore);
}

// Do and Undo both end here, so undoing also puts the earlier rotation mode back into the user's
// preferences. With no project document it throws before anything is changed.
void ProjSettingsEditCmd::Apply(const ProjSettings& settings, const CString& componentId)
{
    auto* doc = dynamic_cast<CPKRDoc*>(GetDoc());
    if (!doc)
        throw std::logic_error("project settings edit run without a project document");
    doc->SetProjSettings(settings);
    doc->SetProjectComponentId(componentId);
    settings.StoreRotationPreference();
}
