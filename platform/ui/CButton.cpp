/*
 * Gives the framework's button calls on top of Qt button widgets. Create makes and attaches the
 * widget; the other methods look it up again through Button or GetWidget on each call and hold no
 * state of their own, so check and pressed state live in the widget.
 */
#include "platform/ui/CButton.h"

#include "platform/ui/ControlWidgets.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/QtConvert.h"

#include <QGroupBox>

IMPLEMENT_DYNAMIC(CButton, CWnd)

namespace
{

// Null when there is no widget or it is not a QAbstractButton, as with a QGroupBox. Callers then
// report an unchecked, idle button or do nothing.
QAbstractButton* Button(const CWnd* wnd)
{
    return qobject_cast<QAbstractButton*>(pkui::GetWidget(wnd));
}

} // namespace

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* widget =
        pkui::CreateControlWidget(WC_BUTTON, dwStyle, 0, lpszCaption, pkui::GetClientWidget(pParentWnd));
    return pkui::AttachWidget(this, widget, pParentWnd, nID, dwStyle, rect);
}

int CButton::GetCheck() const
{
    QAbstractButton* button = Button(this);
    if (!button)
        return BST_UNCHECKED;
    // Must come before isChecked, which is also true for a partially checked box.
    if (auto* box = qobject_cast<QCheckBox*>(button); box && box->checkState() == Qt::PartiallyChecked)
        return BST_INDETERMINATE;
    return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int nCheck)
{
    QAbstractButton* button = Button(this);
    if (!button)
        return;
    if (auto* box = qobject_cast<QCheckBox*>(button))
    {
        // A later checked or unchecked value does not turn the third state off again;
        // SetButtonStyle sets it from the style.
        if (nCheck == BST_INDETERMINATE)
            box->setTristate(true);
        box->setCheckState(nCheck == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                       : (nCheck ? Qt::Checked : Qt::Unchecked));
        return;
    }
    // A plain push button has no check state, so the call is ignored.
    if (!button->isCheckable())
        return;
    button->setChecked(nCheck != BST_UNCHECKED);
}

UINT CButton::GetState() const
{
    QAbstractButton* button = Button(this);
    if (!button)
        return 0;
    constexpr UINT BST_PUSHED = 0x4;
    constexpr UINT BST_FOCUS = 0x8;
    // The check value fills the low bits and the flags are added: checked (1), held down (4) and
    // focused (8) gives 0xD.
    UINT state = static_cast<UINT>(GetCheck());
    if (button->isDown())
        state |= BST_PUSHED;
    if (button->hasFocus())
        state |= BST_FOCUS;
    return state;
}

void CButton::SetState(BOOL bHighlight)
{
    // Changes only the pressed look; Qt emits no pressed or clicked signal for it.
    if (QAbstractButton* button = Button(this))
        button->setDown(bHighlight != FALSE);
}

UINT CButton::GetButtonStyle() const
{
    return GetStyle() & 0xFFFF;
}

void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw)
{
    // The button's own styles are the low 16 bits; the window styles above them are kept.
    ModifyStyle(0xFFFF, nStyle & 0xFFFF);
    QWidget* widget = pkui::GetWidget(this);
    const DWORD type = nStyle & BS_TYPEMASK;
    if (auto* box = dynamic_cast<CCheckBoxWidget*>(widget))
    {
        // BS_AUTO3STATE sets both the automatic flag and the third state; BS_3STATE sets the third
        // state only.
        box->m_automatic = type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE;
        box->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
    }
    else if (auto* radio = dynamic_cast<CRadioButtonWidget*>(widget))
        radio->m_automatic = type == BS_AUTORADIOBUTTON;
    else if (auto* pushLike = dynamic_cast<CPushLikeWidget*>(widget))
        pushLike->m_automatic = type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE;
    else if (auto* push = qobject_cast<QPushButton*>(widget))
        push->setDefault(type == BS_DEFPUSHBUTTON);
    if (bRedraw && widget)
        widget->update();
}

void CButton::Click()
{
    // Qt ignores click() on a disabled button.
    if (QAbstractButton* button = Button(this))
        button->click();
}
