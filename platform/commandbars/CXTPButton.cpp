/*
 * Passes the flat look and the image on to the Qt widget behind the control, looked up afresh in
 * every call. The theme number is the one value kept here; flatness and icon live in the widget,
 * so without a suitable widget the setters change nothing in Qt.
 */
#include "platform/commandbars/CXTPButton.h"

#include "platform/commandbars/QtCommandBars.h"
#include "platform/ui/CGdiObject.h"
#include "platform/ui/QtWnd.h"

#include <QPushButton>

IMPLEMENT_DYNAMIC(CXTPButton, CButton)

void CXTPButton::SetTheme(int nTheme)
{
    m_nTheme = nTheme;
    SetFlatStyle(nTheme == xtpButtonThemeFlat);
}

void CXTPButton::SetFlatStyle(BOOL bFlat)
{
    if (auto* button = qobject_cast<QPushButton*>(pkui::GetWidget(this)))
        button->setFlat(bFlat != FALSE);
}

BOOL CXTPButton::GetFlatStyle() const
{
    // Answers FALSE too when there is no widget or it is not a QPushButton.
    auto* button = qobject_cast<QPushButton*>(pkui::GetWidget(this));
    return button && button->isFlat() ? TRUE : FALSE;
}

BOOL CXTPButton::SetBitmap(CSize size, UINT nID)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(nID))
        return FALSE;
    // The local bitmap may go on return: the icon is built from a pixmap made out of it.
    return SetBitmap(size, bitmap);
}

BOOL CXTPButton::SetBitmap(CSize size, const CBitmap& bitmap)
{
    auto* button = qobject_cast<QAbstractButton*>(pkui::GetWidget(this));
    const QImage image = pkui::MaskedBitmapImage(bitmap);
    if (!button || image.isNull())
        return FALSE;
    button->setIcon(QIcon(QPixmap::fromImage(image)));
    button->setIconSize(QSize(size.cx, size.cy));
    return TRUE;
}
