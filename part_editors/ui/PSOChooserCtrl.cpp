#include "part_editors/ui/PSOChooserCtrl.h"

#include "foundation/ResourceText.h"
#include "part_editors/ui/BandingPens.h"
#include "part_editors/ui/IPSOChooserHost.h"
#include "platform/ui/CDC.h"
#include "platform/ui/QtWnd.h"
#include "ui_resources/UIResources.h"

#include <QWidget>

namespace
{
constexpr int Cell = 20;
constexpr int CellStep = 23;
constexpr int ListGap = 3;
constexpr int ListDropHeight = 200;
constexpr int TipLimit = 79;
constexpr int UnderlineInsetLeft = 3;
constexpr int UnderlineInsetRight = 4;
constexpr int UnderlineBelow = 4;
constexpr int VariousTypesText = 3038;

void SetTip(CWnd& wnd, const CString& text)
{
    if (QWidget* widget = pkui::GetWidget(&wnd))
        widget->setToolTip(QString::fromStdWString(std::wstring(text.Left(TipLimit).GetString())));
}
} // namespace

PSOChooserCtrl::PSOChooserCtrl(IPSOChooserHost& host, bool withOnOffBox, bool underlines)
    : m_host(host), m_withOnOffBox(withOnOffBox), m_underlines(underlines)
{
    m_state.mode = withOnOffBox ? 0 : 1;
}

PSOChooserCtrl::~PSOChooserCtrl()
{
    DestroyWindow();
}

BOOL PSOChooserCtrl::Create(const CPoint& point, CWnd* parent, UINT baseId)
{
    m_baseId = baseId;
    const CRect rect(point.x, point.y, point.x + Width, point.y + Height);
    if (!CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE, rect, parent, baseId))
        return FALSE;
    CFont* font = &UIResources::Instance()->GetGuiFont();
    int x = 0;
    if (m_withOnOffBox)
    {
        if (!m_onOff.Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_3STATE, CRect(x, 0, x + Cell, Cell),
                            this, baseId + OnOffOffset))
            return FALSE;
        m_onOff.SetFont(font);
        x += CellStep;
    }
    const std::pair<CButton*, int> buttons[] = {{&m_primary, 3045}, {&m_secondary, 3046}, {&m_other, 3047}};
    int offset = PrimaryOffset;
    for (const auto& [button, text] : buttons)
    {
        if (!button->Create(GetResourceText(text),
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX | BS_PUSHLIKE,
                            CRect(x, 0, x + Cell, Cell), this, baseId + offset))
            return FALSE;
        button->SetFont(font);
        x += CellStep;
        ++offset;
    }
    const CRect listRect(x + ListGap, 0, Width, Cell);
    if (!m_list.Create(WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                       CRect(listRect.left, 0, listRect.right, ListDropHeight), this, baseId + ListOffset))
        return FALSE;
    m_list.SetFont(font);
    if (!m_text.Create(L"", WS_CHILD | SS_SUNKEN | SS_CENTERIMAGE | SS_NOTIFY, listRect, this,
                       baseId + TextOffset))
        return FALSE;
    m_text.SetFont(font);

    ON_BN_CLICKED(baseId + OnOffOffset, [this] { OnToggleButton(); });
    ON_BN_CLICKED(baseId + PrimaryOffset, [this] { OnModeButton(1); });
    ON_BN_CLICKED(baseId + SecondaryOffset, [this] { OnModeButton(2); });
    ON_BN_CLICKED(baseId + OtherOffset, [this] { OnModeButton(3); });
    ON_CBN_SELCHANGE(baseId + ListOffset, [this] { OnListSelection(); });
    Redisplay();
    return TRUE;
}

CButton& PSOChooserCtrl::ModeButton(int mode)
{
    return mode == 2 ? m_secondary : (mode == 3 ? m_other : m_primary);
}

void PSOChooserCtrl::SetTips(const CString& onOff, const CString& primary, const CString& secondary,
                             const CString& other, const CString& list)
{
    if (m_withOnOffBox)
        SetTip(m_onOff, onOff);
    SetTip(m_primary, primary);
    SetTip(m_secondary, secondary);
    SetTip(m_other, other);
    m_listTip = list;
    UpdateListTip();
}

