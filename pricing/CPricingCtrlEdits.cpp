/*
 * Turns the user's input on the pricing panel into proposal edits and shows the result. A handler
 * changes the panel's own copy, m_settings, and calls IssueEdit, which runs one command through
 * the command history and then calls Refresh to reload the copy from the document and redraw
 * controls and summary. The copy must therefore be changed before IssueEdit is called. Clicking
 * the gridline box is the exception: it changes a user preference and issues no command.
 */
#include "pricing/CPricingCtrl.h"

#include "commands/CmdHistory.h"
#include "commands/IDoc.h"
#include "document/CProposalEdit.h"
#include "foundation/PrefValue.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "grids/ui/CUGRowMode.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CSpinButtonCtrl.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/uikit/CTabCtrl.h"
#include "pricing/PricingControlIds.h"
#include "pricing/PricingSummary.h"
#include "pricing/PricingSummaryGridMgr.h"

namespace
{
constexpr int LockedTextId = 5151;
constexpr int AllTargets = -1;
} // namespace

// The lambdas hold references to the table entries, so the vectors behind Groups() and Flags()
// must outlive the window and must not be changed after this call. Edits commit when they lose the
// focus, so a value typed in several keystrokes is handled once.
void CPricingCtrl::MapHandlers()
{
    for (const BasisGroup& group : Groups())
        for (const BasisOption& option : group.options)
        {
            MapControl(BN_CLICKED, static_cast<UINT>(option.radio),
                       [this, &group, &option] { OnBasisRadio(group, option); });
            if (option.edit)
                MapControl(EN_KILLFOCUS, static_cast<UINT>(option.edit),
                           [this, &group, &option] { OnBasisEdit(group, option); });
        }
    for (const Flag& flag : Flags())
        MapControl(BN_CLICKED, static_cast<UINT>(flag.box), [this, &flag] { OnFlag(flag); });
    using namespace PricingId;
    ON_EN_KILLFOCUS(Tax1Name, [this] { OnTaxName(Tax1Name, &ProposalSettings::tax1Name); });
    ON_EN_KILLFOCUS(Tax2Name, [this] { OnTaxName(Tax2Name, &ProposalSettings::tax2Name); });
    ON_EN_KILLFOCUS(Tax1Rate, [this] { OnTaxRate(Tax1Rate, &ProposalSettings::tax1Rate); });
    ON_EN_KILLFOCUS(Tax2Rate, [this] { OnTaxRate(Tax2Rate, &ProposalSettings::tax2Rate); });
    ON_EN_KILLFOCUS(DiscountFixedEdit, [this] { OnDiscountEdit(true); });
    ON_EN_KILLFOCUS(DiscountPercentEdit, [this] { OnDiscountEdit(false); });
    ON_BN_CLICKED(DiscountFixed, [this] { OnDiscountRadio(true); });
    ON_BN_CLICKED(DiscountPercent, [this] { OnDiscountRadio(false); });
    ON_BN_CLICKED(ApplyDiscount, [this] {
        m_settings.discount.SetApplied(!m_settings.discount.applied);
        IssueEdit(ProposalSettings::NoDefaults, true);
    });
    ON_BN_CLICKED(NoGridlines, [this] { OnNoGridlines(); });
    // Sends the settings as they stand; only the scope differs from an ordinary edit.
    ON_BN_CLICKED(SaveAsDefault, [this] { IssueEdit(ProposalSettings::PricingDefaults, true); });
    ON_BN_CLICKED(GetDefaults, [this] { OnGetDefaults(); });
    // Apply has no handler of its own: taking the focus commits the edit being typed.
    MapMessage(WM_NOTIFY, [this](WPARAM, LPARAM lParam) {
        // For WM_NOTIFY, lParam points to a header whose code names the event. Only a finished tab
        // change matters here.
        const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
        if (notice && notice->code == TCN_SELCHANGE)
            ShowPage(GetPage());
        return LRESULT(0);
    });
}

