/*
 * Lets the user choose between merging and replacing raw materials and translates the controls to
 * and from MaterialsImportOptions. After CreatePage, SetVendors has to come before
 * SetMethodOptions, because a stored vendor can be selected only once its name is in the list.
 * ApplyEnabling keeps the half of the page that belongs to the other method grayed. Edits stay in
 * the controls until Collect reads them all and passes them to the view manager, so Collect has to
 * run while the page's window still exists.
 */
#include "import/ui/ImportTypePg.h"

#include "foundation/ResourceText.h"
#include "import/ImportWizardViewMgr.h"
#include "import/PendingMaterialImports.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogTemplate.h"

#include <algorithm>

namespace
{
// Ties a check box to its bit in materialTypes and to its caption. Captions, enabling, loading and
// reading all loop over the table below, so a further kind needs a row there and a control in the
// template.
struct TypeBox
{
    int id;
    int bit;
    int textId;
};
const TypeBox TypeBoxes[] = {{ImportTypePg::RoughLumberId, MaterialKindBit::RoughLumber, 460},
                             {ImportTypePg::DimLumberId, MaterialKindBit::DimLumber, 459},
                             {ImportTypePg::SheetGoodsId, MaterialKindBit::SheetGood, 458},
                             {ImportTypePg::BandingId, MaterialKindBit::Banding, 462},
                             {ImportTypePg::LaborId, MaterialKindBit::Labor, 461},
                             {ImportTypePg::OtherItemsId, MaterialKindBit::OtherItem, 463}};

const std::pair<int, int> Texts[] = {
    {ImportTypePg::MergeId, 484},          {ImportTypePg::ReplaceId, 485},
    {ImportTypePg::MatchLabelId, 492},     {ImportTypePg::MatchVendorId, 4456},
    {ImportTypePg::MatchBinId, 4453},      {ImportTypePg::MergeLabelId, 493},
    {ImportTypePg::InventoryLabelId, 494}, {ImportTypePg::DeleteZeroId, 486},
    {ImportTypePg::DeleteOffcutsId, 487},  {ImportTypePg::TypesLabelId, 488},
    {ImportTypePg::KeepDataId, 489},       {ImportTypePg::OnlyVendorId, 490},
    {ImportTypePg::KeepInventoryId, 501}};

// The position in these lists is the stored value of mergeBehavior and inventoryBehavior, so
// reordering changes what saved options mean. Value 1 selects text 495 in the first list and 498
// in the second; text 496 is value 2 in one and 3 in the other.
constexpr int MergeChoices[] = {497, 495, 496};
constexpr int InventoryChoices[] = {497, 498, 499, 496};

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 386;
    t.cy = 190;
    t.style = WS_CHILD;
    // CBS_SORT is added for the vendor list alone. The two behavior lists have to keep the order
    // in which they are filled, as their positions are stored.
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    t.items = {
        // The two methods come first so that they make one group; a text would start another.
        dlg::AutoRadioButton(L"", ImportTypePg::MergeId, 6, 4, 374, 10, WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"", ImportTypePg::ReplaceId, 6, 89, 374, 10),
        dlg::LText(L"", ImportTypePg::MatchLabelId, 18, 17, 180, 8),
        dlg::AutoCheckBox(L"", ImportTypePg::MatchVendorId, 202, 16, 60, 10, WS_TABSTOP),
        dlg::AutoCheckBox(L"", ImportTypePg::MatchBinId, 266, 16, 60, 10, WS_TABSTOP),
        dlg::LText(L"", ImportTypePg::MergeLabelId, 18, 31, 80, 8),
        dlg::ComboBox(ImportTypePg::MergeListId, 102, 29, 180, 80, list),
        dlg::LText(L"", ImportTypePg::InventoryLabelId, 18, 47, 80, 8),
        dlg::ComboBox(ImportTypePg::InventoryListId, 102, 45, 180, 80, list),
        dlg::AutoCheckBox(L"", ImportTypePg::DeleteZeroId, 18, 61, 300, 10, WS_TABSTOP),
        dlg::AutoCheckBox(L"", ImportTypePg::DeleteOffcutsId, 18, 73, 300, 10, WS_TABSTOP),
        dlg::LText(L"", ImportTypePg::TypesLabelId, 18, 102, 300, 8),
        dlg::AutoCheckBox(L"", ImportTypePg::RoughLumberId, 26, 113, 110, 10, WS_TABSTOP),
        dlg::AutoCheckBox(L"", ImportTypePg::DimLumberId, 140, 113, 110, 10, WS_TABSTOP),
        dlg::AutoCheckBox(L"", ImportTypePg::SheetGoodsId, 254, 113, 110, 10, WS_TABSTOP),
        dlg::AutoCheckBox(L"", ImportTypePg::BandingId, 26, 125, 110, 10, WS_TABSTOP),
        dlg::AutoCheckBox(L"", ImportTypePg::LaborId, 140, 125, 110, 10, WS_TABSTOP),
        dlg::AutoCheckBox(L"", ImportTypePg::OtherItemsId, 254, 125, 110, 10, WS_TABSTOP),
        dlg::AutoCheckBox(L"", ImportTypePg::KeepDataId, 18, 139, 362, 10, WS_TABSTOP),
        dlg::AutoCheckBox(L"", ImportTypePg::OnlyVendorId, 18, 153, 176, 10, WS_TABSTOP),
        dlg::ComboBox(ImportTypePg::VendorListId, 198, 152, 150, 80, list | CBS_SORT),
        dlg::AutoCheckBox(L"", ImportTypePg::KeepInventoryId, 18, 168, 362, 10, WS_TABSTOP),
    };
    return t;
}

