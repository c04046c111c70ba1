/*
 * Runs a window with a thumbnail panel on top, a label under it and a row of buttons at the
 * bottom. Thumbnails come in through SetThumbnails; clicks arrive in OnCommand, which changes
 * checks itself and hands printing and pinning to the controller. Check marks live in the
 * diagrams, so EnableButtons reads them again after a change. Create sets m_created last, and
 * until then layout and button updates are skipped.
 */
#include "layouts/ThumbnailsZone.h"

#include "diagrams/DisplayDiagram.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "layouts/LayoutsCommandIds.h"
#include "layouts/LayoutsIcons.h"
#include "layouts/LayoutsViewMgr.h"
#include "layouts/ThumbnailsZoneMgr.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CGdiObject.h"
#include "ui_resources/UIResources.h"

#include <algorithm>
#include <iterator>

namespace
{
// One button: the command it sends, its left edge and the resource number of its tooltip text.
struct ButtonSpec
{
    UINT id;
    int x;
    int tooltip;
};
// The order counts: m_buttons uses the same index, and EnableButtons addresses the buttons as 0 to
// 4. With buttons 27 wide, the first two touch (3 + 27 = 30) and a gap of 5 follows before the
// prints at 62.
constexpr ButtonSpec Buttons[ThumbnailsZone::ButtonCount] = {
    {LayoutsCmd::CheckAll, 3, 3014},          {LayoutsCmd::UncheckAll, 30, 3015},
    {LayoutsCmd::QuickPrint, 62, 3009},       {LayoutsCmd::QuickPrintLabels, 89, 3012},
    {LayoutsCmd::PinAllThumbnails, 121, 247},
};
constexpr int LabelLeft = 3;
constexpr int LabelBottom = 30;
constexpr int ScrollBarAdjust = 2;

// The printer the quick prints go to, as the print setup names it; empty when none is set.
CString QuickPrinterName(bool labels)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs ? prefs->GetPrintSetup().GetPrinterBlock(labels).device : CString();
}
} // namespace

ThumbnailsZone::ThumbnailsZone() : m_panel(nullptr) {}

ThumbnailsZone::~ThumbnailsZone() = default;

BOOL ThumbnailsZone::Create(CWnd* parent, UINT id)
{
    // WS_CLIPCHILDREN keeps OnPaint's fills from covering the panel, label and buttons.
    if (!CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), parent, id))
        return FALSE;
    if (!m_panel.Create(this, PanelId))
        return FALSE;
    for (size_t i = 0; i < std::size(Buttons); ++i)
    {
        CXTPButton& button = m_buttons[i];
        if (!button.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(), this, Buttons[i].id))
            return FALSE;
        button.SetFlatStyle(TRUE);
        CBitmap icon;
        PaintLayoutsIconStrip(icon, {Buttons[i].id}, IconSize);
        button.SetBitmap(CSize(IconSize, IconSize), icon);
    }
    if (!m_labelWnd.Create(L"", this, LabelId))
        return FALSE;
    m_panel.SetFont(&UIResources::Instance()->GetDiagramStatsFont());
    m_tips.Create(this);
    for (size_t i = 0; i < std::size(Buttons); ++i)
        m_tips.AddTool(&m_buttons[i], GetTooltip(Buttons[i].id));
    // Registered with an empty text; SetThumbnails supplies the real one.
    m_tips.AddTool(&m_labelWnd, CString());
    // Must come before EnableButtons, which returns at once while the flag is false. A failure
    // above leaves it false, so OnSize never lays out a half-built window.
    m_created = true;
    EnableButtons();
    return TRUE;
}

void ThumbnailsZone::SetManager(ThumbnailsZoneMgr* manager)
{
    m_manager = manager;
    m_panel.SetManager(manager);
}

void ThumbnailsZone::SetThumbnails(ThumbsPanel::Thumbnails thumbnails, const CString& label, int tooltipId)
{
    // The panel gets the list first, because EnableButtons at the end reads it back from there.
    m_panel.SetThumbnails(std::move(thumbnails));
    m_label = label;
    m_tooltipId = tooltipId;
    if (m_labelWnd.GetSafeHwnd())
        m_labelWnd.SetText(label);
    if (m_created)
    {
        m_tips.UpdateTipText(GetTooltip(LabelId), &m_labelWnd);
        // The quick prints name the printer they go to, which the print setup may have changed.
        for (size_t i = 0; i < std::size(Buttons); ++i)
            m_tips.UpdateTipText(GetTooltip(Buttons[i].id), &m_buttons[i]);
    }
    EnableButtons();
}