// With false, the panel's copy is shown again without reading the document, which suits a change
// that affects only the display. With true, the copy is replaced first, so a change not yet issued
// as an edit is lost.
void CPricingCtrl::Refresh(bool fromDocument)
{
    if (fromDocument && m_doc)
    {
        if (const ProposalSettings* stored = m_doc->GetProposalSettings())
            m_settings = *stored;
        // The amounts need the layouts; only a tab the user looks at brings them up to date.
        if (m_shown && !m_doc->OptimizeAsNeeded(AllTargets))
        {
            // Without up-to-date layouts the amounts can't be relied on, so the summary is emptied
            // rather than left showing old figures.
            if (m_summary)
                m_summary->Clear();
            return;
        }
    }
    // Before the window exists there is nothing to draw, but the copy has already been loaded
    // above.
    if (!GetSafeHwnd())
        return;
    for (const BasisGroup& group : Groups())
        ShowBasisGroup(group);
    ShowTaxes();
    ShowOther();
    FillSummary();
}

// The percent sign is found by its edit's id, so both are greyed together. An id without a control
// or a sign is skipped.
void CPricingCtrl::EnableControl(int id, bool enabled)
{
    if (CWnd* control = GetControl(id))
        control->EnableWindow(enabled ? TRUE : FALSE);
    if (const auto sign = m_percentSigns.find(id); sign != m_percentSigns.end())
        sign->second->EnableWindow(enabled ? TRUE : FALSE);
}

// A disabled edit is blanked, so a number appears only where it is in force.
void CPricingCtrl::SetEditText(int id, const CString& text, bool enabled)
{
    EnableControl(id, enabled);
    if (CWnd* control = GetControl(id))
        control->SetWindowText(enabled ? text.GetString() : L"");
}

// One CostBasis serves all options of the group. Its value is shown only in the edit whose type
// matches: with a fixed amount chosen, the percentage edits are blank and disabled. When the group
// is excluded its radios keep their check but are disabled; the stored value is untouched and
// reappears once the group is included.
void CPricingCtrl::ShowBasisGroup(const BasisGroup& group)
{
    const bool included = m_settings.*group.included;
    const CostBasis& basis = m_settings.*group.basis;
    CheckDlgButton(group.include, included ? BST_CHECKED : BST_UNCHECKED);
    for (const BasisOption& option : group.options)
    {
        EnableControl(option.radio, included);
        CheckDlgButton(option.radio, basis.GetType() == option.type ? BST_CHECKED : BST_UNCHECKED);
        if (option.edit)
            SetEditText(option.edit, basis.GetValueText(), included && basis.GetType() == option.type);
    }
}

void CPricingCtrl::ShowTaxes()
{
    using namespace PricingId;
    // Name and rate are references into m_settings, so the table is valid only while this call
    // runs.
    struct Tax
    {
        bool included;
        const CString& name;
        const PercentValue& rate;
        std::vector<std::pair<int, bool>> boxes;
        int include, nameEdit, rateEdit;
    };
    const Tax taxes[] = {
        {m_settings.includeTax1,
         m_settings.tax1Name,
         m_settings.tax1Rate,
         {{Tax1OnIndirect, m_settings.tax1OnIndirect}, {Tax1OnShipping, m_settings.shippingTaxable1}},
         IncludeTax1,
         Tax1Name,
         Tax1Rate},
        {m_settings.includeTax2,
         m_settings.tax2Name,
         m_settings.tax2Rate,
         {{Tax2OnIndirect, m_settings.tax2OnIndirect},
          {Tax2OnShipping, m_settings.shippingTaxable2},
          {Tax2OnTax1, m_settings.tax2OnTax1}},
         IncludeTax2,
         Tax2Name,
         Tax2Rate},
    };
    // Unlike SetEditText, an excluded tax keeps its name and rate visible, only greyed.
    for (const Tax& tax : taxes)
    {
        CheckDlgButton(tax.include, tax.included ? BST_CHECKED : BST_UNCHECKED);
        EnableControl(tax.nameEdit, tax.included);
        if (CWnd* name = GetControl(tax.nameEdit))
            name->SetWindowText(tax.name);
        EnableControl(tax.rateEdit, tax.included);
        if (CWnd* rate = GetControl(tax.rateEdit))
            rate->SetWindowText(tax.rate.FormatText(false));
        for (const auto& [box, on] : tax.boxes)
        {
            EnableControl(box, tax.included);
            CheckDlgButton(box, on ? BST_CHECKED : BST_UNCHECKED);
        }
    }
}

