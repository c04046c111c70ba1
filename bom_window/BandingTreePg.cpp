/*
 * Shows the banding tree above three filter radios and turns the user's actions into calls on the
 * owning ReportsViewMgr. OnInitDialog gives the template's blank controls their texts, creates the
 * tree and checks the radio of the stored filter. From then on a radio click stores the new filter
 * and asks the owner to rebuild the tree, while a selection change in the tree is passed straight
 * on. Sizes arrive through Layout or OnSize, and both end in PlaceControls.
 */
#include "bom_window/BandingTreePg.h"

#include "bom_window/ReportsViewMgr.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/DialogTemplate.h"

#include <algorithm>

namespace
{
constexpr int GroupTextId = 136;
constexpr int ShowAllTextId = 138;
constexpr int RollOnlyTextId = 152;
constexpr int NonRollOnlyTextId = 137;

// In pixels, from the page's bottom edge: the filter group and its three radios under the tree.
// The radios start near the group's edge and reach its inner right edge, so that their texts
// fit the tree's width in the fonts Qt draws with.
constexpr int Margin = 5;
// On a page 400 high the tree ends at 308, the group spans 313 to 395 and the radios start at 333,
// 353 and 373. TreeGap is GroupTop plus Margin, so the two change together.
constexpr int GroupTop = 87;
constexpr int GroupHeight = 82;
constexpr int RadioLeft = 12;
constexpr int RadioRightGap = 7;
constexpr int RadioHeight = 15;
constexpr int RadioTops[] = {67, 47, 27};
constexpr int TreeGap = 92;

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 160;
    t.cy = 200;
    t.style = WS_CHILD;
    // The texts stay blank until OnInitDialog, and PlaceControls replaces these positions.
    // WS_GROUP on the first radio alone makes the three exclude one another.
    t.items = {
        dlg::GroupBox(L"", BandingTreePg::FilterGroupId, 4, 140, 152, 56),
        dlg::AutoRadioButton(L"", BandingTreePg::ShowAllId, 12, 152, 140, 10, WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"", BandingTreePg::RollOnlyId, 12, 166, 140, 10),
        dlg::AutoRadioButton(L"", BandingTreePg::NonRollOnlyId, 12, 180, 140, 10),
    };
    return t;
}

int StoredFilter()
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs ? prefs->GetInt(PrefId::BandingRollFilter) : 0;
}
} // namespace

BandingTreePg::BandingTreePg(ReportsViewMgr& owner) : CPropertyPage(MakeTemplate()), m_owner(owner)
{
    m_nIDTemplate = TemplateId;
}

// Defined here because the header only declares CTreeCtrl, and unique_ptr needs the full type to
// delete it.
BandingTreePg::~BandingTreePg() = default;

BOOL BandingTreePg::CreatePage(CWnd* parent)
{
    return CreateIndirect(GetTemplate(), parent);
}

BOOL BandingTreePg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetDlgItemText(FilterGroupId, GetResourceText(GroupTextId));
    SetDlgItemText(ShowAllId, GetResourceText(ShowAllTextId));
    SetDlgItemText(RollOnlyId, GetResourceText(RollOnlyTextId));
    SetDlgItemText(NonRollOnlyId, GetResourceText(NonRollOnlyTextId));
    m_tree = std::make_unique<CTreeCtrl>();
    m_tree->Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                       TVS_SHOWSELALWAYS,
                   CRect(0, 0, 0, 0), this, TreeId);
    const int filter = StoredFilter();
    // The index in FilterIds is the stored value, whatever the control ids: 1 is RollOnlyId,
    // though its id is the highest. A stored value outside 0 to 2 leaves all three unchecked.
    for (size_t value = 0; value < FilterIds.size(); ++value)
        CheckDlgButton(FilterIds[value], static_cast<int>(value) == filter ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

BOOL BandingTreePg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
        for (size_t value = 0; value < FilterIds.size(); ++value)
            if (LOWORD(wParam) == FilterIds[value])
            {
                ChooseFilter(static_cast<int>(value));
                return TRUE;
            }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void BandingTreePg::ChooseFilter(int filter)
{
    // Stored before the rebuild, since the call to the owner carries no filter. Without
    // preferences the choice is not kept, but the tree is still rebuilt.
    if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
        prefs->SetInt(PrefId::BandingRollFilter, filter);
    // The rebuild selects the material shown before when the filter still lets it through.
    CWaitCursor wait;
    m_owner.RebuildBandingTree();
}

BOOL BandingTreePg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
    if (notice && notice->idFrom == static_cast<UINT_PTR>(TreeId) && notice->code == TVN_SELCHANGED)
    {
        m_owner.OnBandingSelectionChanged();
        return TRUE;
    }
    return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

void BandingTreePg::Layout(const CRect& rect)
{
    MoveWindow(&rect);
    // Called directly too, so the controls are placed even when the move keeps the size and brings
    // no OnSize.
    PlaceControls(rect.Width(), rect.Height());
}

void BandingTreePg::OnSize(UINT nType, int cx, int cy)
{
    CPropertyPage::OnSize(nType, cx, cy);
    PlaceControls(cx, cy);
}

void BandingTreePg::PlaceControls(int width, int height)
{
    // A size can arrive while the window is still being created, before OnInitDialog has made the
    // tree.
    if (!m_tree)
        return;
    if (CWnd* group = GetDlgItem(FilterGroupId))
        group->MoveWindow(Margin, height - GroupTop, width - 2 * Margin, GroupHeight);
    for (size_t value = 0; value < FilterIds.size(); ++value)
        if (CWnd* radio = GetDlgItem(FilterIds[value]))
            radio->MoveWindow(RadioLeft, height - RadioTops[value], width - RadioLeft - RadioRightGap,
                              RadioHeight);
    m_tree->MoveWindow(0, 0, width, std::max(0, height - TreeGap));
}
