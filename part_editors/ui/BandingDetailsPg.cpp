/*
 * Builds the banding page out of child windows and carries traffic both ways between the user and
 * the group editor. Clicks on Apply and Cancel go straight to the editor, and those on Settings
 * and Preferences run callbacks handed in from outside. The editor pushes its state back through
 * the Set and Enable methods, which write into this page's own controls or on into the two tab
 * pages and the picture. The constructor makes the objects and click handlers, but windows exist
 * only after Create has succeeded. Create also empties both openers, so SetOpeners has to be
 * called after it.
 */
#include "part_editors/ui/BandingDetailsPg.h"

#include "foundation/ResourceText.h"
#include "part_editors/IBandingGroupEditor.h"
#include "part_editors/ui/BasicBandingPg.h"
#include "part_editors/ui/CBandingBtn.h"
#include "part_editors/ui/DetailedBandingPg.h"
#include "ui_resources/UIResources.h"

namespace
{
constexpr int Gap = 3;
// Pixel positions inside the page. The bottom row of buttons hangs from ButtonsBottom, and the
// rows above it are stacked upwards from there.
constexpr int Left = 8;
constexpr int ButtonsBottom = 250;
constexpr int ButtonHeight = 23;
constexpr int ApplyWidth = 75;
constexpr int PreferencesWidth = 90;
constexpr int HelpSize = 23;
constexpr int TabsX = 295;
constexpr int TabsWidth = 424;
constexpr int TabsAreaHeight = 244;
constexpr int TabRowHeight = 24;
constexpr int LabelHeight = 16;
constexpr int ValueWidth = 120;
constexpr int ColumnWidth = 279;
constexpr int PictureRight = 290;
constexpr int PictureTop = 5;
constexpr int StatusReach = 349;
} // namespace

BandingDetailsPg::BandingDetailsPg(IBandingGroupEditor& editor)
    : m_editor(editor), m_basic(std::make_unique<BasicBandingPg>(editor)),
      m_detailed(std::make_unique<DetailedBandingPg>(editor)), m_button(std::make_unique<CBandingBtn>(editor))
{
    // The handlers are mapped by id before any button window exists. The two openers are tested at
    // the moment of the click, so replacing them later needs no new mapping.
    ON_BN_CLICKED(ApplyId, [this] { m_editor.Apply(); });
    ON_BN_CLICKED(CancelId, [this] { m_editor.Cancel(); });
    ON_BN_CLICKED(SettingsId, [this] {
        if (m_openSettings)
            m_openSettings();
    });
    ON_BN_CLICKED(PreferencesId, [this] {
        if (m_openPreferences)
            m_openPreferences();
    });
}

// The window goes down here because the controls and pages are members: they are destroyed right
// after this body, before the CWnd base, and must still be alive while their parent window closes.
BandingDetailsPg::~BandingDetailsPg()
{
    if (m_tabs.GetSafeHwnd())
        m_tabs.DeleteAllItems();
    DestroyWindow();
}

// Creates one visible child text in the interface font. FALSE lets Create give up at the first
// control that fails.
BOOL BandingDetailsPg::MakeStatic(CStatic& control, const CString& text, const CRect& rect, UINT id,
                                  DWORD style)
{
    if (!control.Create(text, WS_CHILD | WS_VISIBLE | style, rect, this, id))
        return FALSE;
    control.SetFont(&UIResources::Instance()->GetGuiFont());
    return TRUE;
}

BOOL BandingDetailsPg::MakeButton(CButton& control, const CString& text, const CRect& rect, UINT id)
{
    if (!control.Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, rect, this, id))
        return FALSE;
    control.SetFont(&UIResources::Instance()->GetGuiFont());
    return TRUE;
}

