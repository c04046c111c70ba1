/*
 * Carries the text, check state, font, focus and capture calls of a window over to the Qt widget
 * it holds in d->widget. Text goes through the helper pair WidgetText and SetWidgetText, which
 * find the property that serves as window text by the widget's class. The dialog item calls look
 * the child up with GetDlgItem and then use the same text calls or the child's QAbstractButton, so
 * an id without a fitting control reads as empty or unchecked and ignores changes. Focus, capture
 * and activation are kept by Qt, and pkui::FindWindow turns its answer back into a CWnd.
 */
#include "platform/ui/CWnd.h"

#include "platform/ui/CDC.h"
#include "platform/ui/CGdiObject.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtGdi.h"
#include "platform/ui/QtWnd.h"
#include "platform/ui/WindowHandles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace
{

// Top-level is tested before the class, so a label shown as its own window answers its title, not
// its label text.
QString WidgetText(const QWidget* w)
{
    if (w->isWindow())
        return w->windowTitle();
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(w))
        return text->toPlainText();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(w))
        return group->title();
    if (auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    return w->windowTitle();
}

// Tests in the same order as WidgetText; keep the two in step, or text set here would be read back
// from another property.
void SetWidgetText(QWidget* w, const QString& text)
{
    if (w->isWindow())
        w->setWindowTitle(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setPlainText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(text);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
    {
        // A combo box without an edit field can show nothing but its own entries. findText gives
        // -1 for a text that is not in the list, and index -1 clears the selection.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
    }
    else
        w->setWindowTitle(text);
}

} // namespace

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    if (QWidget* w = d->widget)
        SetWidgetText(w, pkui::ToQString(lpszString));
}

void CWnd::GetWindowText(CString& rString) const
{
    QWidget* w = d->widget;
    rString = w ? pkui::FromQString(WidgetText(w)) : CString();
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    if (!lpszStringBuf || nMaxCount <= 0)
        return 0;
    CString text;
    GetWindowText(text);
    // nMaxCount includes the terminator: "Hello" into a buffer of 4 copies min(5, 3) = 3
    // characters, "Hel", and writes the zero at index 3.
    const int count = std::min(text.GetLength(), nMaxCount - 1);
    std::copy_n(text.GetString(), count, lpszStringBuf);
    lpszStringBuf[count] = L'\0';
    return count;
}

// The terminator is not counted, so a buffer for the whole text needs one character more.
int CWnd::GetWindowTextLength() const
{
    CString text;
    GetWindowText(text);
    return text.GetLength();
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    if (CWnd* item = GetDlgItem(nID))
        item->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so that a missing item gives an empty string and 0 instead of the caller's
    // old text.
    rString.Empty();
    if (CWnd* item = GetDlgItem(nID))
        item->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    CString text;
    // The same bits read two ways: 0xFFFFFFFF is written as -1 when signed and as 4294967295 when
    // not.
    if (bSigned)
        text.Format(L"%d", static_cast<int>(nValue));
    else
        text.Format(L"%u", nValue);
    SetDlgItemText(nID, text);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    CString text;
    GetDlgItemText(nID, text);
    bool ok = false;
    const QString q = pkui::ToQString(text).trimmed();
    UINT value = 0;
    if (bSigned)
        value = static_cast<UINT>(q.toInt(&ok));
    else
        value = q.toUInt(&ok);
    if (lpTrans)
        *lpTrans = ok ? TRUE : FALSE;
    // Text such as "12a" or an empty field gives 0, just as a typed 0 does; lpTrans is what tells
    // them apart. A signed "-1" comes back as 0xFFFFFFFF.
    return ok ? value : 0;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    CWnd* item = GetDlgItem(nIDButton);
    if (auto* button = item ? qobject_cast<QAbstractButton*>(item->d->widget.data()) : nullptr)
    {
        if (auto* box = qobject_cast<QCheckBox*>(button); box && nCheck == BST_INDETERMINATE)
        {
            // A tristate box also steps through the partial state when the user clicks it.
            box->setTristate(true);
            box->setCheckState(Qt::PartiallyChecked);
        }
        else
            button->setChecked(nCheck != BST_UNCHECKED);
    }
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    CWnd* item = GetDlgItem(nIDButton);
    auto* button = item ? qobject_cast<QAbstractButton*>(item->d->widget.data()) : nullptr;
    if (!button)
        return BST_UNCHECKED;
    // Has to come before isChecked, which is true for a partially checked box as well.
    if (auto* box = qobject_cast<QCheckBox*>(button); box && box->checkState() == Qt::PartiallyChecked)
        return BST_INDETERMINATE;
    return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (IsDlgButtonChecked(id) == BST_CHECKED)
            return id;
    // 0 means that no button in the range is checked.
    return 0;
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    // Kept even without a widget. A null font makes GetFont fall back to the widget's font, which
    // stays as it is.
    d->font = pFont;
    QWidget* w = d->widget;
    if (!w || !pFont)
        return;
    w->setFont(pkui::ToQFont(*pFont));
    if (bRedraw)
        w->update();
}

CFont* CWnd::GetFont() const
{
    if (d->font)
        return d->font;
    // Windows without a font of their own answer the one they show, kept with the widget.
    QWidget* w = d->widget;
    if (!w)
        return nullptr;
    // Looked up among the direct children first, so repeated calls share one holder.
    auto* font = w->findChild<pkui::CWidgetFont*>(QString(), Qt::FindDirectChildrenOnly);
    if (!font)
        font = new pkui::CWidgetFont(w);
    const LOGFONT lf = pkui::FromQFont(w->font());
    // Filled again on every call, since the widget's font may have changed; a pointer from an
    // earlier call then shows the new font too.
    font->font.CreateFontIndirect(&lf);
    return &font->font;
}

CWnd* CWnd::SetFocus()
{
    // Read before the change, as Qt would afterwards name the new focus widget.
    CWnd* previous = GetFocus();
    if (QWidget* w = d->widget)
        w->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus()
{
    return pkui::FindWindow(QApplication::focusWidget());
}

CWnd* CWnd::SetCapture()
{
    CWnd* previous = GetCapture();
    // The widget receives all mouse events of the program until ReleaseCapture lets go of them.
    if (QWidget* w = d->widget)
        w->grabMouse();
    return previous;
}

CWnd* CWnd::GetCapture()
{
    return pkui::FindWindow(QWidget::mouseGrabber());
}

CWnd* CWnd::GetActiveWindow()
{
    return pkui::FindWindow(QApplication::activeWindow());
}