// The cast is unchecked: id has to name one of the page's combo boxes, and the page has to be
// created already.
CComboBox* ListOf(const CWnd& page, int id)
{
    return static_cast<CComboBox*>(page.GetDlgItem(id));
}
} // namespace

ImportTypePg::ImportTypePg(ImportWizardViewMgrBase& viewMgr) : CDialog(MakeTemplate()), m_viewMgr(viewMgr)
{
    m_nIDTemplate = TemplateId;
    // These are the clicks that can change what ApplyEnabling reads. ReplaceId belongs here
    // although it is not read itself, because choosing it clears MergeId in the same radio group.
    for (int id : {MergeId, ReplaceId, DeleteZeroId, OnlyVendorId})
        MapControl(BN_CLICKED, static_cast<UINT>(id), [this] { ApplyEnabling(); });
}

BOOL ImportTypePg::CreatePage(CWnd* parent)
{
    return CreateIndirect(MakeTemplate(), parent);
}

BOOL ImportTypePg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const auto& [id, text] : Texts)
        SetDlgItemText(id, GetResourceText(text));
    for (const TypeBox& box : TypeBoxes)
        SetDlgItemText(box.id, GetResourceText(box.textId));
    for (int text : MergeChoices)
        ListOf(*this, MergeListId)->AddString(GetResourceText(text));
    for (int text : InventoryChoices)
        ListOf(*this, InventoryListId)->AddString(GetResourceText(text));
    // Gives the page a complete state of its own, merge with the first line of each list, until
    // SetMethodOptions brings other values.
    ListOf(*this, MergeListId)->SetCurSel(0);
    ListOf(*this, InventoryListId)->SetCurSel(0);
    CheckDlgButton(MergeId, BST_CHECKED);
    ApplyEnabling();
    return TRUE;
}

void ImportTypePg::Enable(int id, bool on)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(on ? TRUE : FALSE);
}

void ImportTypePg::ApplyEnabling()
{
    // Replace is taken as the absence of merge, the same test ReadOptions uses, so the enabled
    // half matches the method that is reported.
    const bool replace = IsDlgButtonChecked(MergeId) != BST_CHECKED;
    for (int id : {MatchLabelId, MatchVendorId, MatchBinId, MergeLabelId, MergeListId, InventoryLabelId,
                   InventoryListId, DeleteZeroId})
        Enable(id, !replace);
    // Open only when merging with the zero-inventory box clear. Graying leaves the check mark
    // alone, so ReadOptions still reports a ticked box that is disabled.
    Enable(DeleteOffcutsId, !replace && IsDlgButtonChecked(DeleteZeroId) != BST_CHECKED);
    for (int id : {TypesLabelId, KeepDataId, OnlyVendorId, KeepInventoryId})
        Enable(id, replace);
    for (const TypeBox& box : TypeBoxes)
        Enable(box.id, replace);
    Enable(VendorListId, replace && IsDlgButtonChecked(OnlyVendorId) == BST_CHECKED);
}