// Lays the page out from the bottom upwards and stops with FALSE at the first window that cannot
// be created; what already exists stays until the destructor. The picture comes last because it
// takes the height the text rows leave over. Its creation already asks the editor for the edit
// mode and perhaps the part's size, so the editor must be able to answer by then.
BOOL BandingDetailsPg::Create(CWnd* parent, const CRect& rect)
{
    if (!CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, 0))
        return FALSE;
    const int buttonTop = ButtonsBottom - ButtonHeight;

    // The tabs along the bottom of their area, the pages above them.
    const int tabsBottom = TabsAreaHeight - ButtonHeight;
    // With the constants above, the tab row covers y 197 to 221 and both pages share the area from
    // x 295 to 719 and y 0 to 197.
    if (!m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                       CRect(TabsX, tabsBottom - TabRowHeight, TabsX + TabsWidth, tabsBottom), this, TabsId))
        return FALSE;
    m_tabs.InsertItem(BasicTab, GetResourceText(5208));
    m_tabs.InsertItem(DetailedTab, GetResourceText(5209));
    const CRect pages(TabsX, 0, TabsX + TabsWidth, tabsBottom - TabRowHeight);
    if (!m_basic->Create(this, pages) || !m_detailed->Create(this, pages))
        return FALSE;

    if (!MakeButton(m_help, L"?", CRect(Left, buttonTop, Left + HelpSize, ButtonsBottom), HelpId))
        return FALSE;
    // The program has no help topics for this page yet.
    m_help.EnableWindow(FALSE);
    const int statusLeft = Left + HelpSize + Gap;
    // Works out as 2 * (349 - 75 - 90) - 23 = 345, so the status line runs from x 34 to 379 and
    // ends one pixel before the Preferences button at 380. Changing a button width moves both ends
    // of that fit.
    const int statusWidth = 2 * (StatusReach - ApplyWidth - PreferencesWidth) - HelpSize;
    if (!MakeStatic(m_status, CString(),
                    CRect(statusLeft, buttonTop, statusLeft + statusWidth, ButtonsBottom), StatusId,
                    SS_CENTERIMAGE))
        return FALSE;

    // y climbs by one label height and a gap per row: 208 for the size before banding, 189 for the
    // finished size, 170 for the heading. In each row the label starts at x 131 and ends at 290,
    // level with the picture's right edge.
    int y = buttonTop - Gap - LabelHeight;
    if (!MakeStatic(m_beforeValue, CString(), CRect(Left, y, Left + ValueWidth, y + LabelHeight),
                    BeforeValueId) ||
        !MakeStatic(m_beforeLabel, GetResourceText(44),
                    CRect(Left + ValueWidth + Gap, y, Left + ValueWidth + Gap + ColumnWidth - ValueWidth,
                          y + LabelHeight),
                    BeforeLabelId))
        return FALSE;
    y -= Gap + LabelHeight;
    if (!MakeStatic(m_finishedValue, CString(), CRect(Left, y, Left + ValueWidth, y + LabelHeight),
                    FinishedValueId) ||
        !MakeStatic(m_finishedLabel, GetResourceText(43),
                    CRect(Left + ValueWidth + Gap, y, Left + ValueWidth + Gap + ColumnWidth - ValueWidth,
                          y + LabelHeight),
                    FinishedLabelId))
        return FALSE;
    y -= Gap + LabelHeight;
    if (!MakeStatic(m_dimensionsLabel, GetResourceText(4036),
                    CRect(Left, y, Left + PictureRight - Left, y + LabelHeight), DimensionsLabelId))
        return FALSE;

    // The buttons are placed from the right edge inwards: Cancel at 644, Apply at 566, Settings at
    // 473 and Preferences at 380.
    const int cancelX = Width - 12 - ApplyWidth;
    const int applyX = cancelX - Gap - ApplyWidth;
    const int settingsX = applyX - Gap - PreferencesWidth;
    const int preferencesX = settingsX - Gap - PreferencesWidth;
    if (!MakeButton(m_cancel, GetResourceText(4539),
                    CRect(cancelX, buttonTop, cancelX + ApplyWidth, ButtonsBottom), CancelId) ||
        !MakeButton(m_apply, GetResourceText(4535),
                    CRect(applyX, buttonTop, applyX + ApplyWidth, ButtonsBottom), ApplyId) ||
        !MakeButton(m_settings, GetResourceText(5212),
                    CRect(settingsX, buttonTop, settingsX + PreferencesWidth, ButtonsBottom), SettingsId) ||
        !MakeButton(m_preferences, GetResourceText(42),
                    CRect(preferencesX, buttonTop, preferencesX + PreferencesWidth, ButtonsBottom),
                    PreferencesId))
        return FALSE;
    // Nothing can be applied or cancelled until the editor says so through EnableApplyCancel.
    m_apply.EnableWindow(FALSE);
    m_cancel.EnableWindow(FALSE);
    // Without openers both buttons start disabled.
    SetOpeners(nullptr, nullptr);

    if (!m_button->Create(CRect(Left, PictureTop, PictureRight, y - PictureTop), this))
        return FALSE;
    // Both pages are created in the same rectangle, so one of them has to be hidden before the
    // page is used.
    ShowTab(BasicTab);
    return TRUE;
}

// May be called before the windows exist, since each button is touched only if it has a handle.
// Preferences follows its opener at once. Settings is only ever switched off here: it also depends
// on whether the part can be banded, so EnableControls is what switches it on.
void BandingDetailsPg::SetOpeners(std::function<void()> settings, std::function<void()> preferences)
{
    m_openSettings = std::move(settings);
    m_openPreferences = std::move(preferences);
    if (m_preferences.GetSafeHwnd())
        m_preferences.EnableWindow(m_openPreferences ? TRUE : FALSE);
    if (m_settings.GetSafeHwnd() && !m_openSettings)
        m_settings.EnableWindow(FALSE);
}

