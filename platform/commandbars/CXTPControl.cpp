/*
 * Keeps a control's state in plain members and copies it to a QAction, and to a tool button if
 * there is one. Setters for what the control looks like end in Refresh, which writes the whole
 * state; those for visibility and grouping go to the bar, which rebuilds. Without an action or a
 * bar the values are just stored, so a control can be set up before it is shown. A click travels
 * the other way, as a message posted to the bar's frame.
 */
#include "platform/commandbars/CXTPControl.h"

#include "platform/commandbars/CXTPCommandBars.h"
#include "platform/commandbars/CXTPControls.h"
#include "platform/commandbars/QtCommandBars.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/ControlWidgets.h"
#include "platform/ui/QtConvert.h"

#include <QAction>
#include <QToolButton>

CXTPControl::CXTPControl(XTPControlType type) : m_type(type), m_pView(std::make_unique<CXTPControlView>()) {}

CXTPControl::~CXTPControl()
{
    // The tool bar's own actions go with the control (a combo box's action takes its box);
    // a menu's action belongs to its menu.
    if (QAction* action = m_pView->action; action && qobject_cast<QToolBar*>(action->parent()))
    {
        // Hidden at once, since deleteLater leaves the action in place until the event loop runs
        // again.
        action->setVisible(false);
        action->deleteLater();
    }
}

void CXTPControl::SetID(UINT nID)
{
    m_nID = nID;
    Refresh();
}

int CXTPControl::GetIndex() const
{
    // -1 for a control that is in no bar.
    return m_pParent ? m_pParent->GetControls()->IndexOf(this) : -1;
}

CXTPControls* CXTPControl::GetControls() const
{
    return m_pParent ? m_pParent->GetControls() : nullptr;
}

void CXTPControl::SetCaption(LPCTSTR lpszCaption)
{
    m_strCaption = lpszCaption ? CString(lpszCaption) : CString();
    Refresh();
}

void CXTPControl::SetShortcutText(LPCTSTR lpszShortcutText)
{
    m_strShortcutText = lpszShortcutText ? CString(lpszShortcutText) : CString();
    Refresh();
}

void CXTPControl::SetTooltip(LPCTSTR lpszTooltip)
{
    m_strTooltip = lpszTooltip ? CString(lpszTooltip) : CString();
    Refresh();
}

void CXTPControl::SetDescription(LPCTSTR lpszDescription)
{
    m_strDescription = lpszDescription ? CString(lpszDescription) : CString();
    Refresh();
}

void CXTPControl::SetPrompt(LPCTSTR lpszPrompt)
{
    const CString prompt = lpszPrompt ? CString(lpszPrompt) : CString();
    // Only the first break splits. "Saves the job\nSave" breaks at 13, giving the description
    // "Saves the job" and the tooltip "Save"; further breaks stay in the tooltip.
    const int lineBreak = prompt.Find(L'\n');
    m_strDescription = lineBreak >= 0 ? prompt.Left(lineBreak) : prompt;
    m_strTooltip = lineBreak >= 0 ? prompt.Mid(lineBreak + 1) : prompt;
    Refresh();
}

CString CXTPControl::GetPrompt() const
{
    // The break is always written, so a prompt set as "Save" reads back as "Save\nSave".
    return m_strDescription + L"\n" + m_strTooltip;
}

void CXTPControl::SetEnabled(BOOL bEnabled)
{
    m_bEnabled = bEnabled ? TRUE : FALSE;
    Refresh();
}

void CXTPControl::SetChecked(BOOL bChecked)
{
    m_bChecked = bChecked ? TRUE : FALSE;
    Refresh();
}

void CXTPControl::SetVisible(BOOL bVisible)
{
    m_bVisible = bVisible ? TRUE : FALSE;
    // Showing or hiding changes which items the bar consists of, so refreshing the action is not
    // enough. While the bar is being filled the rebuild is held back.
    Restructure();
}

void CXTPControl::SetBeginGroup(BOOL bBeginGroup)
{
    m_bBeginGroup = bBeginGroup ? TRUE : FALSE;
    Restructure();
}

void CXTPControl::SetStyle(XTPButtonStyle buttonStyle)
{
    m_buttonStyle = buttonStyle;
    Refresh();
}

void CXTPControl::SetIconId(int nIconId)
{
    m_nIconId = nIconId;
    Refresh();
}

void CXTPControl::SetWidth(int nWidth)
{
    m_nWidth = nWidth;
    Refresh();
}

void CXTPControl::Restructure()
{
    if (m_pParent)
        m_pParent->OnControlsChanged();
}

void CXTPControl::OnExecute()
{
    // Posted, as a menu's command is: the handler may close the frame, and with it the bar whose
    // widget is still inside its own click or key event.
    CWnd* site = m_pParent ? m_pParent->GetSite() : nullptr;
    // A zero high word and a zero lParam are the form of a menu choice, so the frame handles both
    // alike. A control with id 0 sends nothing.
    if (site && m_nID)
        site->PostMessage(WM_COMMAND, MAKEWPARAM(m_nID, 0), 0);
}

void CXTPControl::Refresh()
{
    // Nothing is lost when there is no action yet: the next Refresh after it is made shows all the
    // stored values.
    QAction* action = m_pView->action;
    if (!action)
        return;
    action->setText(pkui::ToQString(m_strCaption));
    action->setToolTip(
        pkui::StaticText(m_strTooltip.IsEmpty() ? m_strCaption : m_strTooltip)); // no mnemonic marks
    action->setStatusTip(pkui::ToQString(m_strDescription));
    action->setEnabled(m_bEnabled != FALSE);
    // Must come before setChecked, because a QAction that is not checkable ignores being checked.
    // It is done only on the first check, so a plain button never toggles by itself when clicked.
    if (m_bChecked)
        action->setCheckable(true);
    action->setChecked(m_bChecked != FALSE);
    CXTPCommandBars* bars = m_pParent ? m_pParent->GetCommandBars() : nullptr;
    if (bars && m_type != xtpControlPopup)
    {
        const CSize size = bars->GetIconSize();
        // Just the width is passed on, so a size of 24 by 20 asks for the icon at 24.
        action->setIcon(bars->GetImageManager()->GetPrivate()->Icon(static_cast<UINT>(GetIconId()), size.cx));
    }
    // Controls shown by another kind of widget, or by none, skip the style and width.
    if (auto* button = qobject_cast<QToolButton*>(m_pView->widget.data()))
    {
        // Read after the icon was set above. It decides the automatic style: the icon alone if one
        // was found, else the caption, so that the button is not left blank.
        const bool hasIcon = !action->icon().isNull();
        Qt::ToolButtonStyle style = hasIcon ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly;
        switch (m_buttonStyle)
        {
        case xtpButtonCaption:
            style = Qt::ToolButtonTextOnly;
            break;
        case xtpButtonIcon:
            style = Qt::ToolButtonIconOnly;
            break;
        case xtpButtonIconAndCaption:
            style = Qt::ToolButtonTextBesideIcon;
            break;
        case xtpButtonIconAndCaptionBelow:
            style = Qt::ToolButtonTextUnderIcon;
            break;
        // Keeps the choice made from the icon; the other styles replace it even when there is no
        // icon.
        case xtpButtonAutomatic:
            break;
        }
        button->setToolButtonStyle(style);
        if (m_nWidth > 0)
            button->setFixedWidth(m_nWidth);
    }
}
