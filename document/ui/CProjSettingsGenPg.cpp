/*
 * Runs the General page: it lays out the controls, fills them from the document and hands the
 * result to the sheet. Primary and secondary material each have three radio buttons and a list,
 * driven by a MaterialChoiceGroup, and both share the same two handlers. A change of kind or
 * material must pass the pinned check before the group takes it, and a refusal puts the controls
 * back. OnOK copies the name and materials into the sheet's working settings, not into the
 * document.
 */
#include "document/ui/CProjSettingsGenPg.h"

#include "document/CPKRDoc.h"
#include "document/ui/CProjSettingsSheet.h"
#include "document/ui/DialogTexts.h"
#include "foundation/ResourceText.h"
#include "materials/CMilledMaterial.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "project/CMilledPart.h"

#include <mutex>

namespace
{
constexpr int ProjectNameTextId = 4863;
constexpr int ComponentIdTextId = 4845;
constexpr int PrimaryTextId = 4861;
constexpr int SecondaryTextId = 4866;
constexpr int RoughLumberTextId = 4865;
constexpr int DimLumberTextId = 4848;
constexpr int SheetGoodTextId = 4867;
constexpr int TipTextId = 212;
// The labels get IDs of their own so that OnInitDialog can replace their text.
constexpr int IDC_NAME_LABEL = 450;
constexpr int IDC_ID_LABEL = 451;
constexpr int IDC_PRIMARY_LABEL = 452;
constexpr int IDC_SECONDARY_LABEL = 453;

// Called while a page is being constructed. The once flag makes registration happen for the first
// page only.
void RegisterTemplateOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterDialogTemplate(CProjSettingsGenPg::TemplateId, CProjSettingsGenPg::MakeTemplate());
    });
}
} // namespace

