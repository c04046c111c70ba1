/*
 * Puts a text colour or a picture on the widget of a static control. Create makes and attaches
 * that widget, and the setters then work on it.
 */
#include "platform/ui/CStatic.h"

#include "platform/ui/CGdiObject.h"
#include "platform/ui/ControlWidgets.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtGdi.h"

#include <QLabel>
#include <QPixmap>

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* widget =
        pkui::CreateControlWidget(WC_STATIC, dwStyle, 0, lpszText, pkui::GetClientWidget(pParentWnd));
    return pkui::AttachWidget(this, widget, pParentWnd, nID, dwStyle, rect);
}

void CStatic::SetTextColor(COLORREF crText)
{
    QWidget* widget = pkui::GetWidget(this);
    if (!widget)
        return;
    // The widget's own palette is copied and one role replaced, so its other colours stay as they
    // were.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, pkui::ToQColor(crText));
    widget->setPalette(palette);
}

CBitmap* CStatic::SetBitmap(CBitmap* pBitmap)
{
    CBitmap* previous = m_pBitmap;
    m_pBitmap = pBitmap;
    // The pointer is remembered even when the widget is no label. A null or uncreated bitmap
    // empties the label.
    if (auto* label = qobject_cast<QLabel*>(pkui::GetWidget(this)))
    {
        if (pBitmap && pBitmap->IsCreated())
            label->setPixmap(QPixmap::fromImage(pkui::GetImage(*pBitmap)));
        else
            label->clear();
    }
    return previous;
}
