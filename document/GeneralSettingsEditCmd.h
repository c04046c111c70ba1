#pragma once

#include "commands/CommandBase.h"
#include "document/GeneralSettings.h"

#include <memory>

class IBandingPens;
class IMaterialsFolderHost;
class ManualUpdateInfo;

// Writes a new snapshot of the user preferences, undoably; moves the raw-materials database when its
// folder changed.
class GeneralSettingsEditCmd : public CommandBase
{
public:
    static constexpr int DescriptionId = 5175;

    // The preferences as they are now are the snapshot before. Without a host the folder stays;
    // the pens, when given, follow a change of the banding colours.
    explicit GeneralSettingsEditCmd(const GeneralSettings& after, IMaterialsFolderHost* host = nullptr,
                                    IBandingPens* pens = nullptr);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;
    void Redo() override;

    const GeneralSettings& GetBefore() const { return m_before; }
    const GeneralSettings& GetAfter() const { return m_after; }

private:
    // A folder change that does not happen is written back into the target, so the preference keeps
    // the folder in use and a later undo or redo starts from it.
    void Apply(const GeneralSettings& source, GeneralSettings& target);
    bool MoveDatabase(const GeneralSettings& source, const GeneralSettings& target);

    GeneralSettings m_before;
    GeneralSettings m_after;
    std::shared_ptr<ManualUpdateInfo> m_info;
    IMaterialsFolderHost* m_host;
    IBandingPens* m_pens;
};
