/*
 * Declares a property page that joins two material choosers with one check that is consulted
 * before either changes. The strings start from the document, are edited through DoDataExchange
 * and leave through OnOK. The page holds references to the document and the sheet, so both must
 * stay alive while it is in use.
 */
#pragma once

#include "document/ui/MaterialChoiceGroup.h"
#include "document/ui/PinnedMaterialCheck.h"
#include "platform/ui/CPropertyPage.h"

class CPKRDoc;
class CProjSettingsSheet;

// Gen: General. The General page of the project settings: the project's name, its component ID,
// and its primary and secondary materials.
class CProjSettingsGenPg : public CPropertyPage
{
public:
    static constexpr UINT TemplateId = 12;
    static constexpr int IDC_PROJECT_NAME = 25;
    static constexpr int IDC_COMPONENT_ID = 246;
    static constexpr int IDC_PRIMARY_LIST = 264;
    static constexpr int IDC_SECONDARY_LIST = 268;
    static constexpr int IDC_PRIMARY_ROUGH = 289;
    static constexpr int IDC_PRIMARY_DIM = 290;
    static constexpr int IDC_PRIMARY_SHEET = 291;
    // These three are not consecutive (286, 292, 287), so the group is given a list of IDs, not a
    // range.
    static constexpr int IDC_SECONDARY_ROUGH = 286;
    static constexpr int IDC_SECONDARY_DIM = 292;
    static constexpr int IDC_SECONDARY_SHEET = 287;
    static constexpr int IDC_TIP = 32234;

    CProjSettingsGenPg(CPKRDoc& doc, CProjSettingsSheet& sheet);

    static CDialogTemplate MakeTemplate();

    // Gives access to the live group. The confirmation is asked by the page's click and selection
    // handlers, not by this accessor.
    MaterialChoiceGroup& GetPrimaryGroup() { return m_primary; }
    MaterialChoiceGroup& GetSecondaryGroup() { return m_secondary; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The role must match the group, as it tells the pinned check which material is about to
    // change.
    void OnKindClicked(MaterialChoiceGroup& group, int role, int id);
    void OnListChanged(MaterialChoiceGroup& group, int role);

    CPKRDoc& m_doc;
    CProjSettingsSheet& m_sheet;
    CString m_projectName;
    CString m_componentId;
    MaterialChoiceGroup m_primary;
    MaterialChoiceGroup m_secondary;
    PinnedMaterialCheck m_pinnedCheck;
};