CDialogTemplate CProjSettingsGenPg::MakeTemplate()
{
    CDialogTemplate t = CProjSettingsSheet::PageTemplate(L"General");
    // WS_GROUP on each Rough Lumber button starts a new radio group. Without it on the secondary
    // one, the six buttons would act as one group, and choosing a secondary kind would clear the
    // primary.
    t.items = {
        dlg::LText(L"Project Name", IDC_NAME_LABEL, 7, 10, 70, 8),
        dlg::EditText(IDC_PROJECT_NAME, 80, 7, 196, 14, ES_AUTOHSCROLL),
        dlg::LText(L"Component ID", IDC_ID_LABEL, 7, 28, 70, 8),
        dlg::EditText(IDC_COMPONENT_ID, 80, 25, 196, 14, ES_AUTOHSCROLL),
        dlg::LText(L"Primary Material", IDC_PRIMARY_LABEL, 7, 50, 150, 8),
        dlg::AutoRadioButton(L"Rough Lumber", IDC_PRIMARY_ROUGH, 15, 62, 80, 10, WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"Dimensioned Lumber", IDC_PRIMARY_DIM, 100, 62, 95, 10),
        dlg::AutoRadioButton(L"Sheet Good", IDC_PRIMARY_SHEET, 200, 62, 76, 10),
        dlg::ComboBox(IDC_PRIMARY_LIST, 15, 75, 261, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        dlg::LText(L"Secondary Material", IDC_SECONDARY_LABEL, 7, 99, 150, 8),
        dlg::AutoRadioButton(L"Rough Lumber", IDC_SECONDARY_ROUGH, 15, 111, 80, 10, WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"Dimensioned Lumber", IDC_SECONDARY_DIM, 100, 111, 95, 10),
        dlg::AutoRadioButton(L"Sheet Good", IDC_SECONDARY_SHEET, 200, 111, 76, 10),
        dlg::ComboBox(IDC_SECONDARY_LIST, 15, 124, 261, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        dlg::LText(L"", IDC_TIP, 7, 152, 269, 40),
    };
    return t;
}

// Registration has to happen inside the base initialiser, since the base constructor already takes
// the template ID. The name and component ID are read from the document here and reach the edits
// later through DoDataExchange.
CProjSettingsGenPg::CProjSettingsGenPg(CPKRDoc& doc, CProjSettingsSheet& sheet)
    : CPropertyPage((RegisterTemplateOnce(), TemplateId)), m_doc(doc), m_sheet(sheet),
      m_projectName(doc.GetProjectName()), m_componentId(doc.GetProjectComponentId()),
      m_primary(*this, {IDC_PRIMARY_ROUGH, IDC_PRIMARY_DIM, IDC_PRIMARY_SHEET}, IDC_PRIMARY_LIST),
      m_secondary(*this, {IDC_SECONDARY_ROUGH, IDC_SECONDARY_DIM, IDC_SECONDARY_SHEET}, IDC_SECONDARY_LIST),
      m_pinnedCheck(doc, sheet)
{
    // Wires both groups in one loop. The handlers capture the group pointer, role and ID by value,
    // because the loop variables are gone when a notification arrives. The pointers refer to
    // members of this page, so they last as long as it does.
    for (MaterialChoiceGroup* group : {&m_primary, &m_secondary})
    {
        const int role = group == &m_primary ? MaterialMode::Primary : MaterialMode::Secondary;
        for (const int id : group->GetRadioIds())
            MapControl(BN_CLICKED, static_cast<UINT>(id),
                       [this, group, role, id] { OnKindClicked(*group, role, id); });
        MapControl(CBN_SELCHANGE, static_cast<UINT>(group->GetListId()),
                   [this, group, role] { OnListChanged(*group, role); });
    }
}

BOOL CProjSettingsGenPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Pairs of control ID and text ID. The two radio trios use the same three texts, and IDC_TIP,
    // blank in the template, gets its text here.
    const std::pair<int, int> texts[] = {
        {IDC_NAME_LABEL, ProjectNameTextId},
        {IDC_ID_LABEL, ComponentIdTextId},
        {IDC_PRIMARY_LABEL, PrimaryTextId},
        {IDC_SECONDARY_LABEL, SecondaryTextId},
        {IDC_PRIMARY_ROUGH, RoughLumberTextId},
        {IDC_PRIMARY_DIM, DimLumberTextId},
        {IDC_PRIMARY_SHEET, SheetGoodTextId},
        {IDC_SECONDARY_ROUGH, RoughLumberTextId},
        {IDC_SECONDARY_DIM, DimLumberTextId},
        {IDC_SECONDARY_SHEET, SheetGoodTextId},
        {IDC_TIP, TipTextId},
    };
    for (const auto& [id, text] : texts)
        SetDlgItemTextFromResource(*this, id, text);
    const bool locked = m_doc.IsLocked() != 0;
    m_primary.Init(m_doc.GetProjSettings().GetPrimaryMaterial(), locked);
    m_secondary.Init(m_doc.GetProjSettings().GetSecondaryMaterial(), locked);
    // Disabling the page window blocks input to the controls on it, while the sheet's own buttons
    // stay usable.
    if (m_sheet.IsReadOnly())
        EnableWindow(FALSE);
    return TRUE;
}

void CProjSettingsGenPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PROJECT_NAME, m_projectName);
    DDX_Text(pDX, IDC_COMPONENT_ID, m_componentId);
}

// A click on the kind already in force returns early, so no confirmation is asked for it. By the
// time of the click the radio button has already changed, which is why the group is refilled
// whatever the answer.
void CProjSettingsGenPg::OnKindClicked(MaterialChoiceGroup& group, int role, int id)
{
    const int kind = group.KindOfRadio(id);
    if (kind == group.GetKind())
        return;
    if (m_pinnedCheck.ConfirmChange(role))
        group.SetKind(kind);
    // Refilling also puts the radios back when the change was refused.
    group.Refill();
}

// Compares pointers, so picking the current material again counts as no change. The list already
// shows the new choice when this runs, so a refusal has to select the group's material again.
void CProjSettingsGenPg::OnListChanged(MaterialChoiceGroup& group, int role)
{
    const std::shared_ptr<CMilledMaterial> selected = group.LookUpSelection();
    if (selected == group.GetMaterial())
        return;
    if (m_pinnedCheck.ConfirmChange(role))
        group.SetMaterial(selected);
    else
        group.SelectCurrent();
}

void CProjSettingsGenPg::OnOK()
{
    UpdateData(TRUE);
    // The component ID is kept by the sheet and not in ProjSettings, so it is passed on separately
    // and ahead of the lock test. For a locked project the name and materials are not copied.
    m_sheet.SetComponentId(m_componentId);
    if (m_doc.IsLocked())
        return;
    ProjSettings& settings = m_sheet.GetSettings();
    settings.SetProjectName(m_projectName);
    // Takes the material selected in the list at this moment, through the same lookup as
    // OnListChanged.
    settings.SetPrimaryMaterial(m_primary.LookUpSelection());
    settings.SetSecondaryMaterial(m_secondary.LookUpSelection());
}