// Both discount edits draw on the same value text, and at most one is enabled. With applied true
// and fixedAmount false, the percentage edit shows the text and the fixed one is blank; with
// applied false, both are blank.
void CPricingCtrl::ShowOther()
{
    using namespace PricingId;
    CheckDlgButton(ShowMarkups, m_settings.includeMarkups ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(AllowIfLocked, m_settings.allowPricingChangesIfLocked ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(NoGridlines, PrefValue::Bool(PrefId::ProposalNoGrid) ? BST_CHECKED : BST_UNCHECKED);
    const DiscountSettings& discount = m_settings.discount;
    CheckDlgButton(ApplyDiscount, discount.applied ? BST_CHECKED : BST_UNCHECKED);
    EnableControl(DiscountFixed, discount.applied);
    EnableControl(DiscountPercent, discount.applied);
    CheckDlgButton(DiscountFixed, discount.fixedAmount ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(DiscountPercent, discount.fixedAmount ? BST_UNCHECKED : BST_CHECKED);
    SetEditText(DiscountFixedEdit, discount.GetValueText(), discount.applied && discount.fixedAmount);
    SetEditText(DiscountPercentEdit, discount.GetValueText(), discount.applied && !discount.fixedAmount);
}

// Lines need the general grid preference on and the proposal's own "no grid" preference off. With
// both preferences on, the result is FALSE.
void CPricingCtrl::ApplyGridlines()
{
    if (m_grid)
        m_grid->SetGridLines(PrefValue::Bool(PrefId::GridGridlines) && !PrefValue::Bool(PrefId::ProposalNoGrid) ? TRUE
                                                                                                  : FALSE);
}

void CPricingCtrl::FillSummary()
{
    if (!m_summary)
        return;
    ApplyGridlines();
    m_summary->Show(BuildPricingSummary(m_settings), m_settings.includeMarkups);
    if (m_grid)
        m_grid->RedrawAll();
}

// Editing is refused only when the document is locked and the panel's copy doesn't allow pricing
// changes on a locked project. The flag is static, so it is shared by all panels, and a nested
// call is refused without a second message.
bool CPricingCtrl::CanEdit()
{
    // The message box may move the focus, whose edit would ask again.
    static bool messageShown = false;
    if (messageShown)
        return false;
    if (!m_doc || !m_doc->IsLocked() || m_settings.allowPricingChangesIfLocked)
        return true;
    messageShown = true;
    AfxMessageBox(LockedTextId, MB_OK | MB_ICONINFORMATION);
    messageShown = false;
    return false;
}

// The caller has already put its change into m_settings. On refusal, the refresh replaces it with
// the document's settings, which takes the change back.
void CPricingCtrl::IssueEdit(int scope, bool lockCheck)
{
    if (lockCheck && !CanEdit())
    {
        Refresh(true);
        return;
    }
    {
        // The inner scope ends the wait cursor as soon as the command has run.
        CWaitCursor wait;
        GetCmdHistory().Execute(std::make_shared<CProposalEdit>(m_settings, scope, false));
    }
    Refresh(true);
}

CString CPricingCtrl::ControlText(int id) const
{
    CString text;
    if (CWnd* control = GetControl(id))
        control->GetWindowText(text);
    return text;
}

// The new basis is built from the type alone, so the number of the former option is not carried
// over. Clicking the option already chosen issues nothing.
void CPricingCtrl::OnBasisRadio(const BasisGroup& group, const BasisOption& option)
{
    CostBasis& basis = m_settings.*group.basis;
    if (basis.GetType() == option.type)
        return;
    basis = CostBasis(option.type);
    IssueEdit(ProposalSettings::NoDefaults, true);
}

// The text is parsed into a fresh CostBasis by the setter for the option's type, so rejected input
// never reaches m_settings.
void CPricingCtrl::OnBasisEdit(const BasisGroup& group, const BasisOption& option)
{
    const CString text = ControlText(option.edit);
    CostBasis typed;
    bool accepted = false;
    switch (option.type)
    {
    case FixedAmount:
        accepted = typed.SetFixedAmount(text);
        break;
    case PercentOfLabor:
        accepted = typed.SetPercentOfLabor(text);
        break;
    case PercentOfMaterialsAndLabor:
        accepted = typed.SetPercentOfMaterialsAndLabor(text);
        break;
    case LaborHoursTimesRate:
        accepted = typed.SetHourlyRate(text);
        break;
    case PercentOfAboveItems:
        accepted = typed.SetPercentOfAboveItems(text);
        break;
    // A type without a typed value leaves accepted false and is ignored.
    default:
        break;
    }
    CostBasis& basis = m_settings.*group.basis;
    // Merely tabbing through an edit must not add an undo step, so an equal value ends here.
    if (!accepted || !(typed != basis))
        return;
    basis = typed;
    IssueEdit(ProposalSettings::NoDefaults, true);
}

// The stored value is flipped and the box set from it, so the two agree whatever the box showed:
// false becomes true and the box is checked. A refused edit is put back by the refresh in
// IssueEdit.
void CPricingCtrl::OnFlag(const Flag& flag)
{
    bool& value = m_settings.*flag.value;
    value = !value;
    CheckDlgButton(flag.box, value ? BST_CHECKED : BST_UNCHECKED);
    IssueEdit(ProposalSettings::NoDefaults, flag.checked);
}

// The comparison is case-sensitive, so a change of case alone counts as an edit. An empty name is
// passed on like any other.
void CPricingCtrl::OnTaxName(int id, CString ProposalSettings::*name)
{
    const CString text = ControlText(id);
    if (text == m_settings.*name)
        return;
    m_settings.*name = text;
    IssueEdit(ProposalSettings::NoDefaults, true);
}

void CPricingCtrl::OnTaxRate(int id, PercentValue ProposalSettings::*rate)
{
    // Parsing works on a copy, so the current rate survives text that is not accepted.
    PercentValue typed = m_settings.*rate;
    if (!typed.SetFromText(ControlText(id)) || typed == m_settings.*rate)
        return;
    m_settings.*rate = typed;
    IssueEdit(ProposalSettings::NoDefaults, true);
}

// The setter's result alone decides whether an edit is issued; a refused text changes only the
// local copy.
void CPricingCtrl::OnDiscountEdit(bool fixed)
{
    DiscountSettings typed = m_settings.discount;
    const CString text = ControlText(fixed ? PricingId::DiscountFixedEdit : PricingId::DiscountPercentEdit);
    if (!(fixed ? typed.SetAmountText(text) : typed.SetPercentText(text)))
        return;
    m_settings.discount = typed;
    IssueEdit(ProposalSettings::NoDefaults, true);
}

void CPricingCtrl::OnDiscountRadio(bool fixed)
{
    if (m_settings.discount.fixedAmount == fixed)
        return;
    m_settings.discount.SetFixedAmount(fixed);
    IssueEdit(ProposalSettings::NoDefaults, true);
}

// This is a user preference, not part of the proposal, so it needs no lock check and the grid is
// simply redrawn. The box is set from the preference as read back, not from the click.
void CPricingCtrl::OnNoGridlines()
{
    if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
        prefs->Toggle(PrefId::ProposalNoGrid);
    CheckDlgButton(PricingId::NoGridlines, PrefValue::Bool(PrefId::ProposalNoGrid) ? BST_CHECKED : BST_UNCHECKED);
    ApplyGridlines();
    if (m_grid)
        m_grid->RedrawAll();
}

// The lock is checked before loading, so a refusal leaves m_settings as it was. IssueEdit then
// gets false, because asking again would repeat the check.
void CPricingCtrl::OnGetDefaults()
{
    if (!CanEdit())
        return;
    m_settings.LoadDefaults(ProposalSettings::PricingDefaults);
    IssueEdit(ProposalSettings::NoDefaults, false);
}
