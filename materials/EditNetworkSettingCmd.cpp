/*
 * Applies edited shared-materials settings and puts the former ones back on undo. The constructor
 * captures the current settings and judges once whether the change is significant; Do and Undo
 * read that verdict back from the hint flags to choose their mode.
 */
#include "materials/EditNetworkSettingCmd.h"

#include "foundation/ResourceText.h"
#include "materials/SharedMaterialsMgr.h"
#include "materials/SharedSettingsFile.h"

namespace
{
constexpr int kDescriptionText = 328;
}

EditNetworkSettingCmd::EditNetworkSettingCmd(const NetworkSettings& edited)
    : CommandBase(0, 0, 0, 0), m_old(GetNetworkSettings()), m_new(edited)
{
    // This comparison has to come before the merge below, which alters m_old.
    if (NetworkSettings::IsSignificantChange(m_old, m_new))
    {
        GetHint().AddFlags(HintFlags::RawMaterialsGroup);
        GetHint().AddExtraFlags(ExtraHintFlags::DatabaseReplaced);
    }
    // An undo writes back exactly the rows the edit wrote.
    m_old.MergeChangedFlags(m_new);
}

CString EditNetworkSettingCmd::GetDescription() const
{
    return GetResourceText(kDescriptionText);
}

void EditNetworkSettingCmd::Do()
{
    SharedMaterialsMgr::GetInstance().ApplySettings(m_new, IsSignificant() ? SignificantMode : PlainMode);
}

void EditNetworkSettingCmd::Undo()
{
    SharedMaterialsMgr::GetInstance().ApplySettings(m_old, IsSignificant() ? UndoSignificantMode : PlainMode);
}