void ImportTypePg::SetVendors(const std::vector<CString>& names)
{
    for (const CString& name : names)
        ListOf(*this, VendorListId)->AddString(name);
    ListOf(*this, VendorListId)->SetCurSel(0);
}

void ImportTypePg::SetMethodOptions(const MaterialsImportOptions& options)
{
    const auto check = [this](int id, bool on) { CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED); };
    const bool replace = options.method == MaterialsImportOptions::Replace;
    check(MergeId, !replace);
    check(ReplaceId, replace);
    check(MatchVendorId, options.matchVendor);
    check(MatchBinId, options.matchBin);
    ListOf(*this, MergeListId)->SetCurSel(options.mergeBehavior);
    ListOf(*this, InventoryListId)->SetCurSel(options.inventoryBehavior);
    check(DeleteZeroId, options.deleteZeroInventory);
    check(DeleteOffcutsId, options.deleteZeroOffcuts);
    // Each box tests its own bit, so a value made of the Banding and Labor bits ticks those two
    // and clears the other four.
    for (const TypeBox& box : TypeBoxes)
        check(box.id, (options.materialTypes & box.bit) != 0);
    check(KeepDataId, options.keepExistingData);
    check(OnlyVendorId, options.onlyThisVendor);
    // With no stored vendor the line chosen by SetVendors stays selected, and a name that is not
    // in the list leaves it selected too.
    if (!options.vendor.IsEmpty())
        ListOf(*this, VendorListId)->SelectString(-1, options.vendor);
    check(KeepInventoryId, options.keepNonZeroInventory);
    // Comes last because it reads the check marks set above; setting them from code does not run
    // the click handlers.
    ApplyEnabling();
}

// Reads the controls of both methods, grayed ones included. A vendor can therefore be filled in
// while onlyThisVendor is false, and users of the result have to look at the method and the flags
// first.
MaterialsImportOptions ImportTypePg::ReadOptions() const
{
    const auto checked = [this](int id) { return IsDlgButtonChecked(id) == BST_CHECKED; };
    MaterialsImportOptions options;
    options.method = checked(MergeId) ? MaterialsImportOptions::Merge : MaterialsImportOptions::Replace;
    options.matchVendor = checked(MatchVendorId);
    options.matchBin = checked(MatchBinId);
    // GetCurSel answers -1 when nothing is selected; the lower bound turns that into the first
    // choice, so a negative behavior is not passed on.
    options.mergeBehavior = std::max(0, ListOf(*this, MergeListId)->GetCurSel());
    options.inventoryBehavior = std::max(0, ListOf(*this, InventoryListId)->GetCurSel());
    options.deleteZeroInventory = checked(DeleteZeroId);
    options.deleteZeroOffcuts = checked(DeleteOffcutsId);
    // Cleared first because the loop only adds bits; a default value would otherwise keep kinds
    // the user has unticked.
    options.materialTypes = 0;
    for (const TypeBox& box : TypeBoxes)
        if (checked(box.id))
            options.materialTypes |= box.bit;
    options.keepExistingData = checked(KeepDataId);
    options.onlyThisVendor = checked(OnlyVendorId);
    CComboBox* vendors = ListOf(*this, VendorListId);
    // Without a selection the vendor keeps its default value, as there is no line to read.
    if (const int selected = vendors->GetCurSel(); selected >= 0)
        vendors->GetLBText(selected, options.vendor);
    options.keepNonZeroInventory = checked(KeepInventoryId);
    return options;
}

// The one place where the page hands its options to the view manager; until it is called the
// manager knows nothing of later edits.
void ImportTypePg::Collect()
{
    m_viewMgr.SetMethodOptions(ReadOptions());
}
