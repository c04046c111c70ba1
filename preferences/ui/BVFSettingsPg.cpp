/*
 * Lets the user choose the project's default primary and secondary banding from two lists of the
 * banding materials in the database. OnInitDialog fills the lists and shows the current pair; a
 * new selection goes through OnSelectionChange, which asks ConfirmRoleChange before accepting it.
 * The accepted materials live in m_current, not in the combo boxes, so a refused change can be put
 * back and OnOK writes only what was agreed.
 */
#include "preferences/ui/BVFSettingsPg.h"

#include "document/CPKRDoc.h"
#include "document/ui/CProjSettingsSheet.h"
#include "document/ui/DialogTexts.h"
#include "document/ui/PinnedMaterialCheck.h"
#include "foundation/ResourceText.h"
#include "materials/IBandingMaterial.h"
#include "materials/MaterialsBase.h"
#include "platform/ui/CDataExchange.h"
#include "project/CMilledPart.h"
#include "project/CPartBanding.h"
#include "project/DefaultMaterials.h"

#include <vector>

namespace
{
constexpr int IDC_PRIMARY_LABEL = 264;
constexpr int IDC_SECONDARY_LABEL = 268;
constexpr int IDC_DEFAULT_LABEL = 508;

// Maps a role to its index in m_current and m_confirmed: Primary (1) gives 0 and any other value
// gives 1, the same split that Combo uses.
size_t Slot(int role)
{
    return role == BVFSettingsPg::Primary ? 0 : 1;
}
} // namespace

CDialogTemplate BVFSettingsPg::MakeTemplate()
{
    const DWORD combo = CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
    CDialogTemplate t = CProjSettingsSheet::PageTemplate(L"Banding");
    t.items = {
        dlg::LText(L"Project default banding material", IDC_DEFAULT_LABEL, 7, 7, 269, 8),
        dlg::LText(L"Primary", IDC_PRIMARY_LABEL, 15, 24, 60, 8),
        dlg::ComboBox(IDC_PRIMARY, 80, 22, 196, 120, combo),
        dlg::LText(L"Secondary", IDC_SECONDARY_LABEL, 15, 44, 60, 8),
        dlg::ComboBox(IDC_SECONDARY, 80, 42, 196, 120, combo),
    };
    return t;
}

void BVFSettingsPg::Register()
{
    CProjSettingsSheet::RegisterPage(
        CProjSettingsSheet::BandingPage,
        [](CPKRDoc& doc, CProjSettingsSheet& sheet) -> std::unique_ptr<CPropertyPage> {
            return std::make_unique<BVFSettingsPg>(doc, sheet);
        });
}

BVFSettingsPg::BVFSettingsPg(CPKRDoc& doc, CProjSettingsSheet& sheet)
    : CPropertyPage(MakeTemplate()), m_doc(doc), m_sheet(sheet)
{
    m_nIDTemplate = TemplateId;
    m_strCaption = GetResourceText(TitleTextId);
    ON_CBN_SELCHANGE(IDC_PRIMARY, [this] { OnSelectionChange(Primary); });
    ON_CBN_SELCHANGE(IDC_SECONDARY, [this] { OnSelectionChange(Secondary); });
}

void BVFSettingsPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PRIMARY, m_primary);
    DDX_Control(pDX, IDC_SECONDARY, m_secondary);
}

BOOL BVFSettingsPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Both lists must be filled before Select searches them. The empty row is the entry that
    // Selected turns into the default banding.
    for (CComboBox* box : {&m_primary, &m_secondary})
    {
        box->AddString(L"");
        if (MaterialsBase* database = GetMaterialsDatabase())
            for (const auto& banding : database->GetBandingList())
                if (banding && !banding->IsDeleted())
                    box->AddString(banding->GetDescription());
    }
    const ProjSettings& settings = m_sheet.GetSettings();
    m_current = {settings.GetPrimaryBanding(), settings.GetSecondaryBanding()};
    Select(Primary, m_current[0]);
    Select(Secondary, m_current[1]);
    SetDlgItemTextFromResource(*this, IDC_PRIMARY_LABEL, 4842);
    SetDlgItemTextFromResource(*this, IDC_SECONDARY_LABEL, 4843);
    SetDlgItemTextFromResource(*this, IDC_DEFAULT_LABEL, 4846);
    if (m_sheet.IsReadOnly())
        EnableWindow(FALSE);
    return TRUE;
}

// Finds the row by description because the boxes are sorted, so row numbers say nothing about
// database order. A null banding, or one not listed such as a deleted one, leaves the box without
// a selection; m_current still holds the material, and OnOK writes it back.
void BVFSettingsPg::Select(int role, const std::shared_ptr<IBandingMaterial>& banding)
{
    CComboBox& box = Combo(role);
    box.SetCurSel(banding ? box.FindStringExact(-1, banding->GetDescription()) : -1);
}

// No selection and the empty row both leave the text empty and give the default banding; without a
// database, any other text gives null.
std::shared_ptr<IBandingMaterial> BVFSettingsPg::Selected(int role)
{
    CComboBox& box = Combo(role);
    CString text;
    if (box.GetCurSel() >= 0)
        box.GetLBText(box.GetCurSel(), text);
    if (text.IsEmpty())
        return GetDefaultBanding();
    MaterialsBase* database = GetMaterialsDatabase();
    return database ? database->FindBandingByDescription(text) : nullptr;
}

bool BVFSettingsPg::ConfirmRoleChange(int role)
{
    if (m_confirmed[Slot(role)])
        return true;
    std::vector<CMilledPart*> pinned;
    for (CMilledPart* part : m_doc.GetMilledParts().GetParts())
        if (part->GetBanding().UsesMode(role) && part->HasPinnedCopies())
            pinned.push_back(part);
    if (!PinnedMaterialCheck::UnpinWithConsent(std::move(pinned), PinnedTextId, m_sheet))
        return false;
    // Set only after consent, so a refusal is asked again at the next change. Each role has its
    // own flag: agreeing for the primary banding does not cover the secondary.
    m_confirmed[Slot(role)] = true;
    return true;
}

void BVFSettingsPg::OnSelectionChange(int role)
{
    const std::shared_ptr<IBandingMaterial> chosen = Selected(role);
    std::shared_ptr<IBandingMaterial>& current = m_current[Slot(role)];
    if (chosen == current)
        return;
    if (!ConfirmRoleChange(role))
    {
        // The box already shows the refused row, so the accepted material is selected again;
        // selecting from code sends no change notification, so this does not come back here.
        Select(role, current);
        return;
    }
    current = chosen;
}

void BVFSettingsPg::OnOK()
{
    if (m_doc.IsProjectLocked())
        return;
    m_sheet.GetSettings().SetBandings(m_current[0], m_current[1]);
}