// Keeps the tab control and the visible page in step. An index that is neither of the two tabs
// hides both pages.
void BandingDetailsPg::ShowTab(int tab)
{
    m_tabs.SetCurSel(tab);
    m_basic->ShowWindow(tab == BasicTab ? SW_SHOW : SW_HIDE);
    m_detailed->ShowWindow(tab == DetailedTab ? SW_SHOW : SW_HIDE);
}

BOOL BandingDetailsPg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The tab control has already moved its selection when this notification arrives, so GetCurSel
    // gives the new tab.
    if (header && header->idFrom == TabsId && static_cast<int>(header->code) == TCN_SELCHANGE)
    {
        ShowTab(m_tabs.GetCurSel());
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

void BandingDetailsPg::SetStatusText(const CString& text)
{
    m_status.SetWindowText(text);
}

// The labels are enabled apart from the texts, and this is the one place that can enable them;
// EnableControls only turns them off.
void BandingDetailsPg::SetDimensionTexts(const CString& finished, const CString& beforeBanding,
                                         bool labelsEnabled)
{
    m_finishedValue.SetWindowText(finished);
    m_beforeValue.SetWindowText(beforeBanding);
    for (CStatic* label : {&m_dimensionsLabel, &m_finishedLabel, &m_beforeLabel})
        label->EnableWindow(labelsEnabled ? TRUE : FALSE);
}

// Edges outside 0 to 3 are ignored, as EdgeBox indexes its array unchecked. The style is set
// before the state so that a box about to show the mixed state already has three states. Neither
// style is an automatic one, so a click alone does not change the mark.
void BandingDetailsPg::SetEdgeCheck(int edge, int state, bool threeState)
{
    if (edge < 0 || edge > 3)
        return;
    CButton& box = m_basic->EdgeBox(edge);
    box.SetButtonStyle(threeState ? BS_3STATE : BS_CHECKBOX);
    box.SetCheck(state);
}

void BandingDetailsPg::SetChooserTexts(const CString& primary, const CString& secondary,
                                       const std::vector<CString>& materials)
{
    // The Basic tab's single chooser and the Detailed tab's four get the same texts and material
    // list, so switching tabs never shows differing choices.
    PSOChooserCtrl* choosers[] = {&m_basic->GetChooser(), &m_detailed->GetChooser(0),
                                  &m_detailed->GetChooser(1), &m_detailed->GetChooser(2),
                                  &m_detailed->GetChooser(3)};
    for (PSOChooserCtrl* chooser : choosers)
    {
        chooser->SetPrimaryText(primary);
        chooser->SetSecondaryText(secondary);
        chooser->SetMaterialList(materials);
    }
}

void BandingDetailsPg::SetAllEdgesChooser(const PSOChooserState& state)
{
    m_basic->GetChooser().SetState(state);
}

void BandingDetailsPg::SetEdgeChooser(int edge, const PSOChooserState& state)
{
    if (edge >= 0 && edge <= 3)
        m_detailed->GetChooser(edge).SetState(state);
}

void BandingDetailsPg::EnableApplyCancel(bool enable)
{
    m_apply.EnableWindow(enable ? TRUE : FALSE);
    m_cancel.EnableWindow(enable ? TRUE : FALSE);
}

void BandingDetailsPg::RepaintBandingButton()
{
    m_button->Invalidate();
}

bool BandingDetailsPg::IsBasicTabShown() const
{
    return m_tabs.GetCurSel() == BasicTab;
}

// Turns the page's editing controls on or off as a whole. Preferences, Apply and Cancel are left
// alone, because they follow their opener and the editor instead.
void BandingDetailsPg::EnableControls(bool bandable)
{
    const BOOL on = bandable ? TRUE : FALSE;
    m_tabs.EnableWindow(on);
    m_basic->EnableControls(bandable);
    m_detailed->EnableControls(bandable);
    m_button->EnableWindow(on);
    m_settings.EnableWindow(on && m_openSettings ? TRUE : FALSE);
    m_finishedValue.EnableWindow(on);
    m_beforeValue.EnableWindow(on);
    // When the part can be banded, the labels keep the state SetDimensionTexts gave them.
    if (!bandable)
        for (CStatic* label : {&m_dimensionsLabel, &m_finishedLabel, &m_beforeLabel})
            label->EnableWindow(FALSE);
}