void ThumbnailsZone::EnableButtons()
{
    if (!m_created)
        return;
    // Checking, unchecking and pinning need at least one thumbnail; the two quick prints need at
    // least one that is checked.
    const bool any = !m_panel.GetThumbnails().empty();
    bool checked = false;
    for (const auto& thumbnail : m_panel.GetThumbnails())
        checked = checked || (thumbnail->Diagram && thumbnail->Diagram->IsChecked());
    m_buttons[0].EnableWindow(any);
    m_buttons[1].EnableWindow(any);
    m_buttons[2].EnableWindow(checked);
    m_buttons[3].EnableWindow(checked);
    m_buttons[4].EnableWindow(any);
}

void ThumbnailsZone::CheckAll(bool check)
{
    for (const auto& thumbnail : m_panel.GetThumbnails())
        if (thumbnail->Diagram)
            thumbnail->Diagram->SetChecked(check);
    // Called once after the loop, so the controller hears of one change rather than one for each
    // thumbnail.
    OnChecksChanged();
}

// The common end of a check change: the controller is told first, then the buttons and the strip
// are brought in line with the diagrams' marks.
void ThumbnailsZone::OnChecksChanged()
{
    if (m_manager && m_manager->GetController())
        m_manager->GetController()->OnChecksChanged();
    EnableButtons();
    if (m_panel.GetSafeHwnd())
        m_panel.Invalidate(FALSE);
}

CString ThumbnailsZone::GetTooltip(UINT controlId) const
{
    CString text;
    // A text number of 0 means that the label has no tooltip.
    if (controlId == LabelId)
        text = m_tooltipId ? GetResourceText(m_tooltipId) : CString();
    for (const auto& spec : Buttons)
        if (spec.id == controlId)
            text = GetResourceText(spec.tooltip);
    if (controlId == LayoutsCmd::QuickPrint || controlId == LayoutsCmd::QuickPrintLabels)
        if (const CString printer = QuickPrinterName(controlId == LayoutsCmd::QuickPrintLabels);
            !printer.IsEmpty())
            text += L": " + printer;
    // The cut comes after the printer's name is added, so a long name loses its end: 30
    // characters, the separator and a name of 60 make 92, of which 79 stay.
    return text.Left(TooltipLength);
}

// The label's height, taken from the system's scroll bar width: 17 gives 15.
int ThumbnailsZone::BandHeight() const
{
    return GetSystemMetrics(SM_CXVSCROLL) - ScrollBarAdjust;
}

// Has to cover the whole client area, since OnEraseBkgnd reports the background as erased without
// painting it. The split between the two colours must match the panel's height in OnSize.
void ThumbnailsZone::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int band = BandHeight() + BandExtra;
    dc.FillSolidRect(CRect(client.left, client.top, client.right, client.bottom - band),
                     GetSysColor(COLOR_BTNHIGHLIGHT));
    dc.FillSolidRect(CRect(client.left, client.bottom - band, client.right, client.bottom),
                     GetSysColor(COLOR_BTNFACE));
}

void ThumbnailsZone::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (!m_created)
        return;
    // For a height of 200 and a scroll bar width of 17, band is 15: the panel ends at 152, the
    // label runs from 155 to 170 and the buttons from 173 to 200.
    const int band = BandHeight();
    m_panel.MoveWindow(0, 0, cx, std::max(0, cy - band - BandExtra));
    const int buttonTop = std::max(0, cy - ButtonSize);
    // When the window is lower than a button, the buttons get no height at all instead of being
    // cut off.
    const int buttonHeight = cy < ButtonSize ? 0 : ButtonSize;
    for (size_t i = 0; i < std::size(Buttons); ++i)
        m_buttons[i].MoveWindow(Buttons[i].x, buttonTop, ButtonSize, buttonHeight);
    m_labelWnd.MoveWindow(LabelLeft, std::max(0, cy - band - LabelBottom), std::max(0, cx - 2 * LabelLeft),
                          band);
}

BOOL ThumbnailsZone::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    LayoutsViewMgr* controller = m_manager ? m_manager->GetController() : nullptr;
    switch (id)
    {
    case LayoutsCmd::CheckAll:
        CheckAll(true);
        return TRUE;
    case LayoutsCmd::UncheckAll:
        CheckAll(false);
        return TRUE;
    case LayoutsCmd::QuickPrint:
    case LayoutsCmd::QuickPrintLabels:
        // Without a controller nothing is printed, yet the command still counts as handled.
        if (controller)
            controller->QuickPrint(id == LayoutsCmd::QuickPrintLabels);
        return TRUE;
    case LayoutsCmd::PinAllThumbnails:
        // Ctrl held unpins them all.
        if (controller)
            controller->PinAllThumbnails((GetAsyncKeyState(VK_CONTROL) & 0x8000) == 0);
        return TRUE;
    default:
        return CWnd::OnCommand(wParam, lParam);
    }
}