void PSOChooserCtrl::UpdateListTip()
{
    CString text;
    if (m_list.GetCurSel() > 0)
        m_list.GetLBText(m_list.GetCurSel(), text);
    SetTip(m_list, text.IsEmpty() ? m_listTip : text);
    CString shown;
    m_text.GetWindowText(shown);
    SetTip(m_text, m_state.same ? shown : CString());
}

void PSOChooserCtrl::SetMaterialList(const std::vector<CString>& descriptions)
{
    m_list.ResetContent();
    m_list.AddString(L"");
    for (const CString& description : descriptions)
        m_list.AddString(description);
}

void PSOChooserCtrl::SetState(const PSOChooserState& state)
{
    m_state = state;
    Redisplay();
}

void PSOChooserCtrl::ShowList(bool list)
{
    m_list.ShowWindow(list ? SW_SHOW : SW_HIDE);
    m_text.ShowWindow(list ? SW_HIDE : SW_SHOW);
}

void PSOChooserCtrl::Redisplay()
{
    if (!GetSafeHwnd())
        return;
    if (m_withOnOffBox)
        m_onOff.SetCheck(!m_state.onOffUniform ? BST_INDETERMINATE
                                               : (m_state.mode != 0 ? BST_CHECKED : BST_UNCHECKED));
    for (int mode = 1; mode <= 3; ++mode)
        ModeButton(mode).SetCheck(m_state.same && m_state.mode == mode ? BST_CHECKED : BST_UNCHECKED);

    CString shown;
    if (!m_state.same)
        shown = GetResourceText(VariousTypesText);
    else if (m_state.mode == 3)
        shown = m_state.text;
    else if (m_state.mode == 1)
        shown = m_primaryText;
    else if (m_state.mode == 2)
        shown = m_secondaryText;

    if (!m_host.IsLocked() && m_state.same && m_state.mode == 3)
    {
        ShowList(true);
        m_list.SetCurSel(m_list.FindStringExact(-1, m_state.text));
    }
    else
    {
        ShowList(false);
        m_text.SetWindowText(shown);
    }
    UpdateListTip();
}

void PSOChooserCtrl::Enable(bool enable)
{
    m_enabled = enable;
    Invalidate();
    const BOOL on = enable ? TRUE : FALSE;
    if (m_withOnOffBox)
        m_onOff.EnableWindow(on);
    for (int mode = 1; mode <= 3; ++mode)
        ModeButton(mode).EnableWindow(on);
    m_list.EnableWindow(on);
    m_text.EnableWindow(on);
    if (!enable)
    {
        if (m_withOnOffBox)
            m_onOff.SetCheck(BST_UNCHECKED);
        for (int mode = 1; mode <= 3; ++mode)
            ModeButton(mode).SetCheck(BST_UNCHECKED);
    }
}

void PSOChooserCtrl::OnModeButton(int mode)
{
    // A pressed button stays pressed; the host hears only of a new choice.
    if (ModeButton(mode).GetCheck() == BST_CHECKED)
        return;
    m_host.OnModeChosen(*this, mode);
}

void PSOChooserCtrl::OnToggleButton()
{
    SetFocus();
    m_host.OnToggled(*this);
}

void PSOChooserCtrl::OnListSelection()
{
    CString text;
    if (m_list.GetCurSel() >= 0)
        m_list.GetLBText(m_list.GetCurSel(), text);
    UpdateListTip();
    m_host.OnMaterialChosen(*this, text);
}

void PSOChooserCtrl::OnPaint()
{
    CPaintDC dc(this);
    if (!m_underlines)
        return;
    const BandingPicture::Pen pens[] = {BandingPicture::Pen::Primary, BandingPicture::Pen::Secondary,
                                        BandingPicture::Pen::Other};
    for (int mode = 1; mode <= 3; ++mode)
    {
        CRect r;
        ModeButton(mode).GetWindowRect(&r);
        ScreenToClient(&r);
        CPen pen(PS_SOLID, BandingPens::Width,
                 BandingPens::ColourOf(m_enabled ? pens[mode - 1] : BandingPicture::Pen::Disabled));
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(r.left + UnderlineInsetLeft, r.bottom + UnderlineBelow);
        dc.LineTo(r.right - UnderlineInsetRight, r.bottom + UnderlineBelow);
        dc.SelectObject(old);
    }
}
