#include "part_editors/ui/PartDetailsPanel.h"

#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "part_editors/BandingDetailsMgr.h"
#include "part_editors/PartDetailsLayout.h"
#include "part_editors/ui/BandingDetailsPg.h"
#include "platform/ui/CDC.h"
#include "platform/ui/QtWnd.h"
#include "ui_resources/UIResources.h"

#include <QWidget>

namespace
{
using namespace PartDetailsLayout;

constexpr int TabRowHeight = 24;
constexpr int CaptionText = 3036;
constexpr int BandingTabText = 3037;
constexpr int CaptionPointSize = 120;
constexpr int Quarter = 900;
constexpr int CaptionTextX = 3;
constexpr int CaptionTextBottom = 6;
constexpr int CaptionClipRight = 25;
constexpr COLORREF CaptionTextColour = 0xFFFFFF;

bool IsRightAligned()
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs && prefs->GetBool(PrefId::BandingRightAlignPanel);
}

void SetTip(CWnd& wnd, int textId)
{
    if (QWidget* widget = pkui::GetWidget(&wnd))
        widget->setToolTip(
            QString::fromStdWString(std::wstring(CutTooltip(GetResourceText(textId)).GetString())));
}
} // namespace

CRect PanelRect(const CRect& rect)
{
    CRect panel = rect;
    panel.top = panel.bottom - PanelHeight;
    return panel;
}

PartDetailsPanel::PartDetailsPanel(PartDetailsMgr& manager)
    : m_manager(manager), m_page(std::make_unique<BandingDetailsPg>(manager.GetBandingEditor()))
{
    ON_BN_CLICKED(NextPartId, [this] {
        if (auto* tracker = m_manager.GetTracker())
            tracker->SelectNextPart();
    });
    ON_BN_CLICKED(PreviousPartId, [this] {
        if (auto* tracker = m_manager.GetTracker())
            tracker->SelectPreviousPart();
    });
    ON_BN_CLICKED(AlignmentId, [this] { OnShiftAlignment(); });
}

PartDetailsPanel::~PartDetailsPanel()
{
    m_manager.DetachWindow();
    if (m_tabs.GetSafeHwnd())
        m_tabs.DeleteAllItems();
    m_page.reset();
    DestroyWindow();
}

BOOL PartDetailsPanel::Create(const CRect& rect, CWnd* parent, bool visible)
{
    const CRect panel = PanelRect(rect);
    if (!CWnd::Create(nullptr, L"", WS_CHILD | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0), panel, parent,
                      PanelId))
        return FALSE;
    if (!m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(TabsLeft, 0, TabsRight, TabRowHeight), this,
                       TabsId))
        return FALSE;
    m_tabs.InsertItem(0, GetResourceText(BandingTabText));
    struct Button
    {
        CButton* button;
        UINT id;
        const wchar_t* text;
        int tip;
    };
    const Button buttons[] = {{&m_previous, PreviousPartId, L"\u25B2", 4024},
                              {&m_next, NextPartId, L"\u25BC", 4023},
                              {&m_alignment, AlignmentId, L"\u25C0\u25B6", 4044}};
    for (const Button& b : buttons)
    {
        if (!b.button->Create(b.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                              CRect(0, 0, ButtonSize, ButtonSize), this, b.id))
            return FALSE;
        SetTip(*b.button, b.tip);
    }
    if (!m_page->Create(this, CRect(TabsLeft, TabRowHeight, TabsLeft + BandingDetailsPg::Width,
                                    TabRowHeight + BandingDetailsPg::Height)))
        return FALSE;
    LayoutControls(panel);
    m_manager.AttachWindow(this, m_page.get());
    return TRUE;
}

CButton& PartDetailsPanel::PartButton(UINT id)
{
    return id == NextPartId ? m_next : (id == PreviousPartId ? m_previous : m_alignment);
}

void PartDetailsPanel::LayoutControls(const CRect& rect)
{
    if (!GetSafeHwnd())
        return;
    MoveWindow(&rect);
    m_offset = AlignmentOffset(rect.Width(), IsRightAligned());
    const int left = m_offset;
    m_tabs.MoveWindow(left + TabsLeft, 0, TabsRight - TabsLeft, TabRowHeight);
    m_page->MoveWindow(left + TabsLeft, TabRowHeight, BandingDetailsPg::Width, BandingDetailsPg::Height);
    m_previous.MoveWindow(left + ButtonsLeft, 0, ButtonSize, ButtonSize);
    m_next.MoveWindow(left + ButtonsLeft, NextButtonDown, ButtonSize, ButtonSize);
    m_alignment.MoveWindow(left + ButtonsLeft, AlignButtonDown, ButtonSize, ButtonSize);
}

void PartDetailsPanel::EnablePartButtons(bool previous, bool next)
{
    m_previous.EnableWindow(previous ? TRUE : FALSE);
    m_next.EnableWindow(next ? TRUE : FALSE);
}

void PartDetailsPanel::OnShiftAlignment()
{
    if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
        prefs->SetBool(PrefId::BandingRightAlignPanel, !prefs->GetBool(PrefId::BandingRightAlignPanel));
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&rect);
    LayoutControls(rect);
    Invalidate();
    m_page->Invalidate();
}

void PartDetailsPanel::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    dc.FillSolidRect(m_offset, 0, CaptionWidth, client.Height(), ::GetSysColor(COLOR_ACTIVECAPTION));

    CFont caption;
    caption.CreatePointFont(CaptionPointSize, L"Verdana", &dc);
    LOGFONT turned{};
    caption.GetLogFont(&turned);
    turned.lfWeight = FW_BOLD;
    turned.lfEscapement = Quarter;
    turned.lfOrientation = Quarter;
    turned.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    turned.lfClipPrecision = CLIP_LH_ANGLES;
    CFont upright;
    upright.CreateFontIndirect(&turned);
    CFont* old = dc.SelectObject(&upright);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(CaptionTextColour);
    const CRect clip(m_offset + CaptionTextX, CaptionTextX, m_offset + CaptionClipRight,
                     client.bottom - CaptionTextX);
    dc.IntersectClipRect(&clip);
    dc.TextOut(m_offset + CaptionTextX, client.bottom - CaptionTextBottom, GetResourceText(CaptionText));
    dc.SelectObject(old);
}
