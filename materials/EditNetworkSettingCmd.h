#pragma once

#include "commands/CommandBase.h"
#include "materials/NetworkSettings.h"

// The undoable change of the shared-materials settings. A significant change (sharing turned
// on, another network folder) replaces the database and says so in its hint.
class EditNetworkSettingCmd : public CommandBase
{
public:
    // The modes ApplySettings is given.
    static constexpr int PlainMode = 0;
    static constexpr int SignificantMode = 1;
    static constexpr int UndoSignificantMode = 2;

    explicit EditNetworkSettingCmd(const NetworkSettings& edited);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;

    bool IsSignificant() const { return GetHint().HasFlags(HintFlags::RawMaterialsGroup); }
    const NetworkSettings& GetOldSettings() const { return m_old; }
    const NetworkSettings& GetNewSettings() const { return m_new; }

private:
    NetworkSettings m_old;
    NetworkSettings m_new;
};
