#pragma once

#include "materials/NetworkSettingsEditor.h"
#include "materials/ui/NetworkPrefsPg.h"
#include "materials/ui/NetworkSetupPg.h"
#include "platform/ui/CPropertySheet.h"

// The shared-materials settings: the setup page and the preferences page over one working copy.
class NetworkSettingsSheet : public CPropertySheet
{
public:
    NetworkSettingsSheet(bool editable, bool checkedOutNote, NetworkSettings& workingCopy,
                         CWnd* parent = nullptr);

    NetworkSetupPg& GetSetupPage() { return m_setup; }
    NetworkPrefsPg& GetPrefsPage() { return m_prefs; }

protected:
    BOOL OnInitDialog() override;

private:
    NetworkSetupPg m_setup;
    NetworkPrefsPg m_prefs;
};

// The editor's sheet as the program's property sheet.
class NetworkSettingsSheetRunner : public INetworkSettingsSheet
{
public:
    explicit NetworkSettingsSheetRunner(CWnd* parent = nullptr) : m_parent(parent) {}
    bool Show(NetworkSettings& workingCopy, bool editable, bool checkedOutNote) override;

private:
    CWnd* m_parent;
};
