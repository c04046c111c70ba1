#pragma once

#include "platform/ui/CComboBox.h"
#include "platform/ui/CPropertyPage.h"

#include <array>
#include <memory>

class CPKRDoc;
class CProjSettingsSheet;
class IBandingMaterial;

// Pg: page. The project's default primary and secondary banding materials.
class BVFSettingsPg : public CPropertyPage
{
public:
    static constexpr UINT TemplateId = 32212;
    static constexpr int TitleTextId = 41;
    static constexpr int PinnedTextId = 232;
    static constexpr int IDC_PRIMARY = 507;
    static constexpr int IDC_SECONDARY = 37;
    enum Role
    {
        Primary = 1,
        Secondary = 2
    };

    BVFSettingsPg(CPKRDoc& doc, CProjSettingsSheet& sheet);
    static CDialogTemplate MakeTemplate();
    static void Register();

    // Whether the role's banding may change: with parts of that role on pinned diagrams only when
    // the user agrees to unpin them; once agreed, not asked again while the sheet is open.
    bool ConfirmRoleChange(int role);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void OnSelectionChange(int role);
    std::shared_ptr<IBandingMaterial> Selected(int role);
    void Select(int role, const std::shared_ptr<IBandingMaterial>& banding);
    CComboBox& Combo(int role) { return role == Primary ? m_primary : m_secondary; }

    CPKRDoc& m_doc;
    CProjSettingsSheet& m_sheet;
    CComboBox m_primary;
    CComboBox m_secondary;
    std::array<std::shared_ptr<IBandingMaterial>, 2> m_current;
    std::array<bool, 2> m_confirmed{};
};
