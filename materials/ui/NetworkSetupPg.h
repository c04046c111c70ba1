/*
 * Declares the setup page, which keeps its own copy of the folder until the sheet is accepted.
 */
#pragma once

#include "platform/ui/CPropertyPage.h"

class NetworkSettings;

// The sharing switch, the network folder of the master file and the user name for check-outs.
class NetworkSetupPg : public CPropertyPage
{
public:
    static constexpr UINT TemplateId = 32218;
    static constexpr int OverviewId = 32263;
    static constexpr int EnableId = 32262;
    static constexpr int FolderLabelId = 32259;
    static constexpr int FolderId = 32260;
    static constexpr int BrowseId = 32281;
    static constexpr int UsernameLabelId = 32261;
    static constexpr int UsernameId = 340;

    NetworkSetupPg(NetworkSettings& settings, bool editable, bool checkedOutNote);

protected:
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnEnableClicked();
    // Call after every change of the sharing box, also one made by code.
    void EnableSharingControls();

    // Held by reference and written both on clicks and in OnOK, so it must outlive the page.
    NetworkSettings& m_settings;
    bool m_editable;
    bool m_note;
    // The folder as last exchanged; it reaches the settings only in OnOK.
    CString m_folder;
};
