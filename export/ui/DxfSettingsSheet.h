#pragma once

#include "export/DxfSettings.h"
#include "platform/ui/CPropertyPage.h"
#include "platform/ui/CPropertySheet.h"

class UserPrefsBase;

// Where the DXF export writes and whether it makes a folder per material; the outline import's
// switch.
class DxfGeneralPg : public CPropertyPage
{
public:
    static constexpr UINT TemplateId = 32033;
    static constexpr int FolderLabelId = 32189;
    static constexpr int FolderId = 32190;
    static constexpr int SeparateFoldersId = 32191;
    static constexpr int ImportIfAvailableId = 32337;

    explicit DxfGeneralPg(DxfSettings& settings);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    DxfSettings& m_settings;
    CString m_folder;
};

// The layers the DXF export writes, their names and the colours of parts and substrate.
class DxfLayersPg : public CPropertyPage
{
public:
    static constexpr UINT TemplateId = 32215;
    static constexpr int IntroId = 32213;
    static constexpr int PartsLabelId = 32214;
    static constexpr int PartsLayerId = 32208;
    static constexpr int PartsColorId = 32196;
    static constexpr int UseImportedId = 32335;
    static constexpr int PreserveHeaderId = 32336;
    static constexpr int IncludeLabelsId = 32332;
    static constexpr int LabelsLayerId = 32210;
    static constexpr int IncludeSummaryId = 32333;
    static constexpr int SummaryLayerId = 32211;
    static constexpr int IncludeSubstrateId = 32334;
    static constexpr int SubstrateLayerId = 32212;
    static constexpr int SubstrateColorId = 32195;
    static constexpr int RestoreDefaultsId = 32209;

    explicit DxfLayersPg(DxfSettings& settings);

    // The page's controls as a layers reset would leave the record; the record waits for OK.
    void OnRestoreDefaults();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void ShowSettings(const DxfSettings& settings);

    DxfSettings& m_settings;
};

// The DXF import and export settings: two pages over one record, saved to the preferences when
// closed with OK.
class DxfSettingsSheet : public CPropertySheet
{
public:
    static constexpr int CaptionText = 177;

    explicit DxfSettingsSheet(UserPrefsBase& prefs, CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    const DxfSettings& GetSettings() const { return m_settings; }
    DxfGeneralPg& GeneralPage() { return m_general; }
    DxfLayersPg& LayersPage() { return m_layers; }

protected:
    BOOL OnInitDialog() override;

private:
    UserPrefsBase& m_prefs;
    DxfSettings m_settings;
    DxfGeneralPg m_general;
    DxfLayersPg m_layers;
};
